/*
 * Runs the `levels check` and `levels generate` commands and returns their exit codes: 0 for
 * success, 1 for a failed check or write, 2 for a command line it cannot use. For a check, a
 * level's text is parsed, solved, searched for faults and walked greedily, and the results gather
 * in one `Figures` that is printed and judged. Generation builds the tower, Halloween, cut-scene
 * and skin content in memory from the seed, then writes it. Both commands also run the content
 * kinds held in a shared registry, so a kind must be registered before the command starts to take
 * part.
 */
#include "tower/data/level_tool.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/cli/options.h"
#include "engine/log/log.h"
#include "tower/data/level_generator.h"
#include "tower/data/path_finding.h"
#include "tower/data/player_pace.h"
#include "tower/data/slot_types.h"

namespace kf {
namespace {

// The list is a function-local static, built on the first call, so registering is sound even while
// other globals are still being constructed.
std::vector<ContentKind>& ContentKinds() {
  static std::vector<ContentKind> kinds;
  return kinds;
}

constexpr std::string_view kUsage =
    "usage: keepfall levels check [--all | FILE...] [--assets DIR]\n"
    "       keepfall levels generate --seed N [--assets DIR]\n";

// Castle and floor are printed counted from 0 but the slot from 1: castle 0, floor 2, slot index 0
// gives "castle 0 floor 2 slot1".
std::string SlotName(int castle, int floor, int slot) {
  return Concat("castle ", castle, " floor ", floor, " slot", slot + 1);
}

// Walks each floor from slot 0 upwards. Once an occupied slot has been met, a later empty one is a
// gap, so occupied slots must run on to the last index: empty, enemy, enemy is accepted, while
// enemy, empty, enemy is a fault. A wholly empty floor raises nothing here.
void FindSlotFaults(const CastleConfig& castle, int c, std::vector<std::string>& faults) {
  for (int f = 0; f < castle.nFloors(); ++f) {
    const FloorConfig& floor = castle.floors[static_cast<std::size_t>(f)];
    bool occupiedBefore = false;
    bool gap = false;
    for (int s = 0; s < FloorConfig::nSlots; ++s) {
      const SlotConfig& slot = floor.Slot(s);
      if (slot.isEmpty()) {
        gap = gap || occupiedBefore;
        continue;
      }
      occupiedBefore = true;
      const std::string& type = *slot.type;
      const SlotKind kind = ClassifySlotType(type);
      if (kind == SlotKind::Unknown) faults.push_back(Concat(SlotName(c, f, s), ": unknown slot type \"", type, "\""));
      // Tested apart from the unknown-type check, so one slot can earn both faults.
      if (HasWrongWeaponIndex(type)) {
        faults.push_back(Concat(SlotName(c, f, s), ": weapon index outside ", kWeaponIndexMin, " to ", kWeaponIndexMax,
                                " in \"", type, "\""));
      }
    }
    // Reported after the slot loop, so a floor with several gaps still gives one fault.
    if (gap) faults.push_back(Concat("castle ", c, " floor ", f, ": an empty slot sits behind an occupied one"));
  }
}

// Keys open the first floor of their own castle, bottom up, locked with exactly their type.
void FindLockFaults(const CastleConfig& castle, int c, std::vector<std::string>& faults) {
  // First pass, from key to lock. The key's own floor counts as a match here, so a key shut behind
  // the lock it opens passes; the second pass reports that floor instead.
  for (int f = 0; f < castle.nFloors(); ++f) {
    for (int s = 0; s < FloorConfig::nSlots; ++s) {
      const SlotConfig& slot = castle.floors[static_cast<std::size_t>(f)].Slot(s);
      if (slot.isEmpty() || ClassifySlotType(*slot.type) != SlotKind::Key) continue;
      const bool opensSomething = std::any_of(castle.floors.begin(), castle.floors.end(),
                                              [&](const FloorConfig& floor) { return floor.locked == *slot.type; });
      if (!opensSomething) {
        faults.push_back(
            Concat(SlotName(c, f, s), ": key \"", *slot.type, "\" has no floor locked with it in its castle"));
      }
    }
  }
  // Second pass, from lock to key.
  for (int f = 0; f < castle.nFloors(); ++f) {
    const std::string& lock = castle.floors[static_cast<std::size_t>(f)].locked;
    if (lock.empty()) continue;
    // Looks at the floors below `f` alone, so of two floors sharing a lock the upper one is
    // blamed: with floors 1 and 3 locked alike, floor 3 gets the fault. For floor 0 the range is
    // empty and the result is false.
    const bool shadowed = std::any_of(castle.floors.begin(), castle.floors.begin() + f,
                                      [&](const FloorConfig& below) { return below.locked == lock; });
    bool keyOutside = false;
    for (int g = 0; g < castle.nFloors(); ++g) {
      // A key on the locked floor itself cannot be reached before the floor is open, so it does
      // not count.
      if (g == f) continue;
      for (int s = 0; s < FloorConfig::nSlots; ++s) {
        const SlotConfig& slot = castle.floors[static_cast<std::size_t>(g)].Slot(s);
        // The lock's name must also classify as a key; an enemy whose type happens to equal the
        // lock text opens nothing. The key may lie above or below the floor, as this looks at
        // presence and not at the order of drops.
        keyOutside = keyOutside || (slot.type == lock && ClassifySlotType(lock) == SlotKind::Key);
      }
    }
    // Sharing a lock is tested first, so a floor gets at most one lock fault.
    if (shadowed) {
      faults.push_back(Concat("castle ", c, " floor ", f, ": locked with \"", lock,
                              "\" like a floor below it, so its key always opens the lower one"));
    } else if (!keyOutside) {
      faults.push_back(
          Concat("castle ", c, " floor ", f, ": locked with \"", lock, "\" but no key outside it opens it"));
    }
  }
}

// All that is known about one examined level. `Examine` fills it; printing, the pass test and the
// difficulty table read it.
struct Figures {
  std::string name;
  CastleModeConfig level;
  SolveResult solved;
  // Reading faults come first, then content faults, then the boss-girl scene fault. Being
  // unwinnable adds no entry by itself.
  std::vector<std::string> faults;
  // Finished text about the first castle, for the designer to read; it has no say in whether the
  // level passes.
  std::string greedy;
};

// A waiting time of 0 means the ally waits without limit, so a "Save ally" level alone is not
// enough.
bool HasCountdown(const CastleModeConfig& level) {
  return level.goal == GameConstant::GOAL_SAVE_ALLY && level.rescueAlly.time != 0;
}

std::string OneDecimal(float seconds) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(1) << seconds;
  return text.str();
}

// Rounds to the nearest whole percent, halves away from zero: 0.125 prints as 13% and 0.004 as 0%.
std::string Percent(double share) { return Concat(std::lround(100 * share), "%"); }

int MostFloors(const CastleModeConfig& level) {
  int most = 0;
  for (const CastleConfig& castle : level.castles) most = std::max(most, castle.nFloors());
  return most;
}

int Places(const CastleModeConfig& level) {
  int places = 0;
  for (const CastleConfig& castle : level.castles)
    for (const FloorConfig& floor : castle.floors)
      for (int s = 0; s < FloorConfig::nSlots; ++s) places += floor.Slot(s).isEmpty() ? 0 : 1;
  return places;
}

// The order of the branches matters: `winnable` is consulted only once races, unsupported levels
// and searches that stopped early are out of the way, so an unfinished search is not printed as
// proof that the level cannot be won.
void PrintLevel(const Figures& figures, std::ostream& out) {
  const CastleModeConfig& level = figures.level;
  const SolveResult& solved = figures.solved;
  out << figures.name << "  [" << level.levelType << ", " << level.goal << "]  ";
  if (solved.race) {
    out << "race of " << level.countTime << " s, no castle to fight\n";
  } else if (!solved.unsupported.empty()) {
    out << "NOT CHECKED: " << solved.unsupported << "\n";
  } else if (solved.tooLarge) {
    out << "TOO LARGE TO PROVE  (" << level.nCastles() << " castles, " << MostFloors(level) << " floors in the tallest, "
        << Places(level) << " occupied places; the check stopped after " << solved.states << " states)\n";
  } else if (!solved.winnable) {
    out << "CANNOT BE WON  (first drops " << solved.firstDrops << ", " << solved.states << " states)\n";
  } else {
    out << "can be won  drops " << FormatDrops(solved.drops) << "\n";
    out << "    first drops that can still win " << solved.winningFirstDrops << "/" << solved.firstDrops
        << ", random play wins " << Percent(solved.randomWinChance) << ", tightest margin ";
    if (solved.tightest.any()) {
      out << solved.tightest.margin << " at power " << solved.tightest.power;
    } else {
      out << "none (nothing on the way can hurt)";
    }
    out << ", " << solved.states << " states\n";
    // The pace line is left out when no time can be worked out for the winning drops.
    if (HasCountdown(level))
      if (const std::optional<float> pace = SecondsToWin(level, solved.drops))
        out << "    the ally waits " << level.rescueAlly.time << " s; a player thinking " << kPlayerThinkSeconds
            << " s a drop wins in " << OneDecimal(*pace) << " s\n";
  }
  if (!solved.race) out << "    greedy check of castle 0: " << figures.greedy << "\n";
  for (const std::string& fault : figures.faults) out << "    FAULT: " << fault << "\n";
}

// The greedy walk notes every key, archer or letter it passes; the tool counts those notes
// instead of letting them flood the terminal.
class QuietLog {
 public:
  // Installs a counting sink and keeps the one it replaces. `lines_` is declared before
  // `previous_`, so it is already 0 when the sink goes in.
  QuietLog() : previous_(Log::SetSink([this](LogLevel, std::string_view) { ++lines_; })) {}
  ~QuietLog() { Log::SetSink(std::move(previous_)); }
  // The installed sink holds `this`, and a copy would put the old sink back a second time, so
  // copying is barred.
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  int lines() const { return lines_; }

