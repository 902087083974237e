/*
 * Answers HTTP requests one at a time on a background thread. The constructor opens the listener
 * and starts Serve, which accepts a connection and passes it to Answer; that reads the request
 * head, asks the handler and writes the reply. WaitFor polls in short slices, so a stop request or
 * a deadline is noticed while waiting. The handler runs on the server's thread, so state it shares
 * with the test needs synchronising.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace kf::test {
namespace {

constexpr int kPollMilliseconds = 20;

bool SendAll(int socket, std::string_view data, std::stop_token stop, std::chrono::steady_clock::time_point until) {
  while (!data.empty()) {
    if (!WaitFor(socket, POLLOUT, stop, until)) return false;
    // Without MSG_NOSIGNAL, writing to a client that has gone could raise SIGPIPE and end the test
    // process. A send may take only part of the data, so the rest goes round again.
    const ssize_t sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;  // the client has gone (it stopped reading a body too large)
    data.remove_prefix(size_t(sent));
  }
  return true;
}

std::string_view StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
  }
  return "Status";
}

}  // namespace

int OpenLoopbackListener(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

bool WaitFor(int socket, short events, std::stop_token stop, std::chrono::steady_clock::time_point until) {
  while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
    pollfd entry{socket, events, 0};
    const int ready = ::poll(&entry, 1, kPollMilliseconds);
    // A hang-up or error also counts as ready, so the caller's next recv or send meets it.
    if (ready > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    if (ready < 0) return false;
  }
  return false;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = OpenLoopbackListener(port_);
  // Started last, once the port is known. Without a listener there is no thread and Listening is
  // false.
  if (listener_ >= 0) thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  thread_.request_stop();
  // The thread must be finished before the listener is closed, since Serve still polls it.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LoopbackHttpServer::Serve(std::stop_token stop) {
  const auto until = std::chrono::steady_clock::now() + kLifetime;
  while (requests_ < kMaxRequests && WaitFor(listener_, POLLIN, stop, until)) {
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    // Counted before the answer, so a client that has its reply finds its request included.
    ++requests_;
    Answer(connection, stop);
    ::close(connection);
  }
}

void LoopbackHttpServer::Answer(int connection, std::stop_token stop) {
  // Each connection gets its own full lifetime: one accepted after 19 seconds may last until 39.
  const auto until = std::chrono::steady_clock::now() + kLifetime;
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    if (!WaitFor(connection, POLLIN, stop, until)) return;
    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, size_t(got));
  }
  // For "GET /a HTTP/1.1" the path starts at 4 and the next space is at 6, which leaves "/a".
  const size_t pathStart = request.find(' ') + 1;
  const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  const Reply reply = handler_(path);
  if (reply.hang) {
    // Whatever the client still sends is read and dropped until it closes, the server stops or
    // time runs out.
    while (WaitFor(connection, POLLIN, stop, until)) {
      if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;  // the client gave up
    }
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(StatusText(reply.status)) + "\r\n";
  // The close that follows each answer marks the end of a body sent without a length.
  head += "Content-Type: application/json\r\nConnection: close\r\n";
  if (!reply.location.empty()) head += "Location: " + reply.location + "\r\n";
  // No length for a repeated body: the client learns its size only while reading it.
  if (reply.repeatBody == 1) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
  head += "\r\n";
  if (!SendAll(connection, head, stop, until)) return;
  for (size_t i = 0; i < reply.repeatBody; ++i)
    if (!SendAll(connection, reply.body, stop, until)) return;
}

}  // namespace kf::test
