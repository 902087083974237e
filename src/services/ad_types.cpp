/*
 * Typed readers over the placement data variant: a kind that does not match gives an empty result
 * instead of an exception. The pointers returned point into the caller's variant and last until it
 * changes or dies.
 */
#include "services/ad_types.h"

namespace kf {

std::optional<int32_t> AdDataInt(const AdData& data) {
  if (const auto* number = std::get_if<int32_t>(&data)) return *number;
  return std::nullopt;
}

const std::string* AdDataString(const AdData& data) { return std::get_if<std::string>(&data); }

const SkinInfo* AdDataSkin(const AdData& data) { return std::get_if<SkinInfo>(&data); }

std::optional<int32_t> AdDataField(const AdData& data, const std::string& key) {
  const auto* fields = std::get_if<std::map<std::string, int32_t>>(&data);
  if (!fields) return std::nullopt;
  const auto found = fields->find(key);
  if (found == fields->end()) return std::nullopt;
  return found->second;
}

}  // namespace kf
