/*
 * Generates the game's levels and skin price list from one seed and writes them as JSON files. The
 * constructor plans a role for every tower level, and each level is then filled by trial: builders
 * draw castles while tracking the hero's power along one winning order, the solver proves each
 * candidate, and the one closest to the wanted difficulty is kept. Random draws come from numbered
 * streams, so a level can be made alone and in any order. Within a stream the order of draws
 * matters: an added or removed draw changes everything drawn after it. The tutorials and cut-scene
 * levels are written by hand.
 */
#include "tower/data/level_generator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "engine/log/log.h"
#include "tower/data/player_pace.h"
#include "tower/data/slot_types.h"
#include "tower/data/solver.h"

namespace kf {
namespace {

using namespace GameConstant;

// Must stay below 999, because attempt numbers share a block of 1000 streams with the finishing
// touches, which use number 999.
constexpr int kAttemptsPerLevel = 48;
// The combined distance at which the search stops early. A loss chance off by 0.03 with a winning
// line two drops off gives 0.03 + 0.02, right at this limit.
constexpr double kTolerance = 0.05;
// Keeps the whole catalogue quick to prove: a level whose search grows past this is redrawn.
constexpr std::size_t kStateBudget = 6000;
// Keeps the tracked power, and the points derived from it, well inside a 32-bit int. A castle step
// at most doubles a large power, so the value stays within about 400 million before the check
// rejects it.
constexpr std::int64_t kPowerCeiling = 200'000'000;

// The SplitMix64 step. Each stage is reversible in 64-bit wrap-around arithmetic, so different
// inputs never give the same output.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A seeded stream of its own, so that every level depends on the seed and its index only.
class Dice {
 public:
  // The stream is mixed before it meets the seed. With a plain xor, seed 5 with stream 4 and seed
  // 4 with stream 5 would both start from 1 and produce the same draws.
  Dice(std::uint64_t seed, std::uint64_t stream) : state_(Mix(seed ^ Mix(stream))) {}

