/*
 * Drives the game frame by frame and owns the two live scenes, one surviving loads and one
 * replaceable. Frame advances the clocks, walks the components' hooks, lets routines and scene
 * systems run in between, and only then carries out the destroys and scene loads requested
 * meanwhile, so objects stay valid while callbacks use them. The hook walks read cached lists of
 * runnable components; a generation counter, raised whenever who may run changes, tells when a
 * cache must be rebuilt. Those lists hold raw pointers, so dead components are pruned before they
 * are freed.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/core/Time.hpp"

namespace engine {
namespace {
std::unique_ptr<Runtime>& Instance() {
  static std::unique_ptr<Runtime> runtime;
  return runtime;
}
// Async loads take a few frames so loading screens get drawn.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = 0;
  _time = _unscaledTime = _fixedTime = 0;
  _timeScale = 1;
  _frameCount = 0;
  _inFixedStep = false;
}

Runtime::Runtime()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")), _active(std::make_unique<Scene>("Empty")) {}

Runtime& Runtime::Get() {
  auto& runtime = Instance();
  if (!runtime) runtime.reset(new Runtime());
  return *runtime;
}

// The scenes are emptied while Get still returns this runtime; after the pointer is reset, Get
// would build a new one. Routines are cleared a second time in case the teardown started more.
void Runtime::Reset() {
  auto& runtime = Instance();
  if (runtime) {
    runtime->_routines.Clear();
    runtime->_active->DestroyAll();
    runtime->_persistent->DestroyAll();
    runtime->_routines.Clear();
    runtime.reset();
  }
  Time::Reset();
}

void Runtime::RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
  _builders[name] = std::move(builder);
}

bool Runtime::SceneExists(const std::string& name) const {
  return _builders.count(name) || Resources::Exists(SceneFile::PathOf(name));
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : _builders) names.push_back(name);
  // With an error code, a missing scenes folder gives an empty range instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Resources::FullPath("scenes"), ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Sorting comes first because unique drops only neighbours; a scene with both a builder and a
  // file is then listed once.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Only queues the request, and a later one replaces it. An unknown name leaves an earlier request
// standing.
bool Runtime::LoadScene(const std::string& name) {
  if (!SceneExists(name)) {
    log::Error("[Runtime::LoadScene] Scene '{0}' not found", name);
    return false;
  }
  _pendingScene = name;
  _pendingOperation.reset();
  _asyncFramesLeft = 0;
  return true;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<SceneLoadOperation>();
  operation->sceneName = name;
  if (!LoadScene(name)) {
    operation->isDone = true;
    return operation;
  }
  // Set after LoadScene, which clears both fields. An operation for an unknown scene is returned
  // already done, with progress 0.
  _pendingOperation = operation;
  _asyncFramesLeft = kAsyncLoadFrames;
  return operation;
}

// Marks the object and everything below it now; DestroyPending does the rest. Null, dead and
// already marked objects are ignored, so repeated calls queue nothing twice. The parent is marked
// before its children, which therefore skip the change notice to it. Weak pointers let an object
// freed in the meantime drop out.
void Runtime::ScheduleDestroy(Object* object) {
  if (!object || object->_destroying || !object->_alive) return;
  object->_destroying = true;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Lookups skip it from now on: to its parent it is gone already.
    if (Transform* parent = go->GetTransform().Parent(); parent && !parent->GetGameObject()->IsDestroying())
      parent->Changed(TransformChange::Children);
    for (const auto& c : go->Components()) c->_destroying = true;
    for (Transform* child : go->GetTransform().Children()) ScheduleDestroy(child->GetGameObject());
  }
  _pendingDestroy.push_back(object->weak_from_this());
  FrameHooksStale();
}

void Runtime::AddFrameHooks(Component& component) {
  // Not runnable before it wakes, and waking marks the lists stale.
  component._attachOrder = _nextAttachOrder++;
  // Attach orders only grow, so appending keeps each list sorted, which the search in
  // ForEachHooked relies on.
  for (HookList* list : {&_updateHooks, &_fixedUpdateHooks, &_lateUpdateHooks}) list->all.push_back(&component);
}

// Reads every listed component, dead ones included, so it must run before their memory is freed.
void Runtime::PruneFrameHooks() {
  // Walks read only the runnable lists, which are rebuilt before their next use.
  for (HookList* list : {&_updateHooks, &_fixedUpdateHooks, &_lateUpdateHooks})
    std::erase_if(list->all, [hook = list->hook](const Component* c) { return !c->_alive || !(c->_frameHooks & hook); });
  _frameHooksChanged = false;
  FrameHooksStale();
}

void Runtime::DropDeadFromFrameHooks() { PruneFrameHooks(); }

// Rebuilds the cache only if the generation has moved on. Filtering keeps attach order, and
// objects in neither scene are left out.
void Runtime::RefreshRunnable(HookList& list) {
  if (list.builtAt == _hookGeneration) return;
  for (auto& runnable : list.runnable) runnable.clear();
  for (Component* c : list.all) {
    const GameObject* object = c->_gameObject;
    if (!(c->_frameHooks & list.hook) || !c->_enabled || c->_destroying || !c->_awoken) continue;
    if (object->_destroying || !object->IsActiveInHierarchy()) continue;
    if (object->_scene == _persistent.get()) list.runnable[0].push_back(c);
    else if (object->_scene == _active.get()) list.runnable[1].push_back(c);
  }
  list.builtAt = _hookGeneration;
}

template <class Fn>
void Runtime::ForEachHooked(HookList& list, Fn fn) {
  for (auto& runnable : list.runnable) {
    // Components attached during the walk wait for the next one.
    const std::uint64_t attachedBefore = _nextAttachOrder;
    RefreshRunnable(list);
    for (std::size_t i = 0; i < runnable.size();) {
      Component* c = runnable[i];
      const std::uint64_t order = c->_attachOrder;
      if (order >= attachedBefore) break;
      if (c->_frameHooks & list.hook) {
        fn(*c);
        // A class found to lack the hook loses its bit during the call. The generation stays the
        // same, so this walk goes on and Frame prunes the lists later.
        if (!(c->_frameHooks & list.hook)) _frameHooksChanged = true;
      }
      if (list.builtAt == _hookGeneration) {
        ++i;
        continue;
      }
      // The callback changed who may run: go on after it, as the fresh list has it.
      RefreshRunnable(list);
      // Searching by attach order works even if the current component has left the list. With
      // orders 3, 5 and 8, if 5 disables itself the fresh list is 3, 8 and the walk goes on at
      // index 1, with 8; a plain increment would skip it.
      i = std::upper_bound(runnable.begin(), runnable.end(), order,
                           [](std::uint64_t o, const Component* other) { return o < other->_attachOrder; }) -
          runnable.begin();
    }
  }
}

void Runtime::RunFixedStep() {
  Time::_inFixedStep = true;
  ForEachHooked(_fixedUpdateHooks, [](Component& c) {
    // Start is called only in the Update walk, so a component that woke after it gets no fixed
    // step yet.
    if (c._started) c.FixedUpdate();
  });
  for (Scene* scene : {_persistent.get(), _active.get()}) {
    // Within a scene, all systems finish FixedStep before any gets AfterFixedStep.
    for (auto& entry : scene->_systems) entry.system->FixedStep(Time::FixedDeltaTime);
    for (auto& entry : scene->_systems) entry.system->AfterFixedStep();
  }
  Time::_inFixedStep = false;
  _routines.AfterFixedStep();
}

ClockState Runtime::Clock() const {
  return {Time::_time,      Time::_unscaledTime,      Time::_fixedTime, _fixedAccumulator,
          Time::_deltaTime, Time::_unscaledDeltaTime, Time::_frameCount};
}

void Runtime::SetClock(const ClockState& clock) {
  Time::_time = clock.time;
  Time::_unscaledTime = clock.unscaledTime;
  Time::_fixedTime = clock.fixedTime;
  _fixedAccumulator = clock.fixedAccumulator;
  Time::_deltaTime = clock.deltaTime;
  Time::_unscaledDeltaTime = clock.unscaledDeltaTime;
  Time::_frameCount = clock.frameCount;
}

void Runtime::Frame(double realSeconds) {
  ++Time::_frameCount;
  // Negative times count as zero, and a long stall is cut to the maximum, which limits how many
  // fixed steps must be caught up.
  const float unscaled = static_cast<float>(std::clamp(realSeconds, 0.0, double(Time::MaximumDeltaTime)));
  Time::_unscaledDeltaTime = unscaled;
  Time::_unscaledTime += unscaled;
  Time::_deltaTime = unscaled * Time::_timeScale;
  Time::_time += Time::_deltaTime;

  ForEachHooked(_updateHooks, [](Component& c) {
    if (!c._started) {
      // Set before the call so that Start runs once. Start may destroy or disable its own
      // component, which then gets no Update.
      c._started = true;
      c.Start();
      if (c._destroying || !c.IsActiveAndEnabled()) return;
    }
    c.Update();
  });
  _routines.AfterUpdate();

  _fixedAccumulator += Time::_deltaTime;
  // With 0.015 s left over and a delta of 0.03 s, two steps of 0.02 s run and 0.005 s stays for
  // the next frame.
  while (_fixedAccumulator >= Time::FixedDeltaTime) {
    _fixedAccumulator -= Time::FixedDeltaTime;
    Time::_fixedTime += Time::FixedDeltaTime;
    RunFixedStep();
  }

  ForEachHooked(_lateUpdateHooks, [](Component& c) {
    if (c._started) c.LateUpdate();
  });
  for (Scene* scene : {_persistent.get(), _active.get()})
    for (auto& entry : scene->_systems) entry.system->LateFrame(Time::_deltaTime);
  _routines.AtEndOfFrame();

  if (!_headless && _drawing) {
    for (Scene* scene : {_active.get(), _persistent.get()})
      for (auto& entry : scene->_systems) entry.system->Render();
  }

  DestroyPending();
  if (_frameHooksChanged) PruneFrameHooks();
  if (!_pendingScene.empty()) {
    if (_pendingOperation && _asyncFramesLeft > 0) {
      --_asyncFramesLeft;
      // Progress reads 0.3, 0.6 and 0.9 at the ends of three frames; the swap comes at the end of
      // the fourth.
      _pendingOperation->progress = 0.9f * float(kAsyncLoadFrames - _asyncFramesLeft) / float(kAsyncLoadFrames);
    } else {
      SwapScene();
    }
  }
  FrameEnded.Raise();
}

void Runtime::DestroyPending() {
  // OnDisable and OnDestroy may schedule more destroys. They land in the emptied queue and are
  // handled in another round of this loop.
  while (!_pendingDestroy.empty()) {
    auto pending = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    for (auto& weak : pending) {
      auto object = weak.lock();
      if (!object || !object->_alive) continue;
      if (auto* go = dynamic_cast<GameObject*>(object.get())) {
        // Children first, then the object itself.
        std::vector<GameObject*> subtree;
        std::function<void(GameObject*)> collect = [&](GameObject* g) {
          for (Transform* child : g->GetTransform().Children()) collect(child->GetGameObject());
          subtree.push_back(g);
        };
        collect(go);
        // The whole subtree is disabled before the first OnDestroy. The flag is cleared before the
        // call, so OnDisable is not called twice for one enable.
        for (GameObject* g : subtree) {
          for (const auto& c : g->_components) {
            if (c->_enableCalled) {
              c->_enableCalled = false;
              c->OnDisable();
            }
          }
        }
        std::vector<std::shared_ptr<GameObject>> released;
        for (GameObject* g : subtree) {
          for (const auto& c : g->_components) {
            // Routines stop first, so their locals are destroyed while the component is still
            // alive.
            _routines.StopAllOf(c.get());
            if (c->_awoken) c->OnDestroy();
            c->_alive = false;
          }
          g->_alive = false;
        }
        go->GetTransform().SetParent(nullptr, false);
        for (GameObject* g : subtree) released.push_back(g->_scene->Release(g));
        // Must come before the release below, since pruning still reads the dead components.
        PruneFrameHooks();
        released.clear();  // destructors run here, after every OnDestroy
      } else if (auto* c = dynamic_cast<Component*>(object.get())) {
        if (c->_enableCalled) {
          c->_enableCalled = false;
          c->OnDisable();
        }
        _routines.StopAllOf(c);
        if (c->_awoken) c->OnDestroy();
        c->_alive = false;
        if (c->_gameObject) c->_gameObject->RemoveDestroyedComponents();
      }
    }
  }
}

void Runtime::SwapScene() {
  // Both are taken out first, so a load requested by a callback during the swap is kept for a
  // later frame.
  const std::string name = std::exchange(_pendingScene, {});
  auto operation = std::exchange(_pendingOperation, {});
  _active->DestroyAll();
  // Becomes the active scene before it is built, so builders that ask for ActiveScene get the new
  // one.
  _active = std::make_unique<Scene>(name);
  FrameHooksStale();
  BuildScene(*_active);
  if (operation) {
    operation->progress = 1;
    operation->isDone = true;
  }
  SceneLoaded.Raise(*_active);
}

// With both a file and a builder, the file is loaded first and the builder then works on the
// result. With neither, the scene stays empty and the result is true.
bool Runtime::BuildScene(Scene& scene) {
  auto builder = _builders.find(scene.Name());
  const std::string path = SceneFile::PathOf(scene.Name());
  bool ok = true;
  if (Resources::Exists(path)) ok = SceneFile::Load(path, scene);
  if (builder != _builders.end()) builder->second(scene);
  return ok;
}

}  // namespace engine
