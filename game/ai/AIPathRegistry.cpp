/*
 * Keeps the AI paths in the order they were added, with a separate handle for the default. Dead
 * entries are removed in Add alone, so Live filters them again. Once the default is destroyed,
 * First finds none until a path joins an empty list.
 */
#include "game/ai/AIPathRegistry.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"
#include "game/ai/AIPath.hpp"
#include "game/foundation/SingletonRegistry.hpp"

namespace game {
namespace {

struct PathList {
  std::vector<engine::Ref<AIPath>> paths;
  engine::Ref<AIPath> first;
};

PathList& State() { return LastingState<PathList>(); }

void DropDead(PathList& list) {
  std::erase_if(list.paths, [](const engine::Ref<AIPath>& p) { return !p || p->IsDestroying(); });
}

}  // namespace

void AIPathRegistry::Add(AIPath* path) {
  PathList& list = State();
  DropDead(list);
  if (list.paths.empty()) list.first = path;
  list.paths.emplace_back(path);
}

AIPath* AIPathRegistry::First() { return State().first.Get(); }

std::vector<AIPath*> AIPathRegistry::Live() {
  std::vector<AIPath*> out;
  for (const auto& p : State().paths)
    if (p && !p->IsDestroying()) out.push_back(p.Get());
  return out;
}

}  // namespace game