  // The step is odd, so the state runs through all 2^64 values before it repeats.
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return Mix(state_);
  }
  /// Inclusive on both ends; lo <= hi.
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // Keeps the top 53 bits, as many as a double holds exactly, which gives a value from 0 up to but
  // not including 1.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // As Unit() stays below 1, a chance of 1 always succeeds and a chance of 0 never does; both are
  // used for keys. One draw is spent either way.
  bool Chance(double p) { return Unit() < p; }
  // The list must not be empty: the range would be 0 to -1 and its modulus 0. The result refers
  // into the list, so it lives only as long as the list does.
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::uint64_t state_;
};

// Position in the catalogue as a share: level 0 gives 0, level 127 gives 0.5 and level 254 gives
// 1.
double Progress(int index) { return std::clamp(index / double(kTowerLevelCount - 1), 0.0, 1.0); }

bool FightsCastles(const LevelRole& role) { return role.levelType != LEVEL_TYPE_BOSS; }

// ---------------------------------------------------------------------------------------------
// The catalogue plan: which level is what.

int NearestNormal(const std::vector<LevelRole>& roles, int target) {
  // Searches outwards with the later level first: for target 30 it tries 30, 31, 29, 32, 28 and so
  // on, up to 9 away. Candidates below 2 are passed over, which protects the two tutorials.
  for (int offset = 0; offset < 10; ++offset) {
    for (int candidate : {target + offset, target - offset}) {
      if (candidate >= 2 && candidate < kTowerLevelCount &&
          roles[static_cast<std::size_t>(candidate)].levelType == LEVEL_TYPE_NORMAL) {
        return candidate;
      }
    }
  }
  return -1;
}

// Each target is shifted by up to 2 levels and then moved to the nearest level that is still
// normal, so a special level is never overwritten. A target with no normal level near it is
// dropped silently.
void PlaceAround(std::vector<LevelRole>& roles, Dice& dice, std::initializer_list<int> targets, std::string_view type) {
  for (const int target : targets) {
    const int at = NearestNormal(roles, target + dice.Range(-2, 2));
    if (at >= 0) roles[static_cast<std::size_t>(at)].levelType = std::string(type);
  }
}

// Both indexes are inclusive: the first level of the stretch and the bonus level that closes it.
struct Stretch {
  int first = 0;
  int bonus = 0;
};

// Stretches of 8 to 12 levels, each closed by a bonus level, the last one closing the catalogue.
// A stretch never leaves a remainder that no choice of lengths could fill.
std::vector<Stretch> PlaceBonusStretches(std::vector<LevelRole>& roles, Dice& dice) {
  const auto isRace = [&](int i) { return roles[static_cast<std::size_t>(i)].levelType == LEVEL_TYPE_BOSS; };
  std::vector<Stretch> stretches;
  int first = 2;
  while (first < kTowerLevelCount) {
    std::vector<int> lasts;
    for (int length = 8; length <= 12; ++length) {
      int last = first + length - 1;
      if (last >= kTowerLevelCount) break;
      // A race keeps its place, so the bonus moves one level forward in the catalogue. From first
      // = 13, length 12 ends on race 24 and becomes 23; length 11 gives 23 as well, so 23 is twice
      // as likely to be picked.
      if (isRace(last)) --last;
      const int rest = kTowerLevelCount - 1 - last;
      // The rest must be fillable by stretches of 8 to 12: one covers 8 to 12 levels and two cover
      // 16 to 24, so 1 to 7 and 13 to 15 are ruled out. The length is tested again because
      // stepping off a race may have cut it to 7.
      if (last - first + 1 >= 8 && (rest == 0 || (rest >= 8 && (rest < 13 || rest > 15)))) lasts.push_back(last);
    }
    int last = lasts.empty() ? kTowerLevelCount - 1 : dice.Pick(lasts);
    if (isRace(last)) --last;
    roles[static_cast<std::size_t>(last)].levelType = std::string(LEVEL_TYPE_BONUS);
    stretches.push_back({first, last});
    first = last + 1;
  }
  return stretches;
}

// Needs the final level types, since the counters for each type hand out the ways of paying in
// catalogue order. Changing one level's type shifts the payment of later levels of the types
// involved.
void SetPrices(std::vector<LevelRole>& roles) {
  int premium = 0;
  int race = 0;
  int bean = 0;
  for (int i = 0; i < kTowerLevelCount; ++i) {
    LevelRole& role = roles[static_cast<std::size_t>(i)];
    // Rewards rise every ten levels: level 47 has step 40, so it pays 140 gold when normal and 380
    // when superhard.
    const int step = 10 * (i / 10);
    role.gold = 100 + step;
    role.diamond = 1;
    if (role.levelType == LEVEL_TYPE_HARD) {
      role.gold = 150 + step;
      role.diamond = 2;
    } else if (role.levelType == LEVEL_TYPE_BONUS) {
      role.gold = 200 + step;
      role.diamond = 2;
    } else if (role.levelType == LEVEL_TYPE_SUPERHARD) {
      role.gold = 300 + 2 * step;
      role.diamond = 5;
      // Superhard levels take turns: video, gold, diamonds. At level 130 the gold price would be
      // 500 + 50 * 13 = 1150 and the diamond price 5 + 130 / 25 = 10.
      switch (premium++ % 3) {
        case 0:
          role.require.RequireAds();
          break;
        case 1:
          role.require.RequireGold(500 + 50 * (i / 10));
          break;
        default:
          role.require.RequireDiamond(5 + i / 25);
          break;
      }
    } else if (role.levelType == LEVEL_TYPE_BOSS) {
      role.gold = 500 + step;
      role.diamond = 5;
      // The first race, level 24, is free; level 49 asks for a video, level 74 for 1000 + 50 * 7 =
      // 1350 gold and level 99 for 10 diamonds. Then the cycle repeats.
      switch (race++ % 4) {
        case 0:
          break;
        case 1:
          role.require.RequireAds();
          break;
        case 2:
          role.require.RequireGold(1000 + 50 * (i / 10));
          break;
        default:
          role.require.RequireDiamond(10);
          break;
      }
    } else if (role.levelType == LEVEL_TYPE_BEAN) {
      role.gold = 250 + step;
      role.diamond = 3;
      // The counter is odd for the second, fourth and later even-numbered bean levels, so the
      // first one is free.
      if (bean++ % 2 == 1) role.require.RequireAds();
    }
  }
}

// The passes depend on their order. Races have fixed places, bonus levels are written without
// looking for a normal level and so must come while only races are set, and the later passes take
// only levels that are still normal.
std::vector<LevelRole> PlanCatalogue(std::uint64_t seed) {
  Dice dice(seed, 0xCA7A10);
  std::vector<LevelRole> roles(kTowerLevelCount);
  for (int i = 24; i < kTowerLevelCount; i += 25) roles[static_cast<std::size_t>(i)].levelType = LEVEL_TYPE_BOSS;
  const std::vector<Stretch> stretches = PlaceBonusStretches(roles, dice);
  PlaceAround(roles, dice, {17, 64, 114, 163, 214}, LEVEL_TYPE_CUTSCENE);
  PlaceAround(roles, dice, {38, 88, 139, 188, 238}, LEVEL_TYPE_BEAN);
  for (const Stretch& stretch : stretches) {
    // The first stretch, which starts at level 2, gets no superhard level. A span of at least 4
    // keeps the range below in order: a stretch from 10 to 18 draws its target from 12 to 16.
    if (stretch.first < 8 || stretch.bonus - stretch.first < 4 || !dice.Chance(0.8)) continue;
    const int at = NearestNormal(roles, dice.Range(stretch.first + 2, stretch.bonus - 2));
    if (at >= 0) roles[static_cast<std::size_t>(at)].levelType = LEVEL_TYPE_SUPERHARD;
  }
  for (int i = 5; i < kTowerLevelCount; ++i) {
    LevelRole& role = roles[static_cast<std::size_t>(i)];
    // Reads the type this same loop may have just set, so two hard levels never stand side by
    // side.
    const bool afterHard = roles[static_cast<std::size_t>(i - 1)].levelType == LEVEL_TYPE_HARD;
    if (role.levelType == LEVEL_TYPE_NORMAL && !afterHard && dice.Chance(0.24)) role.levelType = LEVEL_TYPE_HARD;
  }

  // Counts castle levels since the last chest key; races are skipped and not counted. The first
  // gap of 3 covers levels 2, 3 and 4, so level 4 gets the first key, and later gaps are 2 or 3.
  int sinceKey = 0;
  int keyGap = 3;
  for (int i = 2; i < kTowerLevelCount; ++i) {
    LevelRole& role = roles[static_cast<std::size_t>(i)];
    if (!FightsCastles(role)) continue;
    const bool plainFight = role.levelType != LEVEL_TYPE_BONUS && role.levelType != LEVEL_TYPE_CUTSCENE;
    if (i >= 3 && plainFight) {
      // One roll decides the goal: 15% rescue, the next 12% treasure, and the rest keep the role's
      // default.
      const double roll = dice.Unit();
      if (roll < 0.15) {
        role.goal = GOAL_SAVE_ALLY;
        role.timedRescue = i >= 8 && dice.Chance(0.5);
      } else if (roll < 0.27) {
        role.goal = GOAL_FIND_TREASURE;
      }
    }
    if (++sinceKey >= keyGap) {
      role.specialKey = true;
      sinceKey = 0;
      keyGap = dice.Range(2, 3);
    }
  }
  SetPrices(roles);
  return roles;
}

// ---------------------------------------------------------------------------------------------
// Castles built around one winning order of drops.

struct Features {
  bool archers = false;
  bool keys = false;
  bool traps = false;
  bool multipliers = false;
  bool bombs = false;
  bool letters = false;
  bool captives = false;
  bool treasures = false;
  int enemyLooks = 1;
  int archerLooks = 1;
  bool numberedWeapons = false;
};

// Says what may appear from which level on. Halloween levels pass a level number of their own
// choosing instead of their index. Looks grow slowly: level 45 has 1 + 45 / 20 = 3 enemy looks,
// and the cap of 5 is reached at level 80.
Features FeaturesAt(int index) {
  Features f;
  f.archers = index >= 4;
  f.keys = index >= 6;
  f.traps = index >= 5;
  f.multipliers = index >= 7;
  f.bombs = index >= 9;
  f.letters = index >= 12;
  f.captives = index >= 3;
  f.treasures = index >= 3;
  f.enemyLooks = std::min(5, 1 + index / 20);
  f.archerLooks = std::min(5, 1 + index / 45);
  f.numberedWeapons = index >= 15;
  return f;
}

enum class GoalItem { None, Ally, Treasure };

struct Tightness {
  double low = 0.3;  // share of the hero's power an enemy holds on the winning order
  double high = 0.7;
  // Upper bound of a random count for each castle, not the count itself.
  int maxArchers = 0;
  // Chance of trying for a lock; a castle with a single floor never gets one.
  double keyChance = 0;
};

// A castle's plan: how many occupants each floor holds (packed against slot3).
struct CastleShape {
  std::vector<int> occupants;
};

std::string EnemyType(Dice& dice, const Features& features) {
  // Before letters are unlocked the chance is not drawn at all, so those levels spend one draw
  // less here.
  if (features.letters && dice.Chance(0.08)) return Concat("alphabet-", char('a' + dice.Range(0, 5)));
  return Concat("enemy-", dice.Range(1, features.enemyLooks));
}

std::string WeaponType(Dice& dice, const Features& features) {
  if (!features.numberedWeapons || dice.Chance(0.2)) return std::string(SLOT_TYPE_WEAPON);
  return Concat("weapon-", dice.Range(kWeaponIndexMin, kWeaponIndexMax));
}

std::string AllyType(Dice& dice) {
  static const std::vector<std::string> kAllies{std::string(SLOT_TYPE_ALLY), std::string(SLOT_TYPE_ALLY_1),
                                                std::string(SLOT_TYPE_ALLY_2)};
  return dice.Pick(kAllies);
}

// A random interleaving of the floors' occupants; with `lastFloor` set, it ends there.
std::vector<int> WinningOrder(Dice& dice, const CastleShape& shape, int lastFloor) {
  // The order names floors, not occupants; each return to a floor meets its next occupant. Holding
  // back one occupant of lastFloor makes it the final drop: occupants {2, 1} with lastFloor 0 can
  // give 0, 1, 0 or 1, 0, 0.
  std::vector<int> left = shape.occupants;
  std::vector<int> order;
  if (lastFloor >= 0) --left[static_cast<std::size_t>(lastFloor)];
  const auto finish = [&] {
    if (lastFloor >= 0) order.push_back(lastFloor);
    return order;
  };
  while (true) {
    std::vector<int> open;
    for (int f = 0; f < static_cast<int>(left.size()); ++f) {
      if (left[static_cast<std::size_t>(f)] > 0) open.push_back(f);
    }
    if (open.empty()) return finish();
    const int floor = dice.Pick(open);
    --left[static_cast<std::size_t>(floor)];
    order.push_back(floor);
  }
}

// Walks the winning order, giving every occupant a kind and a number that the hero, with the
// power it has at that moment, survives. Returns none when the walk cannot be made to work.
class BattleCastleBuilder {
 public:
  // Only references are kept, so all three arguments must outlive the builder.
  BattleCastleBuilder(Dice& dice, const Features& features, const Tightness& tightness)
      : dice_(dice), features_(features), tightness_(tightness) {}

