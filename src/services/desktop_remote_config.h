#pragma once
// The desktop's remote configuration: one JSON object of key -> value fetched from an address a
// designer publishes. An http(s) address is fetched with libcurl on a worker thread (TLS
// verified, a time-out, a size cap, redirects limited to a few and to http(s)); a file:// address
// or a plain path reads a local file, also off the main thread. The result waits for Poll, on
// the main thread. With no address a fetch completes at once with nothing fetched, so the
// registered defaults apply, as on a phone without network. Closing the game during a fetch
// stops it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "services/remote_config_service.h"

namespace kf {

struct RemoteConfigSettings {
  static constexpr std::string_view kEnvironmentVariable = "KEEPFALL_REMOTE_CONFIG";
  /// The key of the address in the data directory's settings file.
  static constexpr std::string_view kSettingKey = "remote-config";

  /// http(s) URL, file:// URL or a path; empty for none.
  std::string address;
  std::chrono::milliseconds timeout{5000};
  std::size_t maxBytes = 256 * 1024;
  long maxRedirects = 3;
  /// A PEM file of the certificate authorities to trust instead of the system's (a private
  /// server); empty for the system's.
  std::string certificateAuthorities;

  /// The address of `option` (--remote-config), else KEEPFALL_REMOTE_CONFIG, else the
  /// "remote-config" setting in `dataDirectory`.
  static std::string ResolveAddress(std::string_view option, const std::filesystem::path& dataDirectory);
};

class DesktopRemoteConfig final : public RemoteConfigService {
 public:
  explicit DesktopRemoteConfig(RemoteConfigSettings settings);
  ~DesktopRemoteConfig() override;
  DesktopRemoteConfig(const DesktopRemoteConfig&) = delete;
  DesktopRemoteConfig& operator=(const DesktopRemoteConfig&) = delete;

  /// A fetch while one runs is refused at once (Failure).
  void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchStatus)> done) override;
  void Poll() override;

  const RemoteConfigSettings& Settings() const { return settings_; }

 private:
  struct Download {
    std::optional<std::string> body;
    std::string error;  ///< why there is no body
  };
  static Download Get(const RemoteConfigSettings& settings, std::stop_token stop);
  static Download ReadLocalFile(const RemoteConfigSettings& settings);
  static Download GetOverHttp(const RemoteConfigSettings& settings, std::stop_token stop);

  RemoteConfigSettings settings_;
  std::function<void(FetchStatus)> done_;
  std::mutex mutex_;
  std::optional<Download> finished_;
  std::jthread worker_;
};

}  // namespace kf
