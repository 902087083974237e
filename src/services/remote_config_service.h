#pragma once
// The remote configuration service behind remote tuning: register in-app defaults, fetch the
// published values, activate them, and read a key as an integer, a number, a bool or a text.
// Providers differ only in how a fetch reaches its document (a JSON object of key -> value); the
// values side is shared here. A value that does not convert to the type asked for reads as the
// key's registered default, with a designer note naming the key. Continuations of fetch and
// activation never run inside the call: they wait for Poll, which the owner calls once a frame
// on the main thread, so they always run there.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace kf {

enum class FetchStatus { Success, Failure };

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  /// The value each key has when the service has none (texts, read by the same rules).
  void SetDefaults(const std::vector<std::pair<std::string, std::string>>& defaults);
  /// Asks for the published values; `cacheExpiry` 0 always asks the server. Whatever the
  /// outcome, `done` runs from a later Poll.
  virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchStatus)> done) = 0;
  /// The last fetched values become the current ones; `done(changed)` runs from a later Poll.
  void Activate(std::function<void(bool changed)> done);

  std::optional<int64_t> GetInteger(std::string_view key) const;
  std::optional<double> GetNumber(std::string_view key) const;
  std::optional<bool> GetBool(std::string_view key) const;
  std::optional<std::string> GetText(std::string_view key) const;

  /// Runs the continuations of finished work, in the order the work finished.
  virtual void Poll();

 protected:
  /// Queues `continuation` for the next Poll.
  void Deliver(std::function<void()> continuation);
  /// A fetched document's text from `source`: a JSON object becomes the fetched values;
  /// anything else is logged once and leaves them as they were.
  FetchStatus Receive(std::string_view body, std::string_view source);

 private:
  /// The current value of `key`: the active one, else the registered default.
  const nlohmann::json* Current(std::string_view key) const;
  template <class Value>
  std::optional<Value> Read(std::string_view key, std::string_view typeName,
                            std::optional<Value> (*convert)(const nlohmann::json&)) const;

  std::map<std::string, nlohmann::json, std::less<>> defaults_;
  nlohmann::json fetched_ = nlohmann::json::object();
  nlohmann::json active_ = nlohmann::json::object();
  bool fetchedSinceActivation_ = false;
  std::vector<std::function<void()>> pending_;
};

}  // namespace kf
