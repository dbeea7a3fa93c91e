// What a frame of the game costs while its server misbehaves: the remote
// configuration and the sync of news and other games run as in the game,
// against the development server in each fault mode (and with it down), with
// one more API request always under way so the fault keeps biting through the
// whole loop. Frames are paced at 60 Hz of wall time, since the faults are
// wall-clock ones (a stall, a trickle). Each iteration is one frame; the
// longest frame and the 99th percentile are reported (goal: under 20 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "bench/BenchRunLength.hpp"
#include "engine/core/FrameStats.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/net/WebClient.hpp"
#include "engine/storage/Preferences.hpp"
#include "game/catalogs/GameCatalogs.hpp"
#include "game/data/PreferencesDataHandler.hpp"
#include "game/foundation/SingletonRegistry.hpp"
#include "game/net/ConfigStorage.hpp"
#include "game/net/ServerEndpoints.hpp"
#include "game/net/Settings.hpp"
#include "game/net/SyncDataStorage.hpp"
#include "tools/dev-server/DevServer.hpp"

namespace {

constexpr int kServerDown = -1;
constexpr double kFrame = 1.0 / 60;

void Frame(std::chrono::steady_clock::time_point& next) {
  engine::Runtime::Get().Frame(kFrame);
  next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrame));
  std::this_thread::sleep_until(next);
}

void BM_OnlineServicesFrameDuringFault(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const auto fault = mode == kServerDown ? devserver::Fault::None : static_cast<devserver::Fault>(mode);
  char pattern[] = "/tmp/streetline-bench-online-XXXXXX";
  const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
  devserver::DevServer server;
  devserver::DevServerOptions options;
  options.dataDir = dir;
  options.fixturesDir = STREETLINE_DEV_SERVER_FIXTURES;
  // A certificate that does not verify can only be chosen at start.
  options.fault = fault == devserver::Fault::BadCertificate ? fault : devserver::Fault::None;
  std::string error;
  if (!server.Start(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const engine::log::Level level = engine::log::GetLevel();
  engine::log::SetLevel(engine::log::Level::Off);
  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
  engine::Preferences::OpenInMemory();
  game::GameCatalogs::Instance().Init();
  engine::net::WebClient::Reset();
  engine::net::WebClientOptions client;  // the game's own limits
  client.caFile = server.CaFile();
  engine::net::WebClient::Get().Configure(client);
  game::ServerEndpoints::SetOverride(server.BaseUrl(), error);
  game::dal::Settings::MyStore(game::Store::GooglePlay);
  game::dal::Settings::MyGameType(144);
  game::dal::Settings::MyLanguage(game::dal::Language::English);

  // The configuration arrives first (except through a bad certificate), so the
  // sync's own requests meet the fault too.
  auto next = std::chrono::steady_clock::now();
  game::ConfigStorage::Instance().Load();
  for (int i = 0; i < 300 && !game::ConfigStorage::Instance().Ready() &&
                  fault != devserver::Fault::BadCertificate; ++i)
    Frame(next);
  if (mode == kServerDown) server.Stop();
  else server.SetFault(fault);
  auto& sync = game::SyncDataStorage::Instance();
  sync.Init(std::make_shared<game::PreferencesDataHandler>());
  sync.Load([] {});

  const std::string steadyUrl = server.BaseUrl() + "api/Game/Get/BaseInfo";
  auto request = engine::net::Send(engine::net::WebRequest::Post(steadyUrl, {{"store", "2"}, {"game", "144"}}));
  std::vector<double> frames;
  next = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime::Get().Frame(kFrame);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    if (request->IsDone())
      request = engine::net::Send(engine::net::WebRequest::Post(steadyUrl, {{"store", "2"}, {"game", "144"}}));
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kFrame));
    std::this_thread::sleep_until(next);
  }
  state.counters["max_frame_ms"] = *std::max_element(frames.begin(), frames.end()) * 1000;
  state.counters["p99_frame_ms"] = engine::FrameStats::Percentile(frames, 0.99) * 1000;
  state.SetLabel(mode == kServerDown ? "down" : std::string(devserver::FaultName(fault)));

  engine::Runtime::Reset();
  game::SingletonRegistry::ResetAll();
  engine::net::WebClient::Reset();
  engine::Preferences::Close();
  engine::log::SetLevel(level);
  server.Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
// Eight seconds of frames per mode: longer than the client's five-second limit
// on a reply that has stopped coming, so every fault runs its whole course.
BENCHMARK(BM_OnlineServicesFrameDuringFault)
    ->DenseRange(kServerDown, static_cast<int>(devserver::Fault::BadCertificate))
    ->Iterations(bench::Iterations(480))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
