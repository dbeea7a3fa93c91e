// A real car revving and skidding on the proving ground, heard through the
// real mixer rendered offline: the engine sounds at its firing frequency and
// a skid is louder than rolling.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/Collision.hpp"
#include "game/presentation/CarSFX.hpp"
#include "game/vehicle/SurfaceDetector.hpp"
#include "tests/game/vehicle/CarTestRig.hpp"
#include "tests/support/FrequencyAnalysis.hpp"

namespace vehicle_test {
namespace {

constexpr int kRate = 48000;

class CarSoundTest : public CarTestRig {
 protected:
  void SetUp() override {
    CarTestRig::SetUp();
    device = engine::AudioDevice::Open(engine::AudioOutput::Loopback, kRate);
    ASSERT_TRUE(device) << "OpenAL Soft loopback is not available";
    game::SurfaceConfig asphalt;
    asphalt.Layer = game::TestGround::kGroundLayer;
    asphalt.IdleSFX = "audio/vehicle/Rolling_Asphalt.wav";
    asphalt.SlipSFX = "audio/vehicle/Skid_Asphalt.wav";
    game::SurfaceDetector::Instance()->SetConfigs({asphalt});
    game::VehicleController::VisibilityProbe = [](const game::VehicleController&) { return true; };
  }
  void TearDown() override {
    game::VehicleController::VisibilityProbe = nullptr;
    CarTestRig::TearDown();
    device.reset();
  }

  game::CarSFX& SpawnWithEars(int carId) {
    game::CarController& spawned = Spawn(carId);
    // The chase camera's place: a few metres behind and above the car.
    auto* ears = Scene().CreateObject("Ears", &spawned.GetTransform());
    ears->GetTransform().SetLocalPosition({0, 1.8f, -6});
    ears->AddComponent<engine::AudioListener>();
    auto* sfx = spawned.GetGameObject()->GetComponentInChildren<game::CarSFX>();
    EXPECT_NE(sfx, nullptr);
    return *sfx;
  }

  // The mix of the next `seconds`, left channel, while the world stands still.
  std::vector<float> Listen(float seconds) {
    std::vector<float> stereo(static_cast<std::size_t>(seconds * kRate) * 2);
    device->Render(stereo.data(), 2400);  // gain ramps settle
    device->Render(stereo.data(), static_cast<int>(stereo.size() / 2));
    return test_support::LeftChannel(stereo);
  }

  // Only the tyres: the engine, turbo and nitro held for the measurement.
  float TyreLevel(game::CarSFX& sfx, float seconds) {
    std::vector<engine::AudioSource*> held = sfx.EngineSources();
    if (sfx.TurboSource) held.push_back(sfx.TurboSource.Get());
    if (sfx.BoostSource) held.push_back(sfx.BoostSource.Get());
    for (auto* s : held) s->Pause();
    const float level = test_support::Rms(Listen(seconds));
    for (auto* s : held) s->UnPause();
    return level;
  }

  void ExpectEngineFollowsRpm(int carId, int cylinders) {
    game::CarSFX& sfx = SpawnWithEars(carId);
    Run(1.0f);
    ASSERT_EQ(sfx.EngineSources().size(), 3u);
    std::vector<float> rpms{car->EngineRPM()};  // idle first
    std::vector<double> heard{test_support::FundamentalHz(Listen(1.0f), kRate, 20, 700)};
    driver.acceleration = 1;
    // Heard as the rpm climbs through each mark in the gears, not at a shift.
    for (const float target : {2000.0f, 3500.0f, 5000.0f, 6000.0f}) {
      float previous = car->EngineRPM();
      ASSERT_TRUE(RunUntil([&] {
        const bool crossed = previous < target && car->EngineRPM() >= target && !car->InChangeGear();
        previous = car->EngineRPM();
        return crossed;
      }, 40));
      const float rpm = car->EngineRPM();
      Run(engine::Time::FixedDeltaTime);  // the sound takes this rpm in the next frame's update
      rpms.push_back(rpm);
      heard.push_back(test_support::FundamentalHz(Listen(0.6f), kRate, 20, 900));
    }
    for (std::size_t i = 0; i < rpms.size(); ++i) {
      const double expected = rpms[i] * cylinders / 120.0;
      EXPECT_NEAR(heard[i], expected, expected * 0.04) << "at " << rpms[i] << " rpm";
    }
  }