  // `power` is the hero's power on entry and is updated step by step to the power on leaving. On
  // failure it is left partway, so the caller must give up the whole level, not just this castle.
  std::optional<CastleConfig> Build(CastleShape shape, GoalItem goalItem, bool strongLast, std::int64_t& power) {
    const int floors = static_cast<int>(shape.occupants.size());
    CastleConfig castle;
    castle.floors.resize(static_cast<std::size_t>(floors));
    // The goal item waits at the back of a full floor, so reaching it takes a fight or two.
    int goalFloor = -1;
    if (goalItem != GoalItem::None) {
      goalFloor = dice_.Range(0, floors - 1);
      // Raised before the order is drawn, because both the order and the slot positions are worked
      // out from this count.
      int& count = shape.occupants[static_cast<std::size_t>(goalFloor)];
      count = std::max(count, 2);
    }
    const std::vector<int> order = WinningOrder(dice_, shape, goalFloor);
    const int steps = static_cast<int>(order.size());

    const std::optional<std::pair<int, int>> lock = ChooseLock(order, floors);
    const std::string keyType = KeyType();
    std::vector<bool> archerStep(static_cast<std::size_t>(steps), false);
    std::vector<int> archerChoices;
    // The key's step is left out because the walk places the key first, and an archer counted
    // there would never be placed or beaten. The final step is left out because it is kept for the
    // goal item or the strong last enemy.
    for (int step = 0; step + 1 < steps; ++step) {
      if (!(lock && step == lock->first)) archerChoices.push_back(step);
    }
    int archers = tightness_.maxArchers > 0 ? dice_.Range(0, tightness_.maxArchers) : 0;
    archers = std::min(archers, static_cast<int>(archerChoices.size()));
    // A partial shuffle: each round swaps a random remaining step into position `placed`, so no
    // step is chosen twice.
    for (int placed = 0; placed < archers; ++placed) {
      const int pick = dice_.Range(placed, static_cast<int>(archerChoices.size()) - 1);
      std::swap(archerChoices[static_cast<std::size_t>(placed)], archerChoices[static_cast<std::size_t>(pick)]);
      archerStep[static_cast<std::size_t>(archerChoices[static_cast<std::size_t>(placed)])] = true;
    }
    // All archers of a castle share one point, 2 to 7% of the power on entry: 4 to 14 for a hero
    // of 200. It is at least 1 even for a weak hero.
    const std::int64_t archerPoint = std::max<std::int64_t>(1, std::llround(double(power) * dice_.Between(0.02, 0.07)));
    // What one volley costs: the points of the archers still alive, including those the walk has
    // not reached yet.
    std::int64_t living = archerPoint * archers;

    std::vector<int> seen(static_cast<std::size_t>(floors), 0);
    for (int step = 0; step < steps; ++step) {
      const int f = order[static_cast<std::size_t>(step)];
      const int count = shape.occupants[static_cast<std::size_t>(f)];
      // Occupants fill the floor towards slot3 in the order they are met. With a count of 2, the
      // first visit gives 3 - 2 + 0 = 1 and the second gives 2, that is slot2 and slot3.
      const int slot = FloorConfig::nSlots - count + seen[static_cast<std::size_t>(f)]++;
      SlotConfig& config = castle.floors[static_cast<std::size_t>(f)].Slot(slot);
      const bool last = step == steps - 1;
      // A step is followed by a volley unless it rescues an ally.
      bool volley = true;
      if (lock && step == lock->first) {
        config.type = keyType;
        // The lock holds the same type string as the key, since a floor opens only for an exact
        // match.
        castle.floors[static_cast<std::size_t>(lock->second)].locked = keyType;
      } else if (archerStep[static_cast<std::size_t>(step)]) {
        config.type = Concat("archer-", dice_.Range(1, features_.archerLooks));
        config.point = static_cast<int>(archerPoint);
        // A fight is won only with strictly more power. The beaten archer leaves `living` before
        // the volley below, so it does not shoot any more.
        if (power <= archerPoint) return std::nullopt;
        power += archerPoint;
        living -= archerPoint;
      } else if (last && goalItem == GoalItem::Ally) {
        config.type = AllyType(dice_);
        config.point = static_cast<int>(std::max<std::int64_t>(1, power / 3));
        volley = false;
      } else if (last && goalItem == GoalItem::Treasure) {
        config.type = std::string(SLOT_TYPE_TREASURE);
        config.point = dice_.Range(60, 250);
      } else if (!Occupant(config, power, last && strongLast, volley)) {
        return std::nullopt;
      }
      if (volley) {
        // The hero must keep at least 1. With power 50, an enemy of 30 and two living archers of
        // 3, the fight gives 80 and the volley leaves 74.
        if (living >= power) return std::nullopt;
        power -= living;
      }
      if (power > kPowerCeiling) return std::nullopt;
    }
    return castle;
  }

