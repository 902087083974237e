#pragma once
// Tower level records, exactly as the level files spell them, and the catalogue built from a
// list of level files. A field missing from a file keeps the default below; a file that is not
// valid JSON, or has a field of the wrong type, is reported in a designer note and read as the
// record's defaults, and the rest of the catalogue still loads.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace kf {

class Assets;

static_assert(sizeof(int) == 4, "power and money are 32-bit numbers");

struct PlayerInfo {
  int point = 0;  // the hero's starting power
};

/// A reward placement carried by the format; nothing in play reads it.
struct ItemRewardInfo {
  int castle = 0;
  int floor = 0;
  int slot = 0;
  std::optional<std::string> item;
};

struct RescueAlly {
  float time = 0;  // seconds the captive ally can wait; 0 means no countdown
};

struct RequireCondition {
  bool ads = false;
  int gold = 0;
  int diamond = 0;

  bool isFree() const { return !ads && gold == 0 && diamond == 0; }
  /// Each setter leaves exactly one way of paying (or none, for Free).
  void RequireAds() { *this = {.ads = true}; }
  void RequireGold(int value) { *this = {.gold = value}; }
  void RequireDiamond(int value) { *this = {.diamond = value}; }
  void Free() { *this = {}; }
};

struct SlotConfig {
  std::optional<std::string> type;  // absent: the slot is empty
  int point = 0;                    // power, amount, multiplier, divisor or gold by type
  int shield = 0;                   // shown by the shielded minion only

  // Working fields of the path check (PathFinding); never read from or written to files.
  int index = 0;
  int floor = 0;
  bool visited = false;
  int prev = -1;  // index of the step before this one in the check's path, -1 for none
  int playerHealth = 0;

  // Substring tests on the type; all false for an empty slot except isEmpty.
  bool isEmpty() const { return !type.has_value(); }
  bool isObtacle() const { return TypeHas("boom") || TypeHas("flax") || TypeHas("pillar"); }
  bool isEnemy() const { return TypeHas("enemy") || TypeHas("boss"); }
  bool isBoost() const { return TypeHas("weapon") || TypeHas("food") || TypeHas("shield"); }
  bool isTreasure() const { return TypeHas("treasure"); }
  bool isAlly() const { return TypeHas("ally"); }
  bool TypeHas(std::string_view part) const { return type && type->find(part) != std::string::npos; }
};

struct FloorConfig {
  static constexpr int nSlots = 3;

  std::string locked;  // empty: open; otherwise the exact key type that opens the floor
  bool specialKey = false;
  SlotConfig slot1, slot2, slot3;  // from the floor's entrance inwards

  /// A fresh copy of [slot1, slot2, slot3] on every call.
  std::array<SlotConfig, nSlots> slots() const { return {slot1, slot2, slot3}; }
  /// Slot by 0-based position from the entrance; i must be 0, 1 or 2.
  const SlotConfig& Slot(int i) const { return i == 0 ? slot1 : i == 1 ? slot2 : slot3; }
  SlotConfig& Slot(int i) { return i == 0 ? slot1 : i == 1 ? slot2 : slot3; }
  /// 1-based position of the first occupied slot; 4 when all three are empty.
  int frontSlot() const;
  /// Slots from the front slot to slot3; the object count when occupied slots are contiguous.
  int nObject() const { return 4 - frontSlot(); }
  bool isEmpty() const { return frontSlot() > nSlots; }
};

struct CastleConfig {
  std::vector<FloorConfig> floors;  // bottom floor first

  int nFloors() const { return static_cast<int>(floors.size()); }
  /// An independent copy for checks that mark slots as they go.
  CastleConfig Clone() const { return *this; }
};

struct CastleModeConfig {
  std::string goal = "Kill enemies";
  std::string levelType = "normal";
  ItemRewardInfo reward;
  PlayerInfo player;
  RescueAlly rescueAlly;
  std::vector<CastleConfig> castles;  // nearest first
  int gold = 100;
  int diamond = 1;
  RequireCondition require;
  int countTime = 60;  // seconds of the race on "boss" levels

  int nCastles() const { return static_cast<int>(castles.size()); }
};

/// A catalogue of levels; entry i is level i.
class CastleLevel {
 public:
  CastleLevel() = default;
  explicit CastleLevel(std::vector<CastleModeConfig> levels) : levels(std::move(levels)) {}

  /// Reads each named text asset once, in order. A missing or unreadable file is reported in a
  /// designer note and stands as a level with all defaults, so indexes never shift.
  static CastleLevel Load(const Assets& assets, std::span<const std::string> names);

  int count() const { return static_cast<int>(levels.size()); }
  /// "superhard" and "boss" levels; false for an index outside the catalogue.
  bool IsLevelChallenge(int level) const;

  std::vector<CastleModeConfig> levels;
};

