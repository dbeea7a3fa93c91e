#pragma once
// The live AI paths of the run and the default path, kept as handles that
// test as absent once their path is destroyed.
#include <vector>

namespace game {

class AIPath;

class AIPathRegistry {
 public:
  // Drops dead paths; the first path added while none is alive becomes the default.
  static void Add(AIPath* path);
  static AIPath* First();
  static std::vector<AIPath*> Live();
};

}  // namespace game