 private:
  int lines_ = 0;
  Log::Sink previous_;
  // Declared last, so it takes effect after the sink is swapped and ends after the destructor body
  // has restored the old one.
  MutedStderr muted_;
};

// A level without castles leaves the path empty, and `DesignerLine` words that case too.
std::string GreedyLine(const CastleModeConfig& level) {
  std::optional<PathFinding::Path> greedy;
  int passed = 0;
  {
    // The inner scope limits the muting to the walk. The count must be read before it closes,
    // because it lives in `quiet`.
    const QuietLog quiet;
    if (level.nCastles() > 0) greedy = PathFinding::FindPathToWin(level.castles.front(), level.player.point);
    passed = quiet.lines();
  }
  std::string line = PathFinding::DesignerLine(greedy);
  if (passed > 0) {
    line += Concat("  (", passed, passed == 1 ? " object" : " objects", " passed without weighing)");
  }
  return line;
}

// Takes over the level, then solves and inspects that stored copy, so the printed figures and the
// faults describe the same data.
Figures Examine(std::string name, CastleModeConfig level, std::vector<std::string> readFaults) {
  Figures figures;
  figures.name = std::move(name);
  figures.level = std::move(level);
  figures.solved = LevelSolver().Solve(figures.level);
  figures.faults = std::move(readFaults);
  // The solution goes along because the countdown check needs its winning drops.
  for (std::string& fault : FindContentFaults(figures.level, &figures.solved))
    figures.faults.push_back(std::move(fault));
  // Solves cut-scene levels a second time under the stricter rule. This is skipped when the first
  // solve failed or stopped early, since the level is already reported by then.
  if (figures.level.levelType == GameConstant::LEVEL_TYPE_CUTSCENE && figures.solved.winnable &&
      !figures.solved.tooLarge && !LevelSolver({.bossGirlScenes = true}).Solve(figures.level).winnable) {
    figures.faults.push_back("cannot be won with the boss-girl scenes on, when every castle must be cleared");
  }
  figures.greedy = GreedyLine(figures.level);
  return figures;
}

// Both halves are needed: an unwinnable level may have an empty fault list, and a winnable one may
// still have faults.
bool Passes(const Figures& figures) { return figures.faults.empty() && figures.solved.winnable; }

// Missing or unreadable text still yields a full `Figures`, built on a default level or on
// whatever the parser returned, so the file is printed and counted as failing instead of ending
// the run.
Figures ExamineText(std::string name, const std::optional<std::string>& text) {
  if (!text) return Examine(std::move(name), {}, {"the file is missing"});
  std::optional<std::string> error;
  CastleModeConfig level = ParseLevel(*text, error);
  std::vector<std::string> faults;
  if (error) faults.push_back(Concat("cannot be read: ", *error));
  return Examine(std::move(name), std::move(level), std::move(faults));
}

// Mean figures per block of 25 tower levels, for the content notes.
void PrintDifficultyTable(const std::vector<Figures>& tower, std::ostream& out) {
  out << "\n| levels | castle levels | drops | first drops that lose | random play loses | tightest margin |\n"
      << "|---|---|---|---|---|---|\n";
  // The last block is cut to the list's end: 60 levels give rows 0-24, 25-49 and 50-59.
  for (std::size_t first = 0; first < tower.size(); first += 25) {
    const std::size_t last = std::min(first + 25, tower.size());
    int fights = 0;
    double drops = 0;
    double losingFirst = 0;
    double loss = 0;
    double margin = 0;
    for (std::size_t i = first; i < last; ++i) {
      const SolveResult& solved = tower[i].solved;
      // Races and unwinnable levels would distort the means, and a count of 0 first drops would be
      // divided by below.
      if (solved.race || !solved.winnable || solved.firstDrops == 0) continue;
      ++fights;
      drops += static_cast<double>(solved.drops.size());
      // With 6 of 8 first drops still winning, this adds 0.25. The cast to double keeps the
      // division from truncating to 0.
      losingFirst += 1.0 - double(solved.winningFirstDrops) / solved.firstDrops;
      loss += 1.0 - solved.randomWinChance;
      // The margin is taken as a share of the power at that moment, so 5 at power 20 adds 0.25. A
      // level where nothing can hurt counts as a full 1.0, which raises the block's mean.
      margin += solved.tightest.any() && solved.tightest.power > 0
                    ? double(solved.tightest.margin) / double(solved.tightest.power)
                    : 1.0;
    }
    // A block without a counted level gets no row, which also avoids dividing by 0.
    if (fights == 0) continue;
    // Formatting in a separate stream keeps `fixed` and the precision from sticking to `out`.
    std::ostringstream row;
    row << std::fixed << std::setprecision(1) << "| " << first << "-" << last - 1 << " | " << fights << " | "
        << drops / fights << " | " << Percent(losingFirst / fights) << " | " << Percent(loss / fights) << " | "
        << Percent(margin / fights) << " of power |\n";
    out << row.str();
  }
}

struct Options {
  bool all = false;
  // Optional, so that seed 0 can be told from no seed at all.
  std::optional<std::uint64_t> seed;
  // Empty means the option was not given, and the default root is used.
  std::filesystem::path assets;
  std::vector<std::string> files;
};

// Each handler stores its value and returns an empty string, or returns words for what it expected
// when the value is unusable.
constexpr cli::Option<Options> kLevelsOptions[] = {
    {"--all", "", "check every shipped level (the default)", [](Options& o, std::string_view) {
       o.all = true;
       return std::string();
     }},
    {"--assets", "DIR", "the asset root to read or write", [](Options& o, std::string_view v) {
       o.assets = std::string(v);
       // An empty folder name is refused, as it would read as "not given" later.
       return v.empty() ? std::string("a folder") : std::string();
     }},
    {"--seed", "N", "the seed content is generated from", [](Options& o, std::string_view v) {
       o.seed = cli::ParseUnsigned(v);
       return o.seed ? std::string() : std::string("a whole number from 0 to 18446744073709551615");
     }},
};

// `args` must hold at least the command word, which is skipped here and used to label errors. An
// empty result means success.
std::string ReadOptions(const std::vector<std::string>& args, Options& options) {
  const std::span<const std::string> words = std::span(args).subspan(1);
  std::string error = cli::ParseOptions<Options>(words, {kLevelsOptions}, options, &options.files,
                                                 Concat("keepfall levels ", args.front()));
  // A parsing error takes precedence over this conflict.
  if (error.empty() && options.all && !options.files.empty()) error = "--all and FILE are exclusive";
  return error;
}

// The folder given by the user wins, then the first default root, then plain "assets" in the
// working directory.
std::filesystem::path AssetRoot(const Options& options) {
  if (!options.assets.empty()) return options.assets;
  const std::vector<std::filesystem::path> roots = Assets::DefaultRoots();
  return roots.empty() ? std::filesystem::path("assets") : roots.front();
}

int CheckFiles(const Options& options, std::ostream& out) {
  const Assets assets({AssetRoot(options)});
  bool ok = true;
  for (const std::string& file : options.files) {
    std::string error;
    const std::optional<std::string> text = assets.LoadFileOrText(file, error);
    // A file that cannot be loaded becomes a fault of an empty level, so the remaining files are
    // still checked.
    const Figures figures = text ? ExamineText(file, text) : Examine(file, {}, {Concat("the file ", error)});
    PrintLevel(figures, out);
    ok = ok && Passes(figures);
  }
  return ok ? 0 : 1;
}

// Checks levels, skins and registered kinds to the end whatever fails on the way, so one run shows
// all the faults it can find.
int CheckShipped(const Options& options, std::ostream& out) {
  const Assets assets({AssetRoot(options)});
  int failing = 0;
  int checked = 0;
  // Prints and counts as it goes, so callers may drop the result; the tower loop keeps it for the
  // difficulty table.
  const auto check = [&](const std::string& name) {
    Figures figures = ExamineText(name, assets.LoadText(name));
    PrintLevel(figures, out);
    ++checked;
    if (!Passes(figures)) ++failing;
    return figures;
  };
  std::vector<Figures> tower;
  for (const std::string& name : TowerLevelAssets()) tower.push_back(check(name));
  check(std::string(kLevelCutSceneAsset));
  check(std::string(kLevelCutSceneGirlAsset));
  for (const std::string& name : HalloweenLevelAssets()) check(name);

  const std::optional<std::string> skinText = assets.LoadText(kSkinConfigAsset);
  // Skin faults stay out of the failing count and are weighed separately in the closing line and
  // the exit code.
  std::vector<std::string> skinFaults;
  if (!skinText) {
    skinFaults.push_back("the file is missing");
  } else {
    std::optional<std::string> error;
    const SkinConfig skins = ParseSkinConfig(*skinText, error);
    if (error) skinFaults.push_back(Concat("cannot be read: ", *error));
    for (std::string& fault : FindSkinFaults(skins)) skinFaults.push_back(std::move(fault));
  }
  out << kSkinConfigAsset << (skinFaults.empty() ? "  sound\n" : "\n");
  for (const std::string& fault : skinFaults) out << "    FAULT: " << fault << "\n";

  PrintDifficultyTable(tower, out);
  for (const ContentKind& kind : ContentKinds()) {
    if (!kind.checkShipped) continue;
    out << "\n" << kind.name << "\n";
    // The returned number is added to the failures, so a kind must return 0 to pass.
    failing += kind.checkShipped(AssetRoot(options), out);
  }
  out << "\n"
      << checked << " levels checked, " << failing << " cannot be won or are faulty"
      << (skinFaults.empty() ? "" : "; the skin catalogue is faulty") << "\n";
  return failing == 0 && skinFaults.empty() ? 0 : 1;
}

// Levels and skins are written first, then each registered kind in turn. The first failure ends
// the run with 1, and files written before it stay on disk.
int Generate(const Options& options, std::ostream& out, std::ostream& err) {
  if (!options.seed) {
    err << "keepfall levels generate: --seed N is required\n" << kUsage;
    return 2;
  }
  const std::filesystem::path root = AssetRoot(options);
  const ShippedContent content = LevelGenerator(*options.seed).Generate();
  std::string error;
  if (!WriteContent(content, root, error)) {
    err << "keepfall levels generate: " << error << "\n";
    return 1;
  }
  for (const ContentKind& kind : ContentKinds()) {
    // A kind without a generate function is passed over.
    if (kind.generate && !kind.generate(*options.seed, root, out, error)) {
      err << "keepfall levels generate: " << kind.name << ": " << error << "\n";
      return 1;
    }
  }
  out << "wrote " << content.tower.size() << " tower levels, " << content.halloween.size()
      << " Halloween levels, 2 cut-scene levels and the skin catalogue under " << root.string() << " (seed "
      << *options.seed << ")\n";
  return 0;
}

}  // namespace