// The limits of the level format; a record beyond them is refused by the reader.
inline constexpr int kMaxCastlesPerLevel = 10;
inline constexpr int kMaxFloorsPerCastle = 12;
static_assert(FloorConfig::nSlots == 3, "a floor has three places");

/// Why `level` is beyond the format's limits, in a sentence; none when it is within them.
std::optional<std::string> FindFormatLimitFault(const CastleModeConfig& level);

/// Parses one level file; `path` names it in the designer note written when it cannot be read.
CastleModeConfig ParseLevel(std::string_view text, std::string_view path);
/// Parses one level file quietly: on failure (not a level, or beyond the format's limits)
/// `error` holds the reader's message and the level has all its defaults.
CastleModeConfig ParseLevel(std::string_view text, std::optional<std::string>& error);

// Where the shipped level files live, as text asset names (no extension).
inline constexpr int kTowerLevelCount = 255;
inline constexpr int kHalloweenLevelCount = 10;
inline constexpr std::string_view kLevelCutSceneAsset = "level-config/level-cut-scene";
inline constexpr std::string_view kLevelCutSceneGirlAsset = "level-config/level-cut-scene-girl";
/// "level-config/level-0" ... "level-config/level-254", in catalogue order.
std::vector<std::string> TowerLevelAssets();
/// "halloween-config/level-0" ... "halloween-config/level-9".
std::vector<std::string> HalloweenLevelAssets();

void from_json(const nlohmann::json& j, PlayerInfo& record);
void from_json(const nlohmann::json& j, ItemRewardInfo& record);
void from_json(const nlohmann::json& j, RescueAlly& record);
void from_json(const nlohmann::json& j, RequireCondition& record);
void from_json(const nlohmann::json& j, SlotConfig& record);
void from_json(const nlohmann::json& j, FloorConfig& record);
void from_json(const nlohmann::json& j, CastleConfig& record);
void from_json(const nlohmann::json& j, CastleModeConfig& record);

template <class Json>
concept JsonValue = std::is_same_v<Json, nlohmann::json> || std::is_same_v<Json, nlohmann::ordered_json>;

// Writers keep a file short: keys equal to their defaults are left out (reading restores
// them), except the few a designer always wants to see in a level file.
template <JsonValue Json>
void to_json(Json& j, const PlayerInfo& record) {
  j = Json{{"point", record.point}};
}

template <JsonValue Json>
void to_json(Json& j, const ItemRewardInfo& record) {
  j = Json::object();
  if (record.castle != 0) j["castle"] = record.castle;
  if (record.floor != 0) j["floor"] = record.floor;
  if (record.slot != 0) j["slot"] = record.slot;
  if (record.item) j["item"] = *record.item;
}

template <JsonValue Json>
void to_json(Json& j, const RescueAlly& record) {
  j = Json{{"time", record.time}};
}

template <JsonValue Json>
void to_json(Json& j, const RequireCondition& record) {
  j = Json::object();
  if (record.ads) j["ads"] = true;
  if (record.gold != 0) j["gold"] = record.gold;
  if (record.diamond != 0) j["diamond"] = record.diamond;
}

template <JsonValue Json>
void to_json(Json& j, const SlotConfig& record) {
  j = Json::object();
  if (record.type) j["type"] = *record.type;
  j["point"] = record.point;
  if (record.shield != 0) j["shield"] = record.shield;
}

template <JsonValue Json>
void to_json(Json& j, const FloorConfig& record) {
  j = Json::object();
  if (!record.locked.empty()) j["locked"] = record.locked;
  if (record.specialKey) j["specialKey"] = true;
  for (int i = 0; i < FloorConfig::nSlots; ++i) {
    const SlotConfig& slot = record.Slot(i);
    if (!slot.isEmpty()) j[i == 0 ? "slot1" : i == 1 ? "slot2" : "slot3"] = slot;
  }
}

template <JsonValue Json>
void to_json(Json& j, const CastleConfig& record) {
  j = Json{{"floors", record.floors}};
}

template <JsonValue Json>
void to_json(Json& j, const CastleModeConfig& record) {
  const CastleModeConfig defaults;
  j = Json::object();
  j["levelType"] = record.levelType;
  j["goal"] = record.goal;
  j["player"] = record.player;
  j["gold"] = record.gold;
  j["diamond"] = record.diamond;
  if (record.countTime != defaults.countTime) j["countTime"] = record.countTime;
  if (!record.require.isFree()) j["require"] = record.require;
  if (record.rescueAlly.time != 0) j["rescueAlly"] = record.rescueAlly;
  const ItemRewardInfo& reward = record.reward;
  if (reward.castle != 0 || reward.floor != 0 || reward.slot != 0 || reward.item) j["reward"] = reward;
  j["castles"] = record.castles;
}

}  // namespace kf
