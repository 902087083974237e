/*
 * Holds three layers of values: registered defaults, the last fetched document and the active
 * document. A fetch fills only the second, and activation copies it to the active one, so reads do
 * not change in between. Reads look in the active document, then in the defaults, and pass the
 * result through a converter for the type asked for. Finished work is queued and run by the poll.
 */
#include "services/remote_config_service.h"

#include <cmath>
#include <limits>

#include "core/tuning_keys.h"
#include "engine/log/log.h"

namespace kf {
namespace {

using json = nlohmann::json;

std::optional<int64_t> IntegerOf(const json& value) {
  // Unsigned values are tested first because the library also counts them as integers;
  // 9223372036854775808, one above the signed maximum, must be refused before the cast.
  if (value.is_number_unsigned()) {
    const uint64_t whole = value.get<uint64_t>();
    if (whole > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return int64_t(whole);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) {
    // 10.0 is a whole number; 2^63 and beyond are not 64-bit ones.
    const double number = value.get<double>();
    // 10.5 fails the first test and infinity the second. The limit lies a little under 2^63, so
    // the cast stays within range.
    if (std::trunc(number) != number || !(std::fabs(number) < 9.2e18)) return std::nullopt;
    return int64_t(number);
  }
  if (value.is_string()) return ParseTuningInteger(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> NumberOf(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return ParseTuningNumber(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<bool> BoolOf(const json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Only the integers 0 and 1 count as a bool; 2 or 1.0 gives nothing.
  if (value.is_number_integer() && (value == 0 || value == 1)) return value == 1;
  if (value.is_string()) return ParseTuningBool(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> TextOf(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Numbers and bools become their JSON spelling, so 15 reads as "15" and true as "true".
  if (value.is_number() || value.is_boolean()) return value.dump();
  return std::nullopt;
}

}  // namespace

void RemoteConfigService::SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults) {
  // The new table replaces the old one whole, and the later entry wins when a key appears twice.
  defaults_.clear();
  for (const auto& [key, value] : defaults) defaults_[key] = value;
}

void RemoteConfigService::Activate(std::function<void(bool)> done) {
  // The comparison must come before the copy, or it would find no difference. Activating again
  // without a new fetch reports false.
  const bool changed = fetchedSinceActivation_ && fetched_ != active_;
  if (fetchedSinceActivation_) active_ = fetched_;
  fetchedSinceActivation_ = false;
  Deliver([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

std::optional<int64_t> RemoteConfigService::GetInteger(std::string_view key) const {
  return Read<int64_t>(key, "an integer", IntegerOf);
}

std::optional<double> RemoteConfigService::GetNumber(std::string_view key) const {
  return Read<double>(key, "a number", NumberOf);
}

std::optional<bool> RemoteConfigService::GetBool(std::string_view key) const { return Read<bool>(key, "true or false", BoolOf); }

std::optional<std::string> RemoteConfigService::GetText(std::string_view key) const {
  return Read<std::string>(key, "a text", TextOf);
}

void RemoteConfigService::Poll() {
  // A continuation may queue the next step: that one waits for the next Poll.
  std::vector<std::function<void()>> ready = std::move(pending_);
  // A moved-from vector has no guaranteed content, so it is emptied before continuations add to
  // it.
  pending_.clear();
  for (std::function<void()>& continuation : ready) continuation();
}

void RemoteConfigService::Deliver(std::function<void()> continuation) { pending_.push_back(std::move(continuation)); }

FetchStatus RemoteConfigService::Receive(std::string_view body, std::string_view source) {
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches.
  json document = json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Log::Error(Concat("=======NOTE FOR DESIGNER=======Remote tuning: ", source,
                      " is not a JSON object of key -> value; the defaults stay"));
    return FetchStatus::Failure;
  }
  fetched_ = std::move(document);
  fetchedSinceActivation_ = true;
  return FetchStatus::Success;
}

// The pointer leads into the stored documents, so it must not be kept across an activation or a
// change of defaults.
const json* RemoteConfigService::Current(std::string_view key) const {
  if (const auto found = active_.find(key); found != active_.end()) return &*found;
  if (const auto found = defaults_.find(key); found != defaults_.end()) return &found->second;
  return nullptr;
}

template <class Value>
std::optional<Value> RemoteConfigService::Read(std::string_view key, std::string_view typeName,
                                               std::optional<Value> (*convert)(const json&)) const {
  const json* value = Current(key);
  if (!value) return std::nullopt;
  if (std::optional<Value> converted = convert(*value)) return converted;
  const auto fallback = defaults_.find(key);
  // If the value that failed was the default itself, or there is none, nothing is left to try.
  if (fallback == defaults_.end() || value == &fallback->second) return std::nullopt;
  Log::Error(Concat("=======NOTE FOR DESIGNER=======Remote tuning: ", key, " = ", value->dump(), " is not ", typeName,
                    "; its default stays"));
  // A published 2.5 for an integer key with the default "5" is logged, and the default's text is
  // converted instead. That conversion may fail too, leaving the result empty.
  return convert(fallback->second);
}

}  // namespace kf
