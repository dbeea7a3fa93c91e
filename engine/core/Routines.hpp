#pragma once
// The scheduler behind routines; the runtime owns one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Component;

enum class RoutineWait { None, NextFrame, GameTime, RealTime, FixedUpdate, EndOfFrame, Predicate, Other };

struct RoutineState {
  Routine::Handle handle;
  Ref<Component> host;
  bool hosted = false;
  RoutineWait wait = RoutineWait::None;
  double until = 0;
  std::uint64_t frame = 0;  // frame in which it last suspended
  std::function<bool()> predicate;
  std::weak_ptr<RoutineState> awaited;  // RoutineWait::Other
  std::weak_ptr<RoutineState> parent;   // resumed when this one ends
  std::shared_ptr<RoutineState> child;  // stopped with this one
  bool running = false;
  bool finished = false;
};

class Routines {
 public:
  ~Routines();
  RoutineHandle Start(Component* host, Routine routine);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopAllOf(const Component* host);
  std::size_t Count() const;

  // Phases of the frame loop.
  void AfterUpdate();
  void AfterFixedStep();
  void AtEndOfFrame();
  void Clear();

  // For awaitables: the routine now executing.
  static RoutineState& StateOf(Routine::Handle h);
  std::shared_ptr<RoutineState> StartChild(const std::shared_ptr<RoutineState>& parent, Routine::Handle child);

 private:
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Finish(const std::shared_ptr<RoutineState>& state);
  bool HostGone(const RoutineState& state) const;
  template <class Ready>
  void Pass(Ready ready);
  std::vector<std::shared_ptr<RoutineState>> _all;
};

}  // namespace engine