 private:
  // The key's step on the winning order and the floor it opens, first visited after the key.
  std::optional<std::pair<int, int>> ChooseLock(const std::vector<int>& order, int floors) {
    if (floors < 2 || !dice_.Chance(tightness_.keyChance)) return std::nullopt;
    // Records the step at which each floor is first visited. A floor may be locked only if that
    // step comes after the key's, otherwise the winning order would run into the closed floor. For
    // the order 0, 1, 0 the only choice is a key at step 0 that opens floor 1.
    std::vector<int> firstVisit(static_cast<std::size_t>(floors), -1);
    for (int step = 0; step < static_cast<int>(order.size()); ++step) {
      int& first = firstVisit[static_cast<std::size_t>(order[static_cast<std::size_t>(step)])];
      if (first < 0) first = step;
    }
    std::vector<std::pair<int, int>> choices;
    for (int step = 0; step + 1 < static_cast<int>(order.size()); ++step) {
      for (int f = 0; f < floors; ++f) {
        if (f != order[static_cast<std::size_t>(step)] && firstVisit[static_cast<std::size_t>(f)] > step) {
          choices.emplace_back(step, f);
        }
      }
    }
    if (choices.empty()) return std::nullopt;
    return dice_.Pick(choices);
  }

  std::string KeyType() {
    static const std::vector<std::string> kKeys{std::string(SLOT_TYPE_KEY), "object-key-2", "object-key-3"};
    return dice_.Pick(kKeys);
  }

  // Chooses a kind, sets its number and applies its effect to `power`, so the next step is sized
  // for the hero as it will be then. False means the hero has too little power or would not
  // survive. A power below 2 is refused because no enemy of at least 1 could be beaten.
  bool Occupant(SlotConfig& config, std::int64_t& power, bool strong, bool& volley) {
    if (power < 2) return false;
    const double roll = dice_.Unit();
    double at = 0;
    // Stacks the enabled kinds along one roll; a disabled kind takes no width, so its share goes
    // to enemies. At level 5 weapons end at 0.15, traps at 0.26, treasure at 0.31 and captives at
    // 0.35, leaving 65% for enemies. Each hit must return at once, since later bands would match
    // the same roll.
    const auto band = [&](bool enabled, double weight) {
      if (!enabled) return false;
      at += weight;
      return roll < at;
    };
    if (!strong) {
      if (band(true, 0.15)) return Weapon(config, power);
      if (band(features_.traps, 0.11)) {
        config.type = dice_.Chance(0.5) ? std::string(SLOT_TYPE_FLAX) : std::string(SLOT_TYPE_PILLAR);
        // Takes 15 to 50% of the power, at least 1: a hero of 100 loses 15 to 50.
        const std::int64_t cut = std::max<std::int64_t>(1, std::llround(double(power) * dice_.Between(0.15, 0.5)));
        config.point = static_cast<int>(cut);
        power -= cut;
        return power > 0;
      }
      if (band(features_.multipliers && power < 2'000'000, 0.07)) {
        config.type = dice_.Chance(0.5) ? std::string(SLOT_TYPE_FOOD) : std::string(SLOT_TYPE_SHIELD);
        config.point = dice_.Chance(0.8) ? 2 : 3;
        power *= config.point;
        return true;
      }
      if (band(features_.bombs, 0.05)) {
        config.type = std::string(SLOT_TYPE_BOOM);
        config.point = dice_.Chance(0.8) ? 2 : 3;
        // Whole-number division, as in the game's rules: 7 / 2 leaves 3, while 2 / 3 leaves 0 and
        // makes the build fail.
        power /= config.point;
        return power > 0;
      }
      if (band(features_.treasures, 0.05)) {
        config.type = std::string(SLOT_TYPE_TREASURE);
        config.point = dice_.Chance(0.3) ? dice_.Range(100, 300) : dice_.Range(10, 60);
        return true;
      }
      if (band(features_.captives, 0.04)) {
        config.type = AllyType(dice_);
        config.point = static_cast<int>(std::max<std::int64_t>(1, power / 4));
        volley = false;
        return true;
      }
    }
    // A strong enemy takes 85 to 97% of the power. TightnessFor caps `high` at 0.96, so the lower
    // end never passes the upper one.
    const double share =
        strong ? dice_.Between(std::max(tightness_.high, 0.85), 0.97) : dice_.Between(tightness_.low, tightness_.high);
    // The clamp to power - 1 keeps the fight winnable after rounding. A hero of 100 and a share of
    // 0.9 give a point of 90, and the win raises the power to 190.
    const std::int64_t point = std::clamp<std::int64_t>(std::llround(double(power) * share), 1, power - 1);
    config.type = strong ? Concat("boss-", dice_.Range(1, 4)) : EnemyType(dice_, features_);
    config.point = static_cast<int>(point);
    power += point;
    return true;
  }

