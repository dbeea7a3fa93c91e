#pragma once
// A car's sounds on top of the vehicle's: up to three crossfaded engine loops
// whose pitch follows the rpm, the turbo's whine and blow-off, the nitro loop
// and backfire pops.
#include <random>
#include <string>
#include <vector>

#include "game/presentation/VehicleSFX.hpp"

namespace game {

class CarController;

class CarSFX : public VehicleSFX {
 public:
  engine::Ref<engine::AudioSource> EngineSourceRef;
  std::string LowEngineClip, MediumEngineClip, HighEngineClip;
  float MinEnginePitch = 0.5f, MaxEnginePitch = 1.5f;
  engine::Ref<engine::AudioSource> TurboSource;
  std::string TurboBlowOffClip;
  float MaxBlowOffVolume = 0.5f;
  float MinTimeBetweenBlowOffSounds = 1;  // real time
  float MaxTurboVolume = 0.5f;
  float MinTurboPith = 0.5f, MaxTurboPith = 1.5f;
  engine::Ref<engine::AudioSource> BoostSource;
  std::vector<std::string> BackFireClips;

  void Visit(engine::Archive& a) override;
  void Start() override;
  void Update() override;

  CarController* Car() const { return _car; }
  const std::vector<float>& EngineSourcesRanges() const { return _engineSourcesRanges; }
  std::vector<engine::AudioSource*> EngineSources() const;
  // Volume of engine source i at the normalised rpm c (0..1).
  static float EngineSourceVolume(const std::vector<float>& ranges, std::size_t i, float c);

 private:
  void StartEngine();
  void UpdateEngine();
  void UpdateTurbo();
  void UpdateBoost();
  void OnBackFire();

  CarController* _car = nullptr;
  double LastBlowOffTime = -1e9;
  std::vector<float> _engineSourcesRanges{1.0f};
  std::vector<engine::Ref<engine::AudioSource>> _engineSources;
  engine::Subscription _backFireSubscription;
  std::mt19937 _random;
};

}  // namespace game
