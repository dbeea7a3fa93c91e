/*
 * Maps car ids to template paths and back, with both directions sharing one file name prefix.
 * KnownIds reads the folder afresh on each call.
 */
#include "game/scenarios/CarTemplates.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/Resources.hpp"

namespace game {
namespace {
constexpr std::string_view kPrefix = "P_Car_";
}  // namespace

std::string CarTemplates::PathOf(int carId) { return "Cars/" + std::string(kPrefix) + std::to_string(carId); }

bool CarTemplates::Exists(int carId) {
  return carId >= 0 && engine::Resources::Exists("templates/" + PathOf(carId) + ".json");
}

std::vector<int> CarTemplates::KnownIds() {
  std::vector<int> ids;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::FullPath("templates/Cars"), ec)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ".json" || !stem.starts_with(kPrefix)) continue;
    int id = 0;
    const char* begin = stem.data() + kPrefix.size();
    const auto [end, error] = std::from_chars(begin, stem.data() + stem.size(), id);
    // The number must fill the rest of the name: P_Car_12 gives 12, while P_Car_12b is skipped.
    if (error == std::errc() && end == stem.data() + stem.size()) ids.push_back(id);
  }
  // Directory order is unspecified.
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace game
