#pragma once
// The places where nothing solid may stand beside the road: the streets of the
// races and the corners their cars cut, the run-up to every checkpoint and to the
// start, and the plazas cars cross. Street furniture asks here before it is placed.
#include <vector>

#include <glm/vec2.hpp>

#include "game/city/CityLayout.hpp"

namespace game {

class CityKeepOut {
 public:
  explicit CityKeepOut(const CityLayout& city);

  // Whether a footprint of `radius` round `at` touches a kept-clear place.
  bool Blocks(glm::vec2 at, float radius) const;

  // Metres of the straight a checkpoint is driven at from, and past it.
  static constexpr float kRunUp = 60.0f, kRunOut = 25.0f;
  // Half the width of that straight, round the slot's lane.
  static constexpr float kRunUpHalfWidth = 4.5f;
  // Round every slot, whichever way a car comes.
  static constexpr float kSlotRadius = 10.0f;
  // Beyond the triangle a race car's line takes through a corner.
  static constexpr float kCornerMargin = 4.0f;
  // Round a race route's lane: its road and both sidewalks.
  static constexpr float kRouteStreetHalfWidth = 13.5f;

 private:
  struct Band {
    glm::vec2 a, b;
    float halfWidth;
  };
  struct Triangle {
    glm::vec2 a, b, c;
  };

  void AddRoute(const Route& route);
  bool InCorner(const Triangle& t, glm::vec2 p, float radius) const;

  std::vector<Band> _bands;
  std::vector<Triangle> _corners;
  std::vector<Rect> _plazas;
};

}  // namespace game
