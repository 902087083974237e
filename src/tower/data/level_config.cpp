/*
 * Turns the text of level files into level records and lists of asset names into a catalogue.
 * Static field tables, nested from slot up to level, describe the format once for both the file
 * reader and the JSON conversions at the end. Every file passes through ReadLevel, which reads it
 * by the schema, applies the format limits and falls back to a default record on either failure.
 * Its callers differ only in what becomes of the message: one hands it back, the others log it.
 * Load keeps one entry per name, whatever happens to the file.
 */
#include "tower/data/level_config.h"

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "tower/data/record_schema.h"
#include "tower/data/slot_types.h"

namespace kf {
namespace {

using schema::FieldOf;

constexpr schema::Field kPlayerFields[] = {FieldOf<&PlayerInfo::point>("point")};
constexpr schema::Schema kPlayerSchema{"player", kPlayerFields};

constexpr schema::Field kRewardFields[] = {
    FieldOf<&ItemRewardInfo::castle>("castle"), FieldOf<&ItemRewardInfo::floor>("floor"),
    FieldOf<&ItemRewardInfo::slot>("slot"), FieldOf<&ItemRewardInfo::item>("item")};
constexpr schema::Schema kRewardSchema{"reward", kRewardFields};

constexpr schema::Field kRescueFields[] = {FieldOf<&RescueAlly::time>("time")};
constexpr schema::Schema kRescueSchema{"rescueAlly", kRescueFields};

constexpr schema::Field kRequireFields[] = {FieldOf<&RequireCondition::ads>("ads"),
                                            FieldOf<&RequireCondition::gold>("gold"),
                                            FieldOf<&RequireCondition::diamond>("diamond")};
constexpr schema::Schema kRequireSchema{"require", kRequireFields};

// Only these three members are listed; the path check's working fields stay out of files because
// they have no entry here.
constexpr schema::Field kSlotFields[] = {FieldOf<&SlotConfig::type>("type"), FieldOf<&SlotConfig::point>("point"),
                                         FieldOf<&SlotConfig::shield>("shield")};
constexpr schema::Schema kSlotSchema{"slot", kSlotFields};

// The tables run from the innermost record outwards, because a nested field takes the address of a
// schema that must already be declared.
constexpr schema::Field kFloorFields[] = {
    FieldOf<&FloorConfig::locked>("locked"), FieldOf<&FloorConfig::specialKey>("specialKey"),
    FieldOf<&FloorConfig::slot1>("slot1", &kSlotSchema), FieldOf<&FloorConfig::slot2>("slot2", &kSlotSchema),
    FieldOf<&FloorConfig::slot3>("slot3", &kSlotSchema)};
constexpr schema::Schema kFloorSchema{"floor", kFloorFields};

constexpr schema::Field kCastleFields[] = {FieldOf<&CastleConfig::floors>("floors", &kFloorSchema)};
constexpr schema::Schema kCastleSchema{"castle", kCastleFields};

constexpr schema::Field kLevelFields[] = {
    FieldOf<&CastleModeConfig::goal>("goal"),
    FieldOf<&CastleModeConfig::levelType>("levelType"),
    FieldOf<&CastleModeConfig::reward>("reward", &kRewardSchema),
    FieldOf<&CastleModeConfig::player>("player", &kPlayerSchema),
    FieldOf<&CastleModeConfig::rescueAlly>("rescueAlly", &kRescueSchema),
    FieldOf<&CastleModeConfig::castles>("castles", &kCastleSchema),
    FieldOf<&CastleModeConfig::gold>("gold"),
    FieldOf<&CastleModeConfig::diamond>("diamond"),
    FieldOf<&CastleModeConfig::require>("require", &kRequireSchema),
    FieldOf<&CastleModeConfig::countTime>("countTime"),
};
constexpr schema::Schema kLevelSchema{"level", kLevelFields};

// Only logs. The caller must already hold the default record that the message announces.
void ReportUnreadableLevel(std::string_view path, std::string_view message) {
  Log::Error(Concat("=======NOTE FOR DESIGNER=======CastleLevel: ", path, " is read as an empty level: ", message));
}

// The limits are checked only after a clean read, so the reader's own message is never
// overwritten. Either fault discards the whole record: a level whose castle 2 has 13 floors comes
// back with no castles at all, not with the first two.
CastleModeConfig ReadLevel(std::string_view text, std::optional<std::string>& error) {
  CastleModeConfig level = schema::Read<CastleModeConfig>(text, kLevelSchema, error);
  if (!error) error = FindFormatLimitFault(level);
  if (error) level = CastleModeConfig{};
  return level;
}

// Numbers start at 0 without padding, so a count of 3 gives the prefix followed by 0, 1 and 2. The
// count must not be negative, since it is cast to an unsigned size.
std::vector<std::string> NumberedAssets(std::string_view prefix, int count) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) names.push_back(Concat(prefix, i));
  return names;
}

}  // namespace

