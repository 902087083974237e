/*
 * Gets the text at one address on a worker thread and hands the outcome over on the thread that
 * calls Poll. Fetch keeps the callback in done_ and starts the worker, which puts its result in
 * finished_ under mutex_; Poll takes it from there, passes a body to Receive and delivers the
 * status. While done_ holds a callback, a further Fetch is refused.
 */
#include "services/desktop_remote_config.h"

#include <curl/curl.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/log/log.h"
#include "services/desktop_settings.h"

namespace kf {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool IsHttp(std::string_view address) { return address.starts_with("http://") || address.starts_with("https://"); }

/// The address begins with a scheme ("ftp://..."); one without is a path.
bool HasScheme(std::string_view address) {
  const size_t colon = address.find("://");
  return colon != std::string_view::npos && colon > 0 &&
         address.substr(0, colon).find_first_of("/\\.") == std::string_view::npos;
}

/// "file:///a/b" and "file://localhost/a/b" name /a/b.
std::optional<std::filesystem::path> LocalPath(std::string_view address) {
  if (!address.starts_with(kFileScheme)) return HasScheme(address) ? std::nullopt : std::optional(std::filesystem::path(address));
  std::string_view rest = address.substr(kFileScheme.size());
  if (rest.starts_with("localhost/")) rest.remove_prefix(std::string_view("localhost").size());
  if (!rest.starts_with("/")) return std::nullopt;
  return std::filesystem::path(rest);
}

struct CurlCloser {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// What the two curl callbacks share during one transfer. It lives on the stack of GetOverHttp,
// which outlasts the perform call that uses it.
struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::stop_token stop;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Tested before appending, so the body never exceeds the cap, even when the server announces no
  // length. With a cap of 262144 and 262000 bytes held, a piece of 144 fits and one of 145 is
  // refused.
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// curl calls this repeatedly during a transfer, and a non-zero answer aborts it, so a stop request
// need not wait for the time-out.
int StopWhenAsked(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

void InitCurlOnce() {
  // A function-local static is initialized once, however many configurations are built.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)ready;
}

std::string SizeText(std::size_t bytes) { return Concat(bytes / 1024, " KiB"); }

/// The address without what may carry a credential: a user name and password, or a query.
std::string LoggableAddress(std::string_view address) {
  address = address.substr(0, address.find_first_of("?#"));
  const size_t authority = address.find("://");
  if (authority == std::string_view::npos) return std::string(address);
  const size_t hostStart = authority + 3;
  const size_t at = address.find('@', hostStart);
  if (at == std::string_view::npos || at > address.find('/', hostStart)) return std::string(address);
  return Concat(address.substr(0, hostStart), address.substr(at + 1));
}

}  // namespace

std::string RemoteConfigSettings::ResolveAddress(std::string_view option, const std::filesystem::path& dataDirectory) {
  if (!option.empty()) return std::string(option);
  // A variable that is set but empty counts as absent, and the settings file is asked next.
  if (const char* env = std::getenv(kEnvironmentVariable.data()); env && *env) return env;
  return ReadDesktopSetting(dataDirectory, kSettingKey).value_or("");
}

DesktopRemoteConfig::DesktopRemoteConfig(RemoteConfigSettings settings) : settings_(std::move(settings)) {
  // curl's global set-up is not thread-safe: it happens here, on the main thread.
  if (IsHttp(settings_.address)) InitCurlOnce();
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
  // The request comes before the join, which would otherwise wait for the whole transfer. The join
  // keeps the worker from using members that are being destroyed.
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void DesktopRemoteConfig::Fetch(std::chrono::seconds, std::function<void(FetchStatus)> done) {
  // Every fetch asks again: there is no cache to expire.
  if (done_) {
    Deliver([done = std::move(done)] {
      if (done) done(FetchStatus::Failure);
    });
    return;
  }
  if (settings_.address.empty()) {
    Deliver([done = std::move(done)] {
      if (done) done(FetchStatus::Failure);
    });
    return;
  }
  done_ = std::move(done);
  // A finished thread stays joinable until it is joined. Once Poll has taken its result, only the
  // thread's last steps are left to wait for.
  if (worker_.joinable()) worker_.join();
  worker_ = std::jthread([this](std::stop_token stop) {
    // The download runs without the lock, so Poll is not held up by it; settings_ is not changed
    // after construction and can be read here. The lock covers just the hand-over.
    Download download = Get(settings_, stop);
    std::lock_guard lock(mutex_);
    finished_ = std::move(download);
  });
}

void DesktopRemoteConfig::Poll() {
  std::optional<Download> download;
  {
    std::lock_guard lock(mutex_);
    // The swap takes the result and empties finished_ in one step, so a result is handled once,
    // and Receive runs with the lock released.
    download.swap(finished_);
  }
  if (download) {
    FetchStatus status = FetchStatus::Failure;
    if (download->body) {
      status = Receive(*download->body, LoggableAddress(settings_.address));
    } else {
      Log::Info(Concat("Remote tuning from ", LoggableAddress(settings_.address), " failed (", download->error,
                       "); the defaults stay"));
    }
    Deliver([done = std::move(done_), status] {
      if (done) done(status);
    });
    // A moved-from std::function has no specified state; clearing it is what lets the next Fetch
    // start.
    done_ = nullptr;
  }
  RemoteConfigService::Poll();
}

DesktopRemoteConfig::Download DesktopRemoteConfig::Get(const RemoteConfigSettings& settings, std::stop_token stop) {
  return IsHttp(settings.address) ? GetOverHttp(settings, std::move(stop)) : ReadLocalFile(settings);
}

DesktopRemoteConfig::Download DesktopRemoteConfig::ReadLocalFile(const RemoteConfigSettings& settings) {
  const std::optional<std::filesystem::path> path = LocalPath(settings.address);
  if (!path) return {std::nullopt, "only http, https and file addresses are read"};
  std::error_code error;
  // The error_code form reports a missing file as a message; an exception leaving the worker's
  // function would end the program.
  const auto size = std::filesystem::file_size(*path, error);
  if (error) return {std::nullopt, error.message()};
  if (size > settings.maxBytes) return {std::nullopt, Concat("larger than ", SizeText(settings.maxBytes))};
  std::ifstream in(*path, std::ios::binary);
  std::string body(size, '\0');
  // A file that shrank after it was measured gives a short read and counts as failed.
  if (!in.read(body.data(), std::streamsize(size))) return {std::nullopt, "cannot be read"};
  return {std::move(body), {}};
}

DesktopRemoteConfig::Download DesktopRemoteConfig::GetOverHttp(const RemoteConfigSettings& settings, std::stop_token stop) {
  std::unique_ptr<CURL, CurlCloser> curl(curl_easy_init());
  if (!curl) return {std::nullopt, "libcurl could not start"};
  Transfer transfer;
  transfer.maxBytes = settings.maxBytes;
  transfer.stop = std::move(stop);
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, settings.address.c_str());
  // Only http(s), also after a redirect, so a server cannot point the game at a local file.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, settings.maxRedirects);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.certificateAuthorities.empty())
    curl_easy_setopt(handle, CURLOPT_CAINFO, settings.certificateAuthorities.c_str());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(settings.timeout.count()));
  // Keeps curl from using signals for time-outs, which do not suit a worker thread.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Refuses early when the server announces a larger size; WriteBody holds the cap when it does
  // not.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings.maxBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  // curl calls the progress callback only when this is 0; without it a stop request would go
  // unnoticed.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, StopWhenAsked);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "Keepfall");

  const CURLcode result = curl_easy_perform(handle);
  // Tested first, because an abort by WriteBody otherwise shows up as a general write error.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
    return {std::nullopt, Concat("larger than ", SizeText(settings.maxBytes))};
  if (result != CURLE_OK) return {std::nullopt, *errorText ? errorText : curl_easy_strerror(result)};
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // curl counts a delivered 404 page as success, so the status is tested here and the page's body
  // is dropped.
  if (status < 200 || status >= 300) return {std::nullopt, Concat("the server answered ", status)};
  return {std::move(transfer.body), {}};
}

}  // namespace kf
