// What drawing costs: a frame of 500 pictures and 100 texts in a 540 x 960 offscreen window
// (SDL's software renderer, the slowest the game meets), and the time from starting the program
// to its first frame on screen, measured on `keepfall screenshot --frames 1` run as a child.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/random/random.h"
#include "engine/render/draw_list.h"
#include "offscreen_renderer.h"

extern char** environ;

namespace kf {
namespace {

// Picked by i % 10, so each of the ten appears 50 times among the 500 pictures.
const char* const kPictures[] = {"items/coin", "items/diamond", "items/key", "items/potion", "items/bomb",
                                 "ui/button-green", "ui/star", "weapons/7", "icons/sword", "items/chest-closed"};

// Takes its positions and sizes from `random` in command order, so successive calls on one
// generator give different layouts, and adding or reordering a draw shifts all that follow.
DrawList MakeFrame(Random& random, int frame, bool changingTexts) {
  DrawList list;
  for (int i = 0; i < 500; ++i) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Picture;
    const float size = random.Range(60.0f, 160.0f);
    command.placement.transform = Affine::Compose({random.Range(-500.0f, 500.0f), random.Range(-900.0f, 900.0f)}, 0, {1, 1});
    // Centred on the command's position: size 100 gives a corner at (-50, -50) and an extent of
    // 100.
    command.placement.localRect = {{-size / 2, -size / 2}, {size, size}};
    command.picture.picture = kPictures[i % std::size(kPictures)];
    list.Add(std::move(command));
  }
  for (int i = 0; i < 100; ++i) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.placement.transform = Affine::Compose({random.Range(-400.0f, 400.0f), random.Range(-900.0f, 900.0f)}, 0, {1, 1});
    command.placement.localRect = {{-200, -40}, {400, 80}};
    // With changing texts, frame 3 spells "Power 300" to "Power 399", sharing none with frame 2;
    // otherwise every frame spells "Power 0" to "Power 99".
    command.text.text = "Power " + std::to_string(changingTexts ? frame * 100 + i : i);
    command.text.size = 44;
    command.text.outlineWidth = i % 2 ? 4.0f : 0.0f;
    list.Add(std::move(command));
  }
  return list;
}

void DrawFrame(benchmark::State& state, bool changingTexts) {
  OffscreenRenderer offscreen;
  if (!offscreen.renderer) {
    state.SkipWithError("no offscreen window");
    return;
  }
  // A fixed seed gives every run the same layouts, so results can be compared.
  Random random(7);
  const Letterbox box = offscreen.window->Fit({1080, 1920});
  std::vector<DrawList> frames;
  for (int i = 0; i < 8; ++i) frames.push_back(MakeFrame(random, i, false));
  int frame = 0;
  for (auto _ : state) {
    if (changingTexts) {
      state.PauseTiming();
      frames[0] = MakeFrame(random, frame, true);
      state.ResumeTiming();
    }
    offscreen.renderer->Draw(frames[size_t(frame) % frames.size()], box);
    offscreen.window->Present();
    ++frame;
  }
  // A rate counter is divided by the measured time: 600 frames in 3 seconds read as 200.
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Draw500PicturesAnd100Texts(benchmark::State& state) { DrawFrame(state, false); }
void BM_Draw500PicturesAnd100ChangingTexts(benchmark::State& state) { DrawFrame(state, true); }
BENCHMARK(BM_Draw500PicturesAnd100Texts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw500PicturesAnd100ChangingTexts)->Unit(benchmark::kMillisecond);

// Climbs from the running executable's folder to the nearest one holding CMakeCache.txt, so
// build/bench/x leads to build/keepfall. The path is empty when no such folder is found or the
// link can't be read, and the caller's exists check then fails.
std::filesystem::path GameProgram() {
  std::error_code ec;
  for (std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "CMakeCache.txt")) return dir / "keepfall";
  }
  return {};
}

/// Starts the program and returns the seconds until it printed its first line (written once the
/// frame is presented), then waits for it to end.
double SecondsToFirstFrame(const std::filesystem::path& program, const std::string& out) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the child in this order: its standard output becomes the pipe's write end,
  // then its copy of the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string programText = program.string();
  std::vector<std::string> words{programText, "screenshot", "--frames", "1", "--out", out};
  std::vector<char*> argv;
  // These pointers reach into the strings of `words`, which must stay alive and unchanged until
  // the spawn; the list has to end in a null pointer.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, programText.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end before reading, or a child that died without printing a
  // line would never bring end of file and the read would block forever.
  close(pipeEnds[1]);
  double seconds = -1;
  if (spawned == 0) {
    char c = 0;
    // The clock stops at the newline, so the child's shutdown isn't counted.
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') {}
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exits with an error or by a signal voids the time, even if its line arrived.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) seconds = -1;
  }
  // Closed only after the child has ended, since writing to a pipe without a reader would raise
  // SIGPIPE in it.
  close(pipeEnds[0]);
  return seconds;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const std::filesystem::path program = GameProgram();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError("build the keepfall program first");
    return;
  }
  // The process id keeps runs going on at the same time from writing to one picture.
  const std::string out = (std::filesystem::temp_directory_path() / ("keepfall-bench-" + std::to_string(getpid()) + ".png")).string();
  for (auto _ : state) {
    const double seconds = SecondsToFirstFrame(program, out);
    if (seconds < 0) {
      state.SkipWithError("keepfall screenshot failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  // A failed launch only breaks out of the loop, so the picture is removed then too.
  std::filesystem::remove(out);
}
// Manual time reports the seconds handed to SetIterationTime instead of the whole iteration, which
// also includes waiting for the child to end.
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kf