  bool Weapon(SlotConfig& config, std::int64_t& power) {
    config.type = WeaponType(dice_, features_);
    // Adds 20 to 80% of the current power, never less than 1.
    const std::int64_t boost = std::max<std::int64_t>(1, std::llround(double(power) * dice_.Between(0.2, 0.8)));
    config.point = static_cast<int>(boost);
    power += boost;
    return true;
  }

  Dice& dice_;
  const Features& features_;
  const Tightness& tightness_;
};

// Bonus castles hold map objects only; each drop sets off a whole floor.
std::optional<CastleConfig> BuildBonusCastle(Dice& dice, const Features& features, int floors, std::int64_t& power) {
  CastleConfig castle;
  castle.floors.resize(static_cast<std::size_t>(floors));
  std::vector<int> order(static_cast<std::size_t>(floors));
  for (int f = 0; f < floors; ++f) order[static_cast<std::size_t>(f)] = f;
  // Shuffles the floors into the order in which this castle is meant to be swept; the power is
  // tracked along that order.
  for (int f = floors - 1; f > 0; --f)
    std::swap(order[static_cast<std::size_t>(f)], order[static_cast<std::size_t>(dice.Range(0, f))]);
  for (const int f : order) {
    const int count = dice.Range(1, 3);
    // Goes from the entrance inwards, filling the last `count` slots, so each number is sized
    // after the effects of the objects in front of it.
    for (int slot = FloorConfig::nSlots - count; slot < FloorConfig::nSlots; ++slot) {
      SlotConfig& config = castle.floors[static_cast<std::size_t>(f)].Slot(slot);
      // Unlike the bands in Occupant, these limits are fixed, so a kind that is not allowed passes
      // its range on to the next test that is. At a power of 2,000,000 or more, rolls from 0.18 to
      // 0.30 give a bomb when bombs are enabled.
      const double roll = dice.Unit();
      if (roll < 0.18 && features.traps) {
        config.type = dice.Chance(0.5) ? std::string(SLOT_TYPE_FLAX) : std::string(SLOT_TYPE_PILLAR);
        const std::int64_t cut = std::max<std::int64_t>(1, std::llround(double(power) * dice.Between(0.3, 0.7)));
        config.point = static_cast<int>(cut);
        power -= cut;
        if (power <= 0) return std::nullopt;
      } else if (roll < 0.30 && features.multipliers && power < 2'000'000) {
        config.type = dice.Chance(0.5) ? std::string(SLOT_TYPE_FOOD) : std::string(SLOT_TYPE_SHIELD);
        config.point = 2;
        power *= 2;
      } else if (roll < 0.36 && features.bombs) {
        config.type = std::string(SLOT_TYPE_BOOM);
        config.point = 2;
        power /= 2;
        if (power <= 0) return std::nullopt;
      } else if (roll < 0.55) {
        config.type = std::string(SLOT_TYPE_TREASURE);
        config.point = dice.Range(20, 200);
      } else {
        config.type = WeaponType(dice, features);
        const std::int64_t boost = std::max<std::int64_t>(1, std::llround(double(power) * dice.Between(0.2, 0.6)));
        config.point = static_cast<int>(boost);
        power += boost;
      }
    }
  }
  return castle;
}

// Levels with three or more castles stay at 3 floors or fewer. With two castles and t = 0.5 the
// limit is 2 + 1 = 3, so a castle has 2 or 3 floors of 1 to 3 occupants. A single floor is
// possible only below t = 0.03.
CastleShape BattleShape(Dice& dice, double t, int castleCount) {
  CastleShape shape;
  const int maxFloors = castleCount >= 3 ? 3 : 2 + static_cast<int>(std::lround(2.0 * t));
  const int floors = dice.Range(t < 0.03 ? 1 : 2, std::max(2, maxFloors));
  const int maxOccupants = 1 + (t > 0.03 ? 1 : 0) + (t > 0.2 ? 1 : 0);
  for (int f = 0; f < floors; ++f) shape.occupants.push_back(dice.Range(1, maxOccupants));
  return shape;
}

// Bean levels have 3 or 4 castles at any point of the catalogue. Other battles grow with t: 1 or 2
// castles at the start, 2 or 3 at t = 0.25, and 2 to 4 from the middle on.
int CastleCount(Dice& dice, double t, const LevelRole& role) {
  if (role.levelType == LEVEL_TYPE_BEAN) return dice.Range(3, 4);
  if (role.levelType == LEVEL_TYPE_BONUS) return dice.Range(1, t > 0.3 ? 2 : 1);
  return dice.Range(t < 0.1 ? 1 : 2, t < 0.04 ? 2 : t < 0.5 ? 3 : 4);
}

// Hard types act like a later level for enemy strength and keys, but the archer limit follows t
// alone. A hard level at t = 0.5 has pressure 0.62, so enemies hold 56 to 81% of the hero's power.
Tightness TightnessFor(double t, const LevelRole& role) {
  double pressure = t;
  if (role.levelType == LEVEL_TYPE_HARD) pressure += 0.12;
  if (role.levelType == LEVEL_TYPE_SUPERHARD) pressure += 0.2;
  pressure = std::clamp(pressure, 0.0, 1.0);
  Tightness tight;
  tight.low = 0.25 + 0.5 * pressure;
  tight.high = std::min(0.96, 0.55 + 0.42 * pressure);
  tight.maxArchers = t < 0.012 ? 0 : t < 0.2 ? 1 : 2;
  tight.keyChance = 0.25 + 0.25 * pressure;
  return tight;
}

std::optional<std::vector<CastleConfig>> BuildCastles(Dice& dice, int featureLevel, double t, const LevelRole& role,
                                                      std::int64_t startPower) {
  const Features features = FeaturesAt(featureLevel);
  const Tightness tightness = TightnessFor(t, role);
  std::vector<CastleConfig> castles;
  // Carried through all castles: each one is built for the power the hero has on leaving the one
  // before.
  std::int64_t power = startPower;
  const int count = CastleCount(dice, t, role);
  for (int c = 0; c < count; ++c) {
    const bool last = c == count - 1;
    std::optional<CastleConfig> castle;
    if (role.levelType == LEVEL_TYPE_BONUS) {
      castle = BuildBonusCastle(dice, features, dice.Range(2, t > 0.5 ? 4 : 3), power);
    } else {
      GoalItem item = GoalItem::None;
      if (last && role.goal == GOAL_SAVE_ALLY) item = GoalItem::Ally;
      if (last && role.goal == GOAL_FIND_TREASURE) item = GoalItem::Treasure;
      // Needs a last castle without a goal item. Normal levels then get the strong enemy 30% of
      // the time, the other types every time.
      const bool strongLast = last && item == GoalItem::None && featureLevel >= 10 &&
                              (role.levelType != LEVEL_TYPE_NORMAL || dice.Chance(0.3));
      // Adjusted on a copy, so a change made for one castle does not reach the next.
      Tightness castleTightness = tightness;
      if (!features.keys) castleTightness.keyChance = 0;
      // The first key levels always teach the lock.
      if (featureLevel >= 6 && featureLevel <= 8 && c == 0) castleTightness.keyChance = 1;
      if (!features.archers) castleTightness.maxArchers = 0;
      // Any ally rescued (or chest taken) on the last castle meets those goals, so the goal
      // item is the only one there.
      Features castleFeatures = features;
      if (item == GoalItem::Ally) castleFeatures.captives = false;
      if (item == GoalItem::Treasure) castleFeatures.treasures = false;
      BattleCastleBuilder builder(dice, castleFeatures, castleTightness);
      castle = builder.Build(BattleShape(dice, t, count), item, strongLast, power);
    }
    // The whole attempt is given up here, because a failed builder leaves `power` partway through
    // the castle.
    if (!castle) return std::nullopt;
    castles.push_back(std::move(*castle));
  }
  return castles;
}

// ---------------------------------------------------------------------------------------------
// Finishing touches that depend on the proved answer.

bool EndsWithFight(const FloorConfig& floor) {
  // Generated floors are packed against slot3, so a fight there is the floor's last occupant, and
  // killing it means clearing the floor.
  return floor.slot3.type && IsFightKind(ClassifySlotType(*floor.slot3.type));
}

// A chest key only counts when its floor is cleared on the way to the win.
void PlaceSpecialKey(CastleModeConfig& level, Dice& dice) {
  std::vector<FloorConfig*> sure;
  // With a castle behind it, the first castle falls only when clear, so any occupied floor will
  // do. A lone castle falls as soon as the goal is met, so only floors whose last occupant the
  // goal demands can be used.
  if (level.nCastles() >= 2) {
    for (FloorConfig& floor : level.castles.front().floors) {
      if (!floor.isEmpty()) sure.push_back(&floor);
    }
  } else if (level.nCastles() == 1) {
    for (FloorConfig& floor : level.castles.front().floors) {
      const bool goalFloor = floor.slot3.type && (level.goal == GOAL_SAVE_ALLY       ? floor.slot3.isAlly()
                                                  : level.goal == GOAL_FIND_TREASURE ? floor.slot3.isTreasure()
                                                                                     : false);
      const bool killFloor = level.goal != GOAL_SAVE_ALLY && level.goal != GOAL_FIND_TREASURE && EndsWithFight(floor);
      if (goalFloor || killFloor) sure.push_back(&floor);
    }
  }
  // When no floor qualifies, the level goes without a key.
  if (!sure.empty()) dice.Pick(sure)->specialKey = true;
}

std::int64_t StartPower(Dice& dice, double t) {
  // Grows by 2.2% per level: 10 at level 0 and about 88 at level 100, where the draw below gives a
  // hero of 79 to 101.
  const double base = 10.0 * std::pow(1.022, t * (kTowerLevelCount - 1));
  return std::max<std::int64_t>(5, std::llround(base * dice.Between(0.9, 1.15)));
}

// Tries candidate castles until one is proved winnable close to the wanted loss chance.
void FillCastles(CastleModeConfig& level, std::uint64_t seed, std::uint64_t stream, int featureLevel, double t,
                 const LevelRole& role, double lossTarget) {
  const LevelSolver solver;
  std::optional<CastleModeConfig> best;
  double bestDistance = 2;
  for (int attempt = 0; attempt < kAttemptsPerLevel; ++attempt) {
    // Each attempt has its own stream, so it does not depend on how many draws earlier attempts
    // used. Level 12 uses stream 13, and its attempt 3 draws from 13003.
    Dice dice(seed, stream * 1000 + static_cast<std::uint64_t>(attempt));
    CastleModeConfig candidate = level;
    const std::int64_t power = StartPower(dice, t);
    std::optional<std::vector<CastleConfig>> castles = BuildCastles(dice, featureLevel, t, role, power);
    if (!castles) continue;
    candidate.player.point = static_cast<int>(power);
    candidate.castles = std::move(*castles);
    const SolveResult result = solver.Solve(candidate);
    if (!result.winnable || result.states > kStateBudget) continue;
    // With the boss-girl scenes on, a cutscene level ends under different rules, so it must be
    // winnable both ways. Its loss chance is taken from the first solve only.
    if (role.levelType == LEVEL_TYPE_CUTSCENE && !LevelSolver({.bossGirlScenes = true}).Solve(candidate).winnable) {
      continue;
    }
    // Mostly the loss chance; a little weight keeps the length of the winning line growing too.
    const double wantedDrops = 4 + 10 * t;
    // With a target of 0.45 and 9 wanted drops, a candidate with loss chance 0.40 and 12 drops
    // scores 0.05 + 0.03 = 0.08. It can become the best so far, but the search goes on.
    const double distance = std::abs((1 - result.randomWinChance) - lossTarget) +
                            0.01 * std::abs(static_cast<double>(result.drops.size()) - wantedDrops);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = std::move(candidate);
    }
    if (distance <= kTolerance) break;
  }
  // `level` is returned as it came in, with no castles.
  if (!best) {
    Log::Error(Concat("LevelGenerator: no winnable castles found for stream ", stream));
    return;
  }
  level = std::move(*best);
  // A separate stream, so the finishing draws do not depend on which attempt was kept or how far
  // its dice had run.
  Dice finish(seed, stream * 1000 + 999);
  if (role.specialKey) PlaceSpecialKey(level, finish);
  if (role.timedRescue) {
    // The countdown lets a player who thinks a little before every drop win by the solver's line.
    const SolveResult result = solver.Solve(level);
    level.rescueAlly.time = RescueCountdownFor(SecondsToWin(level, result.drops).value_or(0.0f));
  }
}

