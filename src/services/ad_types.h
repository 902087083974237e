#pragma once
// The words the advert code shares: the kinds of advert, the screens a banner belongs to, the
// data a caller passes with a placement, and what the outside services report back (errors,
// rewards, impressions).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "tower/data/skin_config.h"

namespace kf {

enum class AdsType : int32_t { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3 };

enum class ScreenType : int32_t { Home = 0, Game = 1 };

/// The height of the banner strip along the bottom of the canvas, on every screen: no screen lays
/// a button in it.
inline constexpr float kBannerStripHeight = 168.0f;

/// What a caller passes with a placement: nothing, a level or an amount, a skin id, a skin item,
/// or named numbers ("point" and "sword", "type", "bought" and "gold").
using AdData = std::variant<std::monostate, int32_t, std::string, SkinInfo, std::map<std::string, int32_t>>;

/// The number carried, if the data is one.
std::optional<int32_t> AdDataInt(const AdData& data);
/// The text carried, if the data is one.
const std::string* AdDataString(const AdData& data);
const SkinInfo* AdDataSkin(const AdData& data);
/// The named number `key`, if the data is a map holding it.
std::optional<int32_t> AdDataField(const AdData& data, const std::string& key);

/// A failure reported by an outside service: its own code and description.
struct AdError {
  int code = 0;
  std::string description;
};

/// The reward a rewarded video reports, as the mediation service names it.
struct AdReward {
  std::string name;
  int amount = 0;
};

/// One paid advert impression as the mediation service reports it.
struct ImpressionData {
  std::string adNetwork;  ///< Empty when the service could not tell which network served it.
  std::string adUnit;
  std::string instanceName;
  std::string placement;
  std::string country;
  double revenue = 0.0;  ///< US dollars.
  std::string encryptedCpm;
};

}  // namespace kf