  std::unique_ptr<engine::AudioDevice> device;
};

// Revved from idle up through the gears, heard at idle and at three rpms.
TEST_F(CarSoundTest, FourCylinderFundamentalFollowsRpm) { ExpectEngineFollowsRpm(1, 4); }
TEST_F(CarSoundTest, EightCylinderFundamentalFollowsRpm) { ExpectEngineFollowsRpm(7, 8); }

TEST_F(CarSoundTest, SkidIsLouderThanRolling) {
  game::CarSFX& sfx = SpawnWithEars(1);
  Run(1.0f);
  driver.acceleration = 1;
  ASSERT_TRUE(RunUntil([&] { return car->SpeedInMps() > 16; }, 20));
  driver.Release();
  Run(0.5f);  // coasting: the rolling sound fades in toward its goal
  const game::SurfaceConfig& asphalt = car->Wheels[0]->CurrentSurfaceConfig();
  engine::AudioSource* tyres = sfx.WheelSource(asphalt);
  ASSERT_NE(tyres, nullptr);
  EXPECT_EQ(tyres->Voice().Clip()->Name().find("Rolling_Asphalt") != std::string::npos, true);
  EXPECT_NEAR(tyres->Voice().Volume(), car->SpeedInMps() / 30, 0.1f);
  const float rolling = TyreLevel(sfx, 0.3f);

  driver.handBrake = true;
  driver.horizontal = 1;
  ASSERT_TRUE(RunUntil([&] {
    return tyres->Voice().Clip()->Name().find("Skid_Asphalt") != std::string::npos && tyres->Voice().Volume() > 0.55f;
  }, 3));
  const float skid = TyreLevel(sfx, 0.3f);
  EXPECT_GT(rolling, 0.01f);
  EXPECT_GT(skid, rolling * 1.3f) << "rolling " << rolling << " skid " << skid;
}

TEST_F(CarSoundTest, CrossfadeOfTwoEngineLoops) {
  const std::vector<float> ranges{0.3f, 1.0f};
  struct Case {
    float c, low, high;
  };
  for (const Case k : {Case{0.05f, 1, 0}, Case{0.2f, 1, 0.5f}, Case{0.45f, 0.5f, 1}, Case{0.6f, 0, 1}, Case{1, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << "c " << k.c);
    EXPECT_NEAR(game::CarSFX::EngineSourceVolume(ranges, 0, k.c), k.low, 1e-4f);
    EXPECT_NEAR(game::CarSFX::EngineSourceVolume(ranges, 1, k.c), k.high, 1e-4f);
  }
}

TEST_F(CarSoundTest, CrashBangsAtFullVolumeAndScrapeStopsAfterTheLastContact) {
  game::CarSFX& sfx = SpawnWithEars(1);
  Run(1.0f);
  driver.acceleration = 1;
  ASSERT_TRUE(RunUntil([&] { return car->SpeedInMps() > 5; }, 10));
  engine::AudioSource* other = sfx.OtherEffectsSource.Get();
  ASSERT_NE(other, nullptr);

  // A wall (no body) met at 30 m/s: no event of that range plays the loudest clip.
  engine::Collision wall;
  wall.relativeVelocity = {0, 0, -30};
  car->GetVehicleEvents().OnEnterCollision(wall);
  const float bang = test_support::Rms(Listen(0.1f));
  EXPECT_GT(bang, 0.05f);

  engine::AudioSource* scrape = nullptr;
  for (int i = 0; i < 10; ++i) {  // 0.2 s along the wall
    car->GetVehicleEvents().OnStayCollision(wall);
    Run(engine::Time::FixedDeltaTime);
  }
  scrape = sfx.FrictionSource("audio/vehicle/Scrape.wav");
  ASSERT_NE(scrape, nullptr);
  EXPECT_TRUE(scrape->IsPlaying());
  EXPECT_GT(scrape->Voice().Volume(), 0.05f);
  Run(0.4f);
  EXPECT_TRUE(scrape->IsPlaying());
  Run(0.2f);
  EXPECT_FALSE(scrape->IsPlaying());
}

}  // namespace
}  // namespace vehicle_test
