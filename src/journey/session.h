#pragma once
// What a recorded and a replayed session must share to play alike: the starting save, the
// calendar running on the game's own clock from the journey's start, and the tuning values.

#include <cstdint>
#include <vector>

#include "journey/journey.h"

namespace kf {

class PreferenceStore;
class World;

/// Every value `store` holds, as a journey's starting save.
std::vector<SavedValue> SnapshotSave(const PreferenceStore& store);
/// Empties `store`, fills it with `save` and writes it to its disk.
void RestoreSave(PreferenceStore& store, const std::vector<SavedValue>& save);

/// A journey with no utc line starts its calendar here, so that it replays alike on any day.
inline constexpr int64_t kDefaultJourneyUtcTicks = 639'028'224'000'000'000;  // 2026-01-01T00:00:00Z

/// While it lives, the calendar reads `startTicks` plus the time `world`'s frames have run on
/// the fixed clock, instead of the wall clock.
class GameClockCalendar {
 public:
  GameClockCalendar(World& world, int64_t startTicks);
  ~GameClockCalendar();
  GameClockCalendar(const GameClockCalendar&) = delete;
  GameClockCalendar& operator=(const GameClockCalendar&) = delete;
};

/// The tuning lines that name no tuning key or whose value does not read as its type.
std::vector<JourneyError> CheckTuning(const JourneySetup& setup);
/// Sets the game's tuning values from the journey's tuning lines (checked beforehand).
void ApplyTuning(const JourneySetup& setup);

}  // namespace kf
