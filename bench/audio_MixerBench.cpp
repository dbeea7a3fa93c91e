// Mixer cost per car: every car plays what a driven car plays at once (three
// crossfading engine loops, tyres, scrape and turbo: six looping 3D voices at
// their own pitch), mixed by OpenAL Soft's loopback in blocks of one 60 Hz
// frame's worth of samples. The counter is the share of a core that one
// second of sound costs.
// Run: streetline_bench --benchmark_filter=MixerPerCar --benchmark_min_time=0.02
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioVoice.hpp"

namespace {

constexpr int kRate = 48000;
constexpr int kBlock = kRate / 60;

void MixerPerCar(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  auto device = engine::AudioDevice::Open(engine::AudioOutput::Loopback, kRate);
  if (!device) {
    state.SkipWithError("no OpenAL Soft loopback");
    return;
  }
  const char* clips[] = {"Engine4_Low", "Engine4_Medium", "Engine4_High", "Rolling_Asphalt", "Scrape", "Turbo"};
  std::vector<std::shared_ptr<engine::AudioClip>> loaded;
  for (const char* name : clips)
    loaded.push_back(engine::AudioClip::FromContent(std::string("audio/vehicle/") + name + ".wav"));
  device->SetListener({0, 1.5f, 0}, {0, 0, 1}, {0, 1, 0});
  std::vector<std::unique_ptr<engine::AudioVoice>> voices;
  for (int car = 0; car < cars; ++car)
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      auto& voice = *voices.emplace_back(std::make_unique<engine::AudioVoice>());
      voice.SetClip(loaded[i]);
      voice.SetLoop(true);
      voice.SetSpatial(true);
      voice.SetDistances(5, 250);
      voice.SetPosition({float(car % 8) * 6.0f - 20.0f, 0.5f, 10.0f + float(car / 8) * 8.0f});
      voice.SetPitch(0.8f + 0.1f * float((car + int(i)) % 12));  // resampled, as at any rpm
      voice.SetVolume(0.6f);
      voice.Play();
    }
  std::vector<float> out(kBlock * 2);
  for (auto _ : state) {
    device->Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["cars"] = cars;
  // Seconds of mixing per second of sound: the core share the mix takes.
  state.counters["core_share"] = benchmark::Counter(double(kBlock) / kRate, benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
  voices.clear();
}
BENCHMARK(MixerPerCar)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