// Every fight is winnable. In level 0 the hero of 10 beats 3 and 6 in either order; in level 1 it
// goes from 10 over 5 to 15, over 12 to 27 and over 20 to 47.
CastleModeConfig Tutorial(int index) {
  const auto enemy = [](std::string type, int point) {
    FloorConfig floor;
    floor.slot3.type = std::move(type);
    floor.slot3.point = point;
    return floor;
  };
  CastleModeConfig level;
  level.player.point = 10;
  if (index == 0) {
    level.castles = {CastleConfig{{enemy("enemy-1", 3), enemy("enemy-1", 6)}}};
  } else {
    level.castles = {CastleConfig{{enemy("enemy-1", 5)}}, CastleConfig{{enemy("enemy-2", 12)}},
                     CastleConfig{{enemy("enemy-1", 20)}}};
  }
  return level;
}

CastleModeConfig BaseRecord(const LevelRole& role) {
  CastleModeConfig level;
  level.levelType = role.levelType;
  level.goal = role.goal;
  level.gold = role.gold;
  level.diamond = role.diamond;
  level.require = role.require;
  return level;
}

// Every hero look, each with one way of being obtained: cheap gold skins first, then diamonds,
// videos, rescue levels further and further apart, chest prizes, and the ways not open yet.
SkinConfig BuildSkins(std::uint64_t seed) {
  Dice dice(seed, 0x5C1A5);
  std::vector<int> ids;
  for (int id = 1; id < kSkinCount; ++id) {
    // This skin is added by name further down, so leaving it in the list would give it two
    // entries.
    if (Concat(id) != kSpecialFreeSkin) ids.push_back(id);
  }
  for (int i = static_cast<int>(ids.size()) - 1; i > 0; --i) {
    std::swap(ids[static_cast<std::size_t>(i)], ids[static_cast<std::size_t>(dice.Range(0, i))]);
  }
  // The entries below take 94 ids in all (28 + 18 + 11 + 16 + 15 + 3 + 3), and take() does no
  // bounds check. The list must be at least that long, which matters when kSkinCount is lowered or
  // entries are added.
  std::size_t next = 0;
  const auto take = [&] { return Concat(ids[next++]); };

  SkinConfig config;
  config.skins.push_back({.skin = std::string(kStartingSkin)});
  // Prices run from 300 to 300 + 350 * 27 = 9750 gold, and the diamond skins after them from 20 to
  // 275.
  for (int i = 0; i < 28; ++i) config.skins.push_back({.skin = take(), .gold = 300 + 350 * i});
  for (int i = 0; i < 18; ++i) config.skins.push_back({.skin = take(), .diamond = 20 + 15 * i});
  config.skins.push_back({.skin = std::string(kSpecialFreeSkin), .ads = true});
  for (int i = 0; i < 11; ++i) config.skins.push_back({.skin = take(), .ads = true});
  const int rescueLevels[] = {5, 12, 20, 30, 40, 52, 65, 80, 95, 110, 128, 146, 166, 188, 212, 240};
  for (const int level : rescueLevels) config.skins.push_back({.skin = take(), .rescue = level});
  for (int i = 0; i < 15; ++i) config.skins.push_back({.skin = take(), .treasure = true});
  for (int i = 0; i < 3; ++i) config.skins.push_back({.skin = take(), .spin = true});
  for (int i = 0; i < 3; ++i) config.skins.push_back({.skin = take(), .dailyReward = true});
  return config;
}

