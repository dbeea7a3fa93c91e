/*
 * Runs coroutines in step with the frame loop. Starting one hands its coroutine frame to a shared
 * RoutineState, which the promise points back to, and runs it up to its first wait; the awaitable
 * there writes into the state what the routine waits for. Each phase method passes over the listed
 * states, resumes those whose wait is over and drops the finished ones. Ending or stopping a
 * routine leads to Finish, which destroys its frame, stops its child and wakes a parent still
 * waiting for it.
 */
#include "engine/core/Routines.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// Rethrows the current exception to learn its type. The coroutine then goes to its final suspend
// point, so a routine that threw counts as ended and a waiting parent goes on.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Error("[Routine] Unhandled exception: {0}", e.what());
  } catch (...) {
    log::Error("[Routine] Unhandled exception");
  }
}

bool Routine::await_suspend(Handle parent) {
  auto& routines = Runtime::Get().GetRoutines();
  auto parentState = parent.promise().state;
  if (parentState->finished) {  // stopped while running: suspend so it can be destroyed
    Release().destroy();
    return true;
  }
  auto child = routines.StartChild(parentState, Release());
  return child && !child->finished ? true : parentState->finished;
}

bool RoutineHandle::IsRunning() const {
  auto s = _state.lock();
  return s && !s->finished;
}

void RoutineHandle::Stop() const {
  if (auto s = _state.lock()) Runtime::Get().GetRoutines().Stop(s);
}

// Makes no parent link: stopping the waiter leaves the awaited routine running, and AfterUpdate
// has to poll for its end.
void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  RoutineState& s = Routines::StateOf(waiter);
  s.wait = RoutineWait::Other;
  s.awaited = _state;
}

RoutineState& Routines::StateOf(Routine::Handle h) { return *h.promise().state; }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = Routines::StateOf(h);
  s.wait = RoutineWait::GameTime;
  s.until = Time::Now() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineState& s = Routines::StateOf(h);
  s.wait = RoutineWait::RealTime;
  s.until = Time::UnscaledNow() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { Routines::StateOf(h).wait = RoutineWait::NextFrame; }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  Routines::StateOf(h).wait = RoutineWait::FixedUpdate;
}
void EndOfFrame::await_suspend(Routine::Handle h) const { Routines::StateOf(h).wait = RoutineWait::EndOfFrame; }
void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineState& s = Routines::StateOf(h);
  s.wait = RoutineWait::Predicate;
  s.predicate = predicate;
}

Routines::~Routines() { Clear(); }

// Takes over the coroutine frame. The promise needs its state before the first resume, since
// awaitables reach it through there. The routine may already have ended when the handle is
// returned.
RoutineHandle Routines::Start(Component* host, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  handle.promise().state = state;
  if (host) {
    state->host = host;
    // Tells a routine whose host is gone, which must stop, from one that never had a host.
    state->hosted = true;
  }
  _all.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

std::shared_ptr<RoutineState> Routines::StartChild(const std::shared_ptr<RoutineState>& parent, Routine::Handle child) {
  if (!child) return {};
  auto state = std::make_shared<RoutineState>();
  state->handle = child;
  child.promise().state = state;
  state->host = parent->host;
  state->hosted = parent->hosted;
  state->parent = parent;
  parent->child = state;
  parent->wait = RoutineWait::Other;
  parent->awaited = state;
  _all.push_back(state);
  Resume(state);
  return state;
}

void Routines::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  state->wait = RoutineWait::None;
  // While this is set, Stop only marks the state, because a coroutine must not be destroyed while
  // it executes.
  state->running = true;
  state->handle.resume();
  state->running = false;
  state->frame = Time::FrameCount();
  if (state->finished) {  // stopped from inside its own body
    Finish(state);
    return;
  }
  if (state->handle.done()) Finish(state);
}

void Routines::Finish(const std::shared_ptr<RoutineState>& state) {
  // Set before the frame is destroyed: destructors of its locals run then, and a Stop from one of
  // them returns at once.
  state->finished = true;
  if (state->handle) {
    state->handle.destroy();
    state->handle = {};
  }
  if (auto child = std::exchange(state->child, {})) Stop(child);
  auto parent = state->parent.lock();
  // A parent that has moved on to another wait is left alone. Otherwise it goes on at once, in the
  // same phase in which the child ended.
  if (parent && !parent->finished && parent->wait == RoutineWait::Other && parent->awaited.lock() == state) {
    parent->child.reset();
    Resume(parent);
  }
}

void Routines::Stop(const std::shared_ptr<RoutineState>& state) {
  if (state->finished) return;
  state->parent.reset();  // a stopped child does not wake its parent
  if (state->running) {
    state->finished = true;  // destroyed once it suspends
    return;
  }
  Finish(state);
}

void Routines::StopAllOf(const Component* host) {
  // Works on a copy, since destroying a frame runs destructors that may start routines and grow
  // _all.
  auto all = _all;
  for (auto& s : all)
    if (s->hosted && s->host.Get() == host) Stop(s);
}

std::size_t Routines::Count() const {
  return static_cast<std::size_t>(std::count_if(_all.begin(), _all.end(), [](auto& s) { return !s->finished; }));
}

bool Routines::HostGone(const RoutineState& state) const {
  if (!state.hosted) return false;
  Component* host = state.host.Get();
  return !host || host->IsDestroying() || !host->GetGameObject()->IsActiveInHierarchy();
}

template <class Ready>
void Routines::Pass(Ready ready) {
  const std::size_t count = _all.size();  // routines started now wait for the next pass
  for (std::size_t i = 0; i < count; ++i) {
    // Fetched by index and held by value: a resumed routine may start others and make _all
    // reallocate.
    auto state = _all[i];
    if (state->finished || state->running) continue;
    if (HostGone(*state)) {
      Stop(state);
      continue;
    }
    if (ready(*state)) Resume(state);
  }
  std::erase_if(_all, [](auto& s) { return s->finished; });
}

void Routines::AfterUpdate() {
  const std::uint64_t frame = Time::FrameCount();
  Pass([&](RoutineState& s) {
    switch (s.wait) {
      case RoutineWait::NextFrame: return s.frame < frame;
      // A 0.5 s wait begun at 10.0 is over in the first later frame whose time reaches 10.5. The
      // frame check makes even a zero wait last until the next frame.
      case RoutineWait::GameTime: return Time::Now() >= s.until && s.frame < frame;
      case RoutineWait::RealTime: return Time::UnscaledNow() >= s.until && s.frame < frame;
      case RoutineWait::Predicate: return s.predicate();
      case RoutineWait::Other: {
        auto awaited = s.awaited.lock();
        return !awaited || awaited->finished;
      }
      default: return false;
    }
  });
}

void Routines::AfterFixedStep() {
  // A routine that waits again after each resume runs once per step, so several times in a frame
  // with several steps and not at all in one without.
  Pass([](RoutineState& s) { return s.wait == RoutineWait::FixedUpdate; });
}

void Routines::AtEndOfFrame() {
  Pass([](RoutineState& s) { return s.wait == RoutineWait::EndOfFrame; });
}

// Bypasses Finish so that no parent is woken. Children are listed in _all themselves and are freed
// on their own turn.
void Routines::Clear() {
  auto all = std::move(_all);
  _all.clear();
  for (auto& s : all) {
    s->parent.reset();
    s->child.reset();
    if (s->handle) {
      s->handle.destroy();
      s->handle = {};
    }
    s->finished = true;
  }
}

}  // namespace engine