// Looks from the entrance inwards and stops at the first occupied slot. With slot1 empty and slot2
// filled it gives 2, so nObject() gives 2 whether or not slot3 is filled.
int FloorConfig::frontSlot() const {
  for (int i = 0; i < nSlots; ++i) {
    if (!Slot(i).isEmpty()) return i + 1;
  }
  return nSlots + 1;
}

bool CastleLevel::IsLevelChallenge(int level) const {
  if (level < 0 || level >= count()) return false;
  const std::string& type = levels[static_cast<std::size_t>(level)].levelType;
  return type == GameConstant::LEVEL_TYPE_SUPERHARD || type == GameConstant::LEVEL_TYPE_BOSS;
}

// Reports the first fault only, the castle count before any floor count. Exactly 10 castles of 12
// floors pass; castles are numbered from 0 in the message.
std::optional<std::string> FindFormatLimitFault(const CastleModeConfig& level) {
  if (level.nCastles() > kMaxCastlesPerLevel)
    return Concat("the level has ", level.nCastles(), " castles; a level holds at most ", kMaxCastlesPerLevel);
  for (int c = 0; c < level.nCastles(); ++c) {
    const int floors = level.castles[static_cast<std::size_t>(c)].nFloors();
    if (floors > kMaxFloorsPerCastle)
      return Concat("castle ", c, " has ", floors, " floors; a castle holds at most ", kMaxFloorsPerCastle);
  }
  return std::nullopt;
}

CastleModeConfig ParseLevel(std::string_view text, std::string_view path) {
  std::optional<std::string> error;
  CastleModeConfig level = ReadLevel(text, error);
  if (error) ReportUnreadableLevel(path, *error);
  return level;
}

CastleModeConfig ParseLevel(std::string_view text, std::optional<std::string>& error) { return ReadLevel(text, error); }

// Both branches of the loop append exactly one entry, which keeps entry i matched to names[i].
CastleLevel CastleLevel::Load(const Assets& assets, std::span<const std::string> names) {
  CastleLevel catalogue;
  catalogue.levels.reserve(names.size());
  for (const std::string& name : names) {
    const std::optional<std::string> text = assets.LoadText(name);
    if (!text) {
      Log::Error(Concat("=======NOTE FOR DESIGNER=======CastleLevel: level file ", name,
                        " is missing and is played as an empty level"));
      catalogue.levels.emplace_back();
      continue;
    }
    // Declared inside the loop so that one file's fault cannot be reported against the next file.
    std::optional<std::string> error;
    catalogue.levels.push_back(ReadLevel(*text, error));
    if (error) {
      // Resolving again costs a file lookup, so only a faulty file pays for its full path.
      const std::optional<std::filesystem::path> path = assets.Resolve(name);
      // The asset name takes the place of the path when the lookup finds none.
      ReportUnreadableLevel(path ? path->string() : name, *error);
    }
  }
  return catalogue;
}

std::vector<std::string> TowerLevelAssets() { return NumberedAssets("level-config/level-", kTowerLevelCount); }

std::vector<std::string> HalloweenLevelAssets() {
  return NumberedAssets("halloween-config/level-", kHalloweenLevelCount);
}

// The JSON library finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the records. They go straight to the schema and do not pass through ReadLevel's
// limit check.
void from_json(const nlohmann::json& j, PlayerInfo& record) { schema::FromValue(j, kPlayerSchema, &record); }
void from_json(const nlohmann::json& j, ItemRewardInfo& record) { schema::FromValue(j, kRewardSchema, &record); }
void from_json(const nlohmann::json& j, RescueAlly& record) { schema::FromValue(j, kRescueSchema, &record); }
void from_json(const nlohmann::json& j, RequireCondition& record) { schema::FromValue(j, kRequireSchema, &record); }
void from_json(const nlohmann::json& j, SlotConfig& record) { schema::FromValue(j, kSlotSchema, &record); }
void from_json(const nlohmann::json& j, FloorConfig& record) { schema::FromValue(j, kFloorSchema, &record); }
void from_json(const nlohmann::json& j, CastleConfig& record) { schema::FromValue(j, kCastleSchema, &record); }
void from_json(const nlohmann::json& j, CastleModeConfig& record) { schema::FromValue(j, kLevelSchema, &record); }

}  // namespace kf
