#pragma once
// The command line's way into journeys: `play --record FILE` plays in the window and writes the
// session as a journey; `replay FILE` plays one back on the fixed clock, in the window (at real
// pace, or --speed times faster) or --headless (as fast as it runs). Both run the game's
// calendar on its own clock and in the portrait canvas, so a recording replays alike anywhere.

namespace kf {

struct CommandLine;

int RunRecordedPlay(const CommandLine& line);
/// 0 when the journey ran to its end; 1 on its first failed check or where it parted from the
/// recording (the line and the frame on stderr); 2 when it does not read.
int RunReplay(const CommandLine& line);

}  // namespace kf
