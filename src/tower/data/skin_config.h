#pragma once
// The hero skin catalogue as the skin file spells it: the shop's order and how each skin is
// obtained. Read like the level files: missing keys keep their defaults, and an unreadable file
// is reported in a designer note and read as an empty catalogue.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tower/data/level_config.h"

namespace kf {

class Assets;

struct SkinInfo {
  std::string skin = "90";   // skin id, a decimal number as text; "0" is the starting skin
  int gold = 0;              // price in gold when above 0
  int diamond = 0;           // price in diamonds when above 0
  bool ads = false;          // a rewarded video unlocks it
  bool spin = false;         // announced, not open yet
  bool dailyReward = false;  // announced, not open yet
  int rescue = 0;            // when above 0, won by reaching this tower level
  bool treasure = false;     // found in treasure chests

  /// At least one way of obtaining the skin is set (the shop takes the first, in field order).
  bool HasWayToObtain() const {
    return gold > 0 || diamond > 0 || ads || spin || dailyReward || rescue > 0 || treasure;
  }
};

struct SkinConfig {
  std::vector<SkinInfo> skins;  // shop order

  /// Reads the catalogue asset once; a missing or unreadable file gives an empty catalogue.
  static SkinConfig Load(const Assets& assets);
};

/// A skin won by progress: the tower level whose reaching unlocks it.
struct RescueSkinInfo {
  std::string skin;
  int levelUnlock = 0;

  static RescueSkinInfo From(const SkinInfo& info) { return {info.skin, info.rescue}; }
};

inline constexpr std::string_view kSkinConfigAsset = "skin-config/config-skins";
inline constexpr std::string_view kStartingSkin = "0";
/// The free skin worn on the first levels and offered after them.
inline constexpr std::string_view kSpecialFreeSkin = "20";
/// The hero figure's looks are "0" up to one below this.
inline constexpr int kSkinCount = 96;

/// The skin id names one of the hero figure's looks.
bool HasHeroLook(std::string_view skin);

/// Parses the catalogue text; `path` names it in the designer note written when it cannot be read.
SkinConfig ParseSkinConfig(std::string_view text, std::string_view path);
/// Quietly: on failure `error` holds the reader's message and the catalogue is empty.
SkinConfig ParseSkinConfig(std::string_view text, std::optional<std::string>& error);

void from_json(const nlohmann::json& j, SkinInfo& record);
void from_json(const nlohmann::json& j, SkinConfig& record);

template <JsonValue Json>
void to_json(Json& j, const SkinInfo& record) {
  j = Json::object();
  j["skin"] = record.skin;
  if (record.gold != 0) j["gold"] = record.gold;
  if (record.diamond != 0) j["diamond"] = record.diamond;
  if (record.ads) j["ads"] = true;
  if (record.spin) j["spin"] = true;
  if (record.dailyReward) j["dailyReward"] = true;
  if (record.rescue != 0) j["rescue"] = record.rescue;
  if (record.treasure) j["treasure"] = true;
}

template <JsonValue Json>
void to_json(Json& j, const SkinConfig& record) {
  j = Json{{"skins", record.skins}};
}

}  // namespace kf
