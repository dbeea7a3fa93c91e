#pragma once
// A damageable part that can be knocked out of place; a repair puts it back.
#include <glm/vec3.hpp>

#include "game/vehicle/DamageableObject.hpp"

namespace game {

class MoveableDO : public DamageableObject {
 public:
  void InitDamageObject() override;
  void Restore() override;
  void MoveObject(const glm::vec3& offset);
  const glm::vec3& InitialPosition() const { return _initialPosition; }

 protected:
  // Where a repair puts the part from now on: its present place.
  void RememberPosition();

 private:
  glm::vec3 _initialPosition{0.0f};
};

}  // namespace game
