// What the profile store costs the frame and the start of the game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/PreferenceStore.hpp"
#include "game/data/ObscuredPrefsDataHandler.hpp"
#include "game/data/PersistentInt.hpp"

namespace {

namespace fs = std::filesystem;

// A profile file of `keys` values in a folder of its own.
class ProfileFile {
 public:
  explicit ProfileFile(int keys) {
    std::string pattern = (fs::temp_directory_path() / "streetline-bench-XXXXXX").string();
    _folder = mkdtemp(pattern.data()) ? pattern : fs::temp_directory_path().string();
    engine::PreferenceStore store;
    store.Open(Path());
    for (int i = 0; i < keys; ++i) store.SetString("key_" + std::to_string(i), std::string(40, 'x'));
  }
  ~ProfileFile() {
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }
  std::string Path() const { return _folder + "/profile.db"; }

 private:
  std::string _folder;
};

// Open with the integrity check and the backup, as at every start.
void BM_StoreOpen(benchmark::State& state) {
  ProfileFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::PreferenceStore store;
    benchmark::DoNotOptimize(store.Open(file.Path()));
  }
}
BENCHMARK(BM_StoreOpen)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A frame with `range` writes and its flush at the end.
void BM_FrameOfWrites(benchmark::State& state) {
  ProfileFile file(100);
  engine::PreferenceStore store;
  store.Open(file.Path());
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) store.SetInt("key_" + std::to_string(i), frame + i);
    store.Flush();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfWrites)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  ProfileFile file(500);
  engine::PreferenceStore store;
  store.Open(file.Path());
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("key_" + std::to_string(i++ % 500)));
}
BENCHMARK(BM_StoreRead);

// A persisted value through the tamper-evident handler, first read and write.
void BM_ObscuredValue(benchmark::State& state) {
  engine::PreferenceStore store;
  store.OpenInMemory();
  game::ObscuredPrefsDataHandler handler(store);
  int i = 0;
  for (auto _ : state) {
    game::PersistentInt value("coins", handler, 0);
    benchmark::DoNotOptimize(value.Value());
    value.SetValue(++i);
  }
}
BENCHMARK(BM_ObscuredValue);

}  // namespace
