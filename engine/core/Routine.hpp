#pragma once
// Routines: C++20 coroutines advanced by the frame loop.
//   engine::Routine Blink() { for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5f}; } }
//   auto handle = component->StartRoutine(Blink());
// A routine runs at once up to its first wait, ends with its host component
// (destroyed or deactivated), and can be stopped by its handle.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // co_await on a routine runs it as a child; the parent goes on when it ends.
  bool await_ready() const noexcept { return !_handle; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }

  // co_await on a handle waits until that routine has ended.
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  friend class Routines;
  std::weak_ptr<RoutineState> _state;
};

// Game time: stops while the time scale is 0.
struct WaitForSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Real time: goes on while game time is stopped.
struct WaitForSecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame, after Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame, before it is drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes, checked once per frame after Update, once the predicate holds.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