// Takes occupants from the entrance inwards, three at most. Two of them start at slot index 3 - 2
// = 1 and leave slot1 empty.
FloorConfig FloorOf(std::initializer_list<std::pair<const char*, int>> occupants) {
  FloorConfig floor;
  int slot = FloorConfig::nSlots - static_cast<int>(occupants.size());
  for (const auto& [type, point] : occupants) {
    floor.Slot(slot).type = type;
    floor.Slot(slot).point = point;
    ++slot;
  }
  return floor;
}

}  // namespace

LevelGenerator::LevelGenerator(std::uint64_t seed) : seed_(seed), roles_(PlanCatalogue(seed)) {}

// The share of random play that should lose. The exponent below 1 makes it rise faster early on: a
// normal level at t = 0.5 aims at about 0.48, a hard one at 0.56. Tutorials and races have no
// castles to search for, so they get 0.
double LevelGenerator::LossTarget(int index) const {
  const LevelRole& role = Role(index);
  if (index < 2 || !FightsCastles(role)) return 0;
  const double t = Progress(index);
  if (role.levelType == LEVEL_TYPE_BONUS) return 0.05 + 0.25 * t;
  double target = 0.05 + 0.75 * std::pow(t, 0.8);
  if (role.levelType == LEVEL_TYPE_HARD) target += 0.08;
  if (role.levelType == LEVEL_TYPE_SUPERHARD) target += 0.12;
  return std::min(target, 0.92);
}

CastleModeConfig LevelGenerator::TowerLevel(int index) const {
  if (index < 2) return Tutorial(index);
  const LevelRole& role = Role(index);
  CastleModeConfig level = BaseRecord(role);
  if (!FightsCastles(role)) {
    // Races get shorter by 4 seconds each: 90 at level 24, 86 at level 49 and 54 at level 249.
    const int race = index / 25;
    level.countTime = 90 - 4 * race;
    return level;
  }
  FillCastles(level, seed_, static_cast<std::uint64_t>(index) + 1, index, Progress(index), role, LossTarget(index));
  return level;
}

// Roles are set by index here instead of planned. Feature levels start at 20, so every kind of
// object is available from the first level, and the streams start far above those of the tower
// levels. Level 4, being hard, aims at 0.1 + 0.2 + 0.08 = 0.38.
CastleModeConfig LevelGenerator::HalloweenLevel(int index) const {
  LevelRole role;
  role.levelType = index == 4 || index == 8 ? LEVEL_TYPE_HARD : LEVEL_TYPE_NORMAL;
  role.goal = index == 3 ? GOAL_SAVE_ALLY : index == 6 ? GOAL_FIND_TREASURE : GOAL_KILL_ENEMIES;
  role.specialKey = index % 3 == 1;
  role.gold = 150 + 25 * index;
  role.diamond = 2;
  CastleModeConfig level = BaseRecord(role);
  const double t = 0.12 + 0.05 * index;
  const double target = 0.1 + 0.05 * index + (role.levelType == LEVEL_TYPE_HARD ? 0.08 : 0);
  FillCastles(level, seed_, 0x4A110000 + static_cast<std::uint64_t>(index), 20 + 8 * index, t, role, target);
  return level;
}

CastleModeConfig LevelGenerator::CutSceneLevel() const {
  CastleModeConfig level;
  level.player.point = 10;
  // The weapon decides this one: 10 beats 5 for 15, then 12 for 27, which is too little for the
  // boss of 30. The weapon behind the second enemy brings 37, and the boss falls.
  level.castles = {
      CastleConfig{{FloorOf({{"enemy-1", 5}}), FloorOf({{"enemy-2", 12}, {"weapon", 10}}), FloorOf({{"boss-1", 30}})}}};
  return level;
}

CastleModeConfig LevelGenerator::CutSceneGirlLevel() const {
  // The hero lands on the bottom floor and starts beside the top one, so both stay empty.
  CastleModeConfig level;
  // One winning line, with the archer taking 6 after each step while it lives: weapon 50 leaves
  // 104, enemy 40 leaves 138, the archer gives 144, then 120 gives 264, 90 gives 354, and the boss
  // of 280 falls.
  level.player.point = 60;
  level.castles = {CastleConfig{{FloorConfig{}, FloorOf({{"enemy-3", 40}, {"archer-2", 6}, {"enemy-4", 120}}),
                                 FloorOf({{"weapon-7", 50}, {"enemy-2", 90}, {"boss-2", 280}}), FloorConfig{}}}};
  return level;
}

SkinConfig LevelGenerator::Skins() const { return BuildSkins(seed_); }

ShippedContent LevelGenerator::Generate() const {
  ShippedContent content;
  // Levels are appended in index order because WriteContent pairs them with asset names by
  // position.
  for (int i = 0; i < kTowerLevelCount; ++i) content.tower.push_back(TowerLevel(i));
  for (int i = 0; i < kHalloweenLevelCount; ++i) content.halloween.push_back(HalloweenLevel(i));
  content.cutScene = CutSceneLevel();
  content.cutSceneGirl = CutSceneGirlLevel();
  content.skins = Skins();
  return content;
}

// ordered_json keeps the keys in the order the writers add them; the plain json type would sort
// them by name.
std::string ToFileText(const CastleModeConfig& level) { return nlohmann::ordered_json(level).dump(2) + "\n"; }

std::string ToFileText(const SkinConfig& skins) { return nlohmann::ordered_json(skins).dump(2) + "\n"; }

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::error_code code;
  // The error code is not looked at here: without the directory the file cannot be opened, and the
  // check below reports that.
  std::filesystem::create_directories(path.parent_path(), code);
  // Binary mode keeps line ends as written, so the files have the same bytes on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a failed last write also shows in the check that follows.
  out.close();
  if (!out) {
    error = Concat("cannot write ", path.string());
    return false;
  }
  return true;
}

std::filesystem::path AssetFile(const std::filesystem::path& root, std::string_view name) {
  return root / (std::string(name) + ".json");
}

}  // namespace

// Stops at the first file that cannot be written and leaves its message in `error`; files written
// before it stay in place. Each loop ends at the shorter of the two lists.
bool WriteContent(const ShippedContent& content, const std::filesystem::path& root, std::string& error) {
  const std::vector<std::string> tower = TowerLevelAssets();
  const std::vector<std::string> halloween = HalloweenLevelAssets();
  for (std::size_t i = 0; i < content.tower.size() && i < tower.size(); ++i) {
    if (!WriteFile(AssetFile(root, tower[i]), ToFileText(content.tower[i]), error)) return false;
  }
  for (std::size_t i = 0; i < content.halloween.size() && i < halloween.size(); ++i) {
    if (!WriteFile(AssetFile(root, halloween[i]), ToFileText(content.halloween[i]), error)) return false;
  }
  return WriteFile(AssetFile(root, kLevelCutSceneAsset), ToFileText(content.cutScene), error) &&
         WriteFile(AssetFile(root, kLevelCutSceneGirlAsset), ToFileText(content.cutSceneGirl), error) &&
         WriteFile(AssetFile(root, kSkinConfigAsset), ToFileText(content.skins), error);
}

}  // namespace kf