// A kind whose name is already known replaces the earlier one in its place; a new name goes to the
// end. Kinds therefore run in the order their names were first registered.
void RegisterContentKind(ContentKind kind) {
  std::vector<ContentKind>& kinds = ContentKinds();
  const auto same = std::find_if(kinds.begin(), kinds.end(), [&](const ContentKind& k) { return k.name == kind.name; });
  if (same != kinds.end()) {
    *same = std::move(kind);
  } else {
    kinds.push_back(std::move(kind));
  }
}

// `solved` may be null, in which case the countdown is not judged and the other checks still run.
std::vector<std::string> FindContentFaults(const CastleModeConfig& level, const SolveResult* solved) {
  std::vector<std::string> faults;
  if (level.levelType == GameConstant::LEVEL_TYPE_BOSS) {
    if (level.countTime <= 0) faults.push_back(Concat("the race has no time: countTime ", level.countTime));
    // A race has no castle to fight, so the castle, lock and countdown checks do not apply.
    return faults;
  }
  if (level.nCastles() == 0) faults.push_back("the level has no castle, so it can never be won");
  for (int c = 0; c < level.nCastles(); ++c) {
    const CastleConfig& castle = level.castles[static_cast<std::size_t>(c)];
    // `all_of` is true for an empty range, so a castle without floors is reported as well as one
    // whose floors are all empty.
    if (std::all_of(castle.floors.begin(), castle.floors.end(), [](const FloorConfig& f) { return f.isEmpty(); })) {
      faults.push_back(Concat("castle ", c, " holds nothing, so it can never be taken"));
    }
    FindSlotFaults(castle, c, faults);
    FindLockFaults(castle, c, faults);
  }
  if (solved && solved->winnable && HasCountdown(level)) {
    const std::optional<float> needed = SecondsToWin(level, solved->drops);
    // Waiting exactly as long as needed is enough: 30 s against 30.0 s passes, against 30.4 s it
    // is a fault. If no time can be worked out, nothing is reported.
    if (needed && level.rescueAlly.time < *needed) {
      faults.push_back(Concat("the ally waits ", level.rescueAlly.time, " s but a player thinking ", kPlayerThinkSeconds,
                              " s a drop needs ", OneDecimal(*needed), " s"));
    }
  }
  return faults;
}

