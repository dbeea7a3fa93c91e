#pragma once
// Multicast events. Handlers may subscribe or unsubscribe (themselves or others)
// while the event is being raised; a handler removed during a raise is not called.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Unsubscribes on destruction; outliving the event is fine.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _cancel = std::exchange(other._cancel, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (_cancel) std::exchange(_cancel, {})();
  }
  explicit operator bool() const { return static_cast<bool>(_cancel); }

 private:
  std::function<void()> _cancel;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Manual form: keep the id and call Remove.
  Id Add(Handler handler) {
    Id id = _state->nextId++;
    _state->slots.push_back({id, std::move(handler)});
    return id;
  }
  void Remove(Id id) {
    for (auto& slot : _state->slots) {
      if (slot.id == id) slot.id = 0;
    }
    _state->dirty = true;
  }

  // RAII form: the handler lives as long as the returned token.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    Id id = Add(std::move(handler));
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) {
        for (auto& slot : state->slots) {
          if (slot.id == id) slot.id = 0;
        }
        state->dirty = true;
      }
    });
  }

  void Raise(Args... args) {
    auto state = _state;  // a handler may destroy the owner of this event
    state->depth++;
    const std::size_t count = state->slots.size();  // handlers added now wait for the next raise
    for (std::size_t i = 0; i < count; ++i) {
      if (state->slots[i].id == 0) continue;
      Handler handler = state->slots[i].handler;
      handler(args...);
    }
    if (--state->depth == 0 && state->dirty) {
      std::erase_if(state->slots, [](const Slot& s) { return s.id == 0; });
      state->dirty = false;
    }
  }
  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  void Clear() {
    for (auto& slot : _state->slots) slot.id = 0;
    _state->dirty = true;
  }
  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& slot : _state->slots) n += slot.id != 0;
    return n;
  }

 private:
  struct Slot {
    Id id;
    Handler handler;
  };
  struct State {
    std::vector<Slot> slots;
    Id nextId = 1;
    int depth = 0;
    bool dirty = false;
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine
