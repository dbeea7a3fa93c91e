#pragma once
// A scripted driver's way through the city on the traffic's lanes: it keeps
// to the lane it is on, picks a way at each junction (straight on mostly) and
// gives the point to steer at and the speed the road allows there.
#include <random>

#include <glm/vec3.hpp>

#include "engine/traffic/LaneGraph.hpp"

namespace game {

class LaneFollower {
 public:
  LaneFollower(const engine::LaneGraph& graph, std::uint32_t seed) : _graph(graph), _random(seed) {}

  // Puts the follower on the lane nearest to `position` that runs along `forward`.
  void Place(const glm::vec3& position, const glm::vec3& forward);
  // Moves along with the car at `position`; returns the point `lookAhead` metres on.
  glm::vec3 Follow(const glm::vec3& position, float lookAhead);
  // The point `distance` metres on along the way from where the follower is.
  glm::vec3 PointAhead(float distance) const;
  // The road's speed a little ahead (turns are slower).
  float SpeedAhead() const;
  int Path() const { return _path; }
  int Next() const { return _next; }
  float Along() const { return _s; }

 private:
  int ChooseNext(int path);

  const engine::LaneGraph& _graph;
  std::mt19937 _random;
  int _path = 0;
  int _next = -1;
  float _s = 0.0f;
};

}  // namespace game