std::vector<std::string> FindSkinFaults(const SkinConfig& skins) {
  std::vector<std::string> faults;
  std::set<std::string> seen;
  for (const SkinInfo& info : skins.skins) {
    // `insert` reports false for a name already in the set, so a skin listed three times gives two
    // faults.
    if (!seen.insert(info.skin).second) faults.push_back(Concat("skin \"", info.skin, "\" is listed twice"));
    if (!HasHeroLook(info.skin)) faults.push_back(Concat("skin \"", info.skin, "\" is no look of the hero"));
    // The starting skin is exempt, as the player has it from the beginning.
    if (info.skin != kStartingSkin && !info.HasWayToObtain()) {
      faults.push_back(Concat("skin \"", info.skin, "\" has no way to be obtained"));
    }
  }
  // These need the complete set, so they follow the loop.
  if (!seen.contains(std::string(kStartingSkin))) faults.push_back("the starting skin \"0\" is missing");
  if (!seen.contains(std::string(kSpecialFreeSkin))) faults.push_back("the special free skin \"20\" is missing");
  return faults;
}

// Asking for help is recognised as the first word alone and prints to `out` with code 0; the usage
// shown after a mistake goes to `err` with code 2.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.empty() || (args.front() != "check" && args.front() != "generate")) {
    err << "keepfall levels: "
        << (args.empty() ? "say what to do: check or generate" : Concat("there is no '", args.front(), "' (check, generate)"))
        << "\n" << kUsage;
    return 2;
  }
  Options options;
  if (const std::string error = ReadOptions(args, options); !error.empty()) {
    err << "keepfall levels: " << error << "\n" << kUsage;
    return 2;
  }
  if (args.front() == "generate") return Generate(options, out, err);
  // Applies to checking with an explicit folder, since generating has already returned. The
  // `error_code` overload turns a file system error into false instead of an exception.
  if (std::error_code ec; !options.assets.empty() && !std::filesystem::is_directory(options.assets, ec)) {
    err << "keepfall levels check: the asset folder " << options.assets.string() << " is not a folder\n";
    return 2;
  }
  // Without file names the whole shipped content is checked, so `--all` merely spells out the
  // default.
  return options.files.empty() ? CheckShipped(options, out) : CheckFiles(options, out);
}

}  // namespace kf
