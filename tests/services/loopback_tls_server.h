#pragma once
// An HTTPS server for one test, on 127.0.0.1 and an ephemeral port, in a thread of the test: a
// certificate made for the run (self-signed, for the address 127.0.0.1) and one fixed JSON
// answer to every request. Bounded like the plain server: a few connections, a few seconds.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

struct ssl_ctx_st;

namespace kf::test {

class LoopbackTlsServer {
 public:
  static constexpr int kMaxConnections = 4;

  /// `certificateFile` receives the server's certificate as PEM, for a client to trust.
  LoopbackTlsServer(std::string body, const std::filesystem::path& certificateFile);
  ~LoopbackTlsServer();
  LoopbackTlsServer(const LoopbackTlsServer&) = delete;
  LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

  bool Listening() const { return listener_ >= 0 && context_ != nullptr; }
  /// "https://127.0.0.1:PORT" + path.
  std::string Url(std::string_view path) const;
  /// Requests answered after a completed handshake.
  int Answered() const { return answered_; }

 private:
  void Serve(std::stop_token stop);
  void Answer(int connection);

  struct ContextFree {
    void operator()(ssl_ctx_st* context) const;
  };
  std::string body_;
  std::unique_ptr<ssl_ctx_st, ContextFree> context_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> answered_{0};
  std::jthread thread_;
};

}  // namespace kf::test
