#pragma once
// The frame loop and the loaded scenes. One runtime per process; tests reset it.
//
// A frame: Update → routines → fixed steps of 0.02 s scaled time (FixedUpdate,
// SceneSystem::FixedStep, AfterFixedStep, WaitForFixedUpdate routines) →
// LateUpdate, SceneSystem::LateFrame → end-of-frame routines → Render (not
// headless) → deferred destroys → a pending scene swap → FrameEnded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Routines.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// Progress of a scene load started with LoadSceneAsync.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
};

// The run's clocks and frame count: a replay starts its drive on the recorded ones,
// so every timer and every fixed step falls where it fell when it was recorded.
struct ClockState {
  double time = 0, unscaledTime = 0, fixedTime = 0, fixedAccumulator = 0;
  float deltaTime = 0, unscaledDeltaTime = 0;  // of the frame running
  std::uint64_t frameCount = 0;
};

class Runtime {
 public:
  static Runtime& Get();
  // Destroys every scene and routine and starts over (tests).
  static void Reset();

  ClockState Clock() const;
  void SetClock(const ClockState& clock);

  bool Headless() const { return _headless; }
  void SetHeadless(bool headless) { _headless = headless; }
  // Frames that run without being drawn, in a window (a replay skipping ahead); all else runs as ever.
  void SetDrawing(bool drawing) { _drawing = drawing; }

  Scene& ActiveScene() { return *_active; }
  // Objects moved here with DontDestroyOnLoad survive scene loads.
  Scene& PersistentScene() { return *_persistent; }
  Routines& GetRoutines() { return _routines; }

  // A scene is built by its registered builder, else from content/scenes/<name>.json.
  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
  bool SceneExists(const std::string& name) const;
  // Every scene that can be loaded, sorted: the registered ones and the files in content/scenes.
  std::vector<std::string> SceneNames() const;
  // Replaces the active scene at the end of this frame.
  bool LoadScene(const std::string& name);
  // Replaces it over the next frames, reporting progress.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  bool IsLoadingScene() const { return !_pendingScene.empty(); }

  // One frame lasting `realSeconds` of real time.
  void Frame(double realSeconds);

  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  void ScheduleDestroy(Object* object);

  // While suspended, new components wait for GameObject::ActivateLoadedTree
  // (templates load their fields first).
  bool ActivationSuspended() const { return _activationSuspended > 0; }
  void SuspendActivation() { ++_activationSuspended; }
  void ResumeActivation() { --_activationSuspended; }

  // The per-frame hook lists: every attached component until its class turns
  // out to lack a hook. Components must leave before they are freed.
  void AddFrameHooks(Component& component);
  void DropDeadFromFrameHooks();
  // Who may run changed: an object's activity in the hierarchy, a component's
  // enabled, awake or destroyed state, or the scene an object lives in.
  void FrameHooksStale() { ++_hookGeneration; }

  Event<Scene&> SceneLoaded;
  Event<> FrameEnded;

 private:
  Runtime();
  // One per-frame hook: every component that may have it, in attach order, and
  // of those the ones that can run now, per scene (surviving, then active).
  struct HookList {
    unsigned char hook;
    std::vector<Component*> all;
    std::vector<Component*> runnable[2];
    std::uint64_t builtAt = ~std::uint64_t{0};
  };
  // Calls `fn` on the live, enabled, active components of the list whose class
  // has the hook, in attach order, those of the surviving scene first.
  template <class Fn>
  void ForEachHooked(HookList& list, Fn fn);
  void RefreshRunnable(HookList& list);
  void PruneFrameHooks();
  void RunFixedStep();
  void DestroyPending();
  void SwapScene();
  bool BuildScene(Scene& scene);

  int _activationSuspended = 0;
  bool _headless = false;
  bool _drawing = true;
  bool _quitRequested = false;
  double _fixedAccumulator = 0;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  Routines _routines;
  std::vector<std::weak_ptr<Object>> _pendingDestroy;
  std::string _pendingScene;
  std::shared_ptr<SceneLoadOperation> _pendingOperation;
  int _asyncFramesLeft = 0;
  std::unordered_map<std::string, SceneBuilder> _builders;
  HookList _updateHooks{Component::kUpdateHook}, _fixedUpdateHooks{Component::kFixedUpdateHook},
      _lateUpdateHooks{Component::kLateUpdateHook};
  std::uint64_t _nextAttachOrder = 0;
  std::uint64_t _hookGeneration = 0;
  bool _frameHooksChanged = false;
};

}  // namespace engine
