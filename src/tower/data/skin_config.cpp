/*
 * Keeps the skin catalogue's layout in two constant field tables, which both ways of reading
 * share: text goes through schema::Read, and parsed nlohmann values go through schema::FromValue.
 * Load fetches the asset's text and passes it to the parser that logs, while the other overload
 * hands the message back to its caller.
 */
#include "tower/data/skin_config.h"

#include <charconv>

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "tower/data/record_schema.h"

namespace kf {
namespace {

using schema::FieldOf;

constexpr schema::Field kSkinFields[] = {
    FieldOf<&SkinInfo::skin>("skin"),       FieldOf<&SkinInfo::gold>("gold"),
    FieldOf<&SkinInfo::diamond>("diamond"), FieldOf<&SkinInfo::ads>("ads"),
    FieldOf<&SkinInfo::spin>("spin"),       FieldOf<&SkinInfo::dailyReward>("dailyReward"),
    FieldOf<&SkinInfo::rescue>("rescue"),   FieldOf<&SkinInfo::treasure>("treasure")};
constexpr schema::Schema kSkinSchema{"skin", kSkinFields};

// Each element of "skins" is read by kSkinSchema, so that table has to be declared above this one.
constexpr schema::Field kCatalogueFields[] = {FieldOf<&SkinConfig::skins>("skins", &kSkinSchema)};
constexpr schema::Schema kCatalogueSchema{"skin catalogue", kCatalogueFields};

}  // namespace

// The whole text must be one decimal number below kSkinCount: "95" passes, "96" is out of range,
// and "12a" fails because from_chars stops before the end.
bool HasHeroLook(std::string_view skin) {
  int id = -1;
  const auto [end, fault] = std::from_chars(skin.data(), skin.data() + skin.size(), id);
  // "07" or "+7" would name no look of the figure.
  const bool canonical = !skin.empty() && (skin == "0" || skin.front() != '0');
  return fault == std::errc() && end == skin.data() + skin.size() && canonical && id >= 0 && id < kSkinCount;
}

SkinConfig ParseSkinConfig(std::string_view text, std::string_view path) {
  std::optional<std::string> error;
  SkinConfig config = schema::Read<SkinConfig>(text, kCatalogueSchema, error);
  if (error) {
    Log::Error(Concat("=======NOTE FOR DESIGNER=======SkinConfig: ", path, " is read as an empty catalogue: ", *error));
  }
  return config;
}

SkinConfig ParseSkinConfig(std::string_view text, std::optional<std::string>& error) {
  return schema::Read<SkinConfig>(text, kCatalogueSchema, error);
}

SkinConfig SkinConfig::Load(const Assets& assets) {
  const std::optional<std::string> text = assets.LoadText(kSkinConfigAsset);
  if (!text) {
    Log::Error(Concat("=======NOTE FOR DESIGNER=======SkinConfig: ", kSkinConfigAsset, " is missing"));
    return {};
  }
  // The resolved path serves the designer note alone; when there is none, the asset name takes its
  // place.
  const std::optional<std::filesystem::path> path = assets.Resolve(kSkinConfigAsset);
  return ParseSkinConfig(*text, path ? path->string() : std::string(kSkinConfigAsset));
}

void from_json(const nlohmann::json& j, SkinInfo& record) { schema::FromValue(j, kSkinSchema, &record); }
void from_json(const nlohmann::json& j, SkinConfig& record) { schema::FromValue(j, kCatalogueSchema, &record); }

}  // namespace kf
