#pragma once
// The car's sounds that any vehicle makes: tyres rolling and skidding per
// surface, suspension thumps, collision bangs and scraping. It sits on a child
// object of the car; the car switches the whole object on and off.
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class Collision;
}  // namespace engine

namespace game {

struct SurfaceConfig;
class VehicleController;

// A clip for collisions with some layers in a range of speeds (m/s).
struct ColissionEvent {
  std::string AudioClip;
  std::uint32_t CollisionMask = 0xFFFFFFFFu;
  float MinMagnitudeCollision = 0;
  float MaxMagnitudeCollision = 1e30f;  // "infinite": the default divider applies

  void Visit(engine::Archive& a);
  bool Matches(int layer, float speed) const;
};

class VehicleSFX : public engine::Component {
 public:
  float LowSuspensionForce = 0.2f, MediumSuspensionForce = 0.4f, HighSuspensionForce = 0.6f;
  std::string LowSuspensionClip, MediumSuspensionClip, HighSuspensionClip;
  float MinTimeBetweenSuspensionSounds = 0.2f;
  engine::Ref<engine::AudioSource> WheelsEffectSourceRef;
  float MinTimeBetweenCollisions = 0.1f;
  float DefaultMagnitudeDivider = 20;
  std::string DefaultCollisionClip;
  std::vector<ColissionEvent> CollisionEvents;
  engine::Ref<engine::AudioSource> FrictionEffectSourceRef;
  float PlayFrictionTime = 0.5f;
  std::string DefaultFrictionClip;
  std::vector<ColissionEvent> FrictionEvents;
  engine::Ref<engine::AudioSource> OtherEffectsSource;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  VehicleController* Vehicle() const { return _vehicle; }
  // The tyre source of a surface, once a wheel has rolled on it.
  engine::AudioSource* WheelSource(const SurfaceConfig& surface) const;
  engine::AudioSource* FrictionSource(const std::string& clip) const;

 protected:
  // False when the component switched itself off.
  bool StartVehicle();
  std::shared_ptr<engine::AudioClip> Clip(const std::string& path);
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume);

 private:
  struct WheelSoundData {
    engine::Ref<engine::AudioSource> Source;
    float Slip = 0;
    int WheelsCount = 0;
  };
  struct FrictionSoundData {
    engine::Ref<engine::AudioSource> Source;
    double LastFrictionTime = 0;
  };

  void UpdateWheels(float dt);
  void UpdateFriction();
  void UpdateSuspension();
  void OnCollision(const engine::Collision& collision);
  void OnFriction(const engine::Collision& collision);
  engine::AudioSource* AddSource(engine::AudioSource& model, const std::shared_ptr<engine::AudioClip>& clip);

  VehicleController* _vehicle = nullptr;
  // By the surface's idle and slip clips: a scene may swap its surfaces while the car drives.
  std::map<std::pair<std::string, std::string>, WheelSoundData> _wheelSounds;
  std::map<std::string, FrictionSoundData> FrictionSounds;
  std::string CurrentFrictionClip;
  double LastCollisionTime = -1e9;
  std::map<std::string, double> LastPlaySoundTime;
  double _startTime = 0;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> _clips;
  engine::Subscription _enterSubscription, _staySubscription;
};

}  // namespace game
