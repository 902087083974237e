#pragma once
// Typed multicast events. Handlers run at once, in subscription order. A handler added during a
// dispatch first runs on the next dispatch; a handler removed during a dispatch is skipped at
// once. Subscribe returns a Connection that unsubscribes when it goes out of scope, so a
// destroyed listener is never called.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kf {

namespace detail {
/// The part of an event a Connection can reach after the event itself is gone.
class EventCore {
 public:
  virtual ~EventCore() = default;
  virtual void Remove(uint64_t id) = 0;
  virtual bool Contains(uint64_t id) const = 0;
};
}  // namespace detail

/// Owns one subscription; disconnects on destruction. Copying a Connection yields an empty one,
/// so components holding connections can still be cloned: subscriptions are never duplicated.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
  ~Connection() { Disconnect(); }
  Connection(const Connection&) {}
  Connection& operator=(const Connection& other) {
    if (this != &other) Disconnect();
    return *this;
  }
  Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }

  void Disconnect() {
    if (auto core = core_.lock()) core->Remove(id_);
    core_.reset();
    id_ = 0;
  }
  bool Connected() const {
    const auto core = core_.lock();
    return core && id_ != 0 && core->Contains(id_);
  }

 private:
  std::weak_ptr<detail::EventCore> core_;
  uint64_t id_ = 0;
};

/// Holds many connections for one listener; all are cut when it is destroyed or cleared.
class ConnectionSet {
 public:
  void Add(Connection connection) { connections_.push_back(std::move(connection)); }
  void Clear() { connections_.clear(); }
  ConnectionSet& operator+=(Connection connection) { Add(std::move(connection)); return *this; }

 private:
  std::vector<Connection> connections_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// The handler runs until the returned connection is dropped or disconnected.
  [[nodiscard]] Connection Subscribe(Handler handler) {
    const uint64_t id = core_->Add(std::move(handler));
    return Connection(core_, id);
  }

  /// Calls every handler subscribed before this call began, in subscription order.
  void Invoke(Args... args) const {
    // Held for the dispatch: a handler may destroy the event's owner.
    const std::shared_ptr<Core> core = core_;
    core->Invoke(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  /// Removes every handler (their connections become empty).
  void Clear() { core_->Clear(); }
  size_t HandlerCount() const { return core_->Count(); }

 private:
  class Core final : public detail::EventCore {
   public:
    uint64_t Add(Handler handler) {
      const uint64_t id = ++lastId_;
      entries_.push_back({id, std::move(handler)});
      return id;
    }
    void Remove(uint64_t id) override {
      for (Entry& entry : entries_) {
        if (entry.id == id) {
          entry.id = 0;
          needsCompaction_ = true;
        }
      }
      Compact();
    }
    bool Contains(uint64_t id) const override {
      for (const Entry& entry : entries_)
        if (entry.id == id) return true;
      return false;
    }
    void Clear() {
      for (Entry& entry : entries_) entry.id = 0;
      needsCompaction_ = true;
      Compact();
    }
    size_t Count() const {
      size_t n = 0;
      for (const Entry& entry : entries_) n += entry.id != 0;
      return n;
    }
    void Invoke(Args... args) {
      ++depth_;
      const size_t count = entries_.size();
      for (size_t i = 0; i < count; ++i) {
        if (entries_[i].id == 0) continue;
        // Copy so a handler may remove itself (or clear the event) while it runs.
        Handler handler = entries_[i].handler;
        handler(args...);
      }
      --depth_;
      Compact();
    }

   private:
    struct Entry {
      uint64_t id;
      Handler handler;
    };
    void Compact() {
      if (depth_ > 0 || !needsCompaction_) return;
      std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
      needsCompaction_ = false;
    }

    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
    int depth_ = 0;
    bool needsCompaction_ = false;
  };

  std::shared_ptr<Core> core_;
};

}  // namespace kf
