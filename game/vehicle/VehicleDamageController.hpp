#pragma once
// Turns hard contacts into visible damage: dents the car's meshes round the
// impact (their colliders follow), hurts the parts near it and pushes doors
// and bumpers toward coming loose. A repair smooths every vertex back.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "game/vehicle/AnimationCurve.hpp"

namespace engine {
class Collision;
class Mesh;
class MeshCollider;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class DamageableObject;
class DetachableObject;
class MoveableDO;
class VehicleController;

struct DamageData {
  glm::vec3 DamagePoint{0.0f}, DamageForce{0.0f}, SurfaceNormal{0.0f};  // world space
  float MassFactor = 1;
};

class VehicleDamageController : public engine::Component {
 public:
  static constexpr float REPAIR_DELAY = 1.0f;  // real seconds

  engine::Ref<VehicleController> _vehicleController;
  float DamageFactor = 1;
  float MaxCollisionMagnitude = 50;
  float MaxImpulseMagnitude = 35;
  float MaxDeformRadiusInMaxMag = 3;
  float DeformMultiplier = 0.3f;
  float MaxDeformDepth = 0.3f;  // metres a vertex may move from its pristine place, over all hits
  int MaxContactPoints = 2;
  float MinTimeBetweenCollisions = 0.1f;
  AnimationCurve DamageDistanceCurve{{0, 1}, {1, 0}};
  bool UseNoise = true;
  int NoiseSize = 10;
  bool CalculateNormals = true;
  std::vector<engine::Ref<engine::MeshRenderer>> IgnoreDeformMeshes;
  std::vector<engine::Ref<engine::MeshCollider>> IgnoreDeformColliders;
  std::vector<engine::Ref<engine::GameObject>> IgnoreFindInChildsMeshesAndColliders;
  bool EnableLogAndGizmo = false;

  engine::Event<const DamageData&> OnDamageAction;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override { HandleCollision(collision, false); }
  void OnCollisionStay(const engine::Collision& collision) override { HandleCollision(collision, true); }

  void HandleCollision(const engine::Collision& collision, bool fromStayCollision);
  void SetDamage(const DamageData& data);
  void FinalizeDamage();
  void TryRepair();
  void CopySettings(const VehicleDamageController& other);
  glm::vec3 CenterPoint() const;
  // Collects the meshes and parts; Start does it, tests may call it sooner.
  void SetUp();

  // Largest distance of any vertex from its pristine place (metres, mesh space).
  float LargestDeformation() const;
  // How far the worst triangle edge is pulled beyond its pristine length, in
  // metres: a spike (one vertex far from its neighbours) shows here.
  float LargestEdgeStretch() const;
  bool RepairAvailable() const { return !_isRepairNotAvailable; }
  bool IsRestoring() const { return _restoreRoutine.IsRunning(); }

 private:
  // Cars of one shape share their meshes: a car copies one only when a dent
  // first reaches it, and from then on edits its copy.
  struct DamageMeshData {
    engine::Ref<engine::GameObject> Object;
    engine::Ref<engine::MeshRenderer> Renderer;  // none for a bare collider
    engine::Ref<engine::MeshCollider> MeshCollider;
    std::shared_ptr<engine::Mesh> Pristine;  // maybe shared with other cars: never edited
    std::shared_ptr<engine::Mesh> Mesh;      // this car's copy while dented
    std::vector<glm::vec3> verts;        // the dent in progress; empty until then
    bool damaged = false;
    const engine::Mesh& Shown() const { return Mesh ? *Mesh : *Pristine; }
  };
  struct DamageableObjectData {
    engine::Ref<DamageableObject> Part;
    float _damage = 0;
    void TrySetMaxDamage(float d) { _damage = std::max(_damage, d); }
    void ApplyDamage();
  };

  bool Ignored(const engine::GameObject& object) const;
  static void Own(DamageMeshData& data);
  static void Release(DamageMeshData& data);
  void Upload(DamageMeshData& data);
  engine::Routine SmoothRestore();
  void OnQualityChanged();

  engine::Rigidbody* RB = nullptr;
  std::vector<engine::Ref<DetachableObject>> _detachableObjects;
  std::vector<engine::Ref<MoveableDO>> MoveObjects;
  std::vector<DamageMeshData> _damageableMeshes;
  std::vector<DamageableObjectData> _damageableObjects;
  glm::vec3 LocalCenterPoint{0.0f};
  double LastHitTime = -1e9;
  bool _isRepairNotAvailable = false;
  bool _isSetUp = false;
  engine::RoutineHandle _restoreRoutine;
  engine::Subscription _qualitySubscription;
};

}  // namespace game
