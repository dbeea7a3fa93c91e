#pragma once
// A part of a car that collisions hurt: it has health, and dies at zero. The
// engine's part scales the throttle by its health; glass, wheels and movable
// parts derive from it and say what dying and a repair do to them.
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "game/vehicle/IHealthSource.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

class DamageableObject : public engine::Component, public IHealthSource {
 public:
  float Health = 100;
  float MaxDamage = std::numeric_limits<float>::infinity();

  engine::Event<float> OnChangeHealthAction;  // minus the damage taken
  engine::Event<> OnDeathAction;

  void Visit(engine::Archive& a) override;
  void Awake() override { InitDamageObject(); }

  virtual void InitDamageObject();
  virtual void SetDamage(float damage);
  virtual void DoDeath() {}
  virtual void Restore();

  float GetClampedDamage(float damage) const;
  void Kill();
  void Death();

  bool IsInited() const { return _isInited; }
  bool IsDead() const { return Health <= 0; }
  float InitHealth() const { return _initHealth; }
  float HealthPercent() const override { return _healthPercent; }
  engine::MeshRenderer* MeshFilter();
  // The mean of the part's mesh vertices in its own space; zero without a mesh.
  glm::vec3 LocalCenterPoint();

 private:
  float _initHealth = 100;
  float _healthPercent = 1;
  bool _isInited = false;
  bool _meshLookedUp = false;
  engine::Ref<engine::MeshRenderer> _meshFilter;
  std::optional<glm::vec3> _localCenterPoint;
};

}  // namespace game
