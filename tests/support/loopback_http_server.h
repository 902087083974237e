#pragma once
// A small HTTP/1.1 server for one test, on 127.0.0.1 and an ephemeral port, in a thread of the
// test process. Each request is answered by the test's handler: a status and a body, a redirect,
// a body of many bytes, or no answer at all (the connection held open until the server stops).
// It serves a bounded number of requests and lives at most a few seconds, so a test that goes
// wrong cannot leave it running.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <stop_token>
#include <thread>

namespace kf::test {

/// A listening TCP socket on 127.0.0.1 and an ephemeral port (written to `port`); -1 when the
/// system refuses one.
int OpenLoopbackListener(int& port);
/// Waits until `socket` is ready for `events` (POLLIN, POLLOUT); false when `stop` is asked for,
/// `until` passes or the socket fails.
bool WaitFor(int socket, short events, std::stop_token stop, std::chrono::steady_clock::time_point until);

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body = {};
    std::string location = {};  ///< sent as Location (a redirect)
    std::size_t repeatBody = 1;   ///< the body sent this many times over
    bool hang = false;            ///< read the request, never answer
  };
  using Handler = std::function<Reply(const std::string& path)>;

  static constexpr int kMaxRequests = 16;
  static constexpr std::chrono::seconds kLifetime{20};

  explicit LoopbackHttpServer(Handler handler);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool Listening() const { return listener_ >= 0; }
  /// "http://127.0.0.1:PORT" + path.
  std::string Url(std::string_view path) const;
  int Requests() const { return requests_; }

 private:
  void Serve(std::stop_token stop);
  void Answer(int connection, std::stop_token stop);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::jthread thread_;
};

}  // namespace kf::test
