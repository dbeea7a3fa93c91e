/*
 * Reads the city's layout numbers from JSON and refuses those a city cannot be built from. Load
 * fills the plan through Visit, then checks the ranges and the listed block cells, and last
 * whether grid and ring fit together. A failure is logged and returns false, but the caller's plan
 * has been filled in place by then and may hold the rejected values.
 */
#include "game/city/CityPlan.hpp"

#include <fmt/format.h>

#include "engine/core/JsonArchive.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {

// These names are the keys of the layout file. InRanges repeats them to find the place of a bad
// value in the text, so a rename has to be made in both.
void CityPlan::Visit(engine::Archive& a) {
  a.Field("seed", seed);
  a.Field("size", size);
  a.Field("gridLines", gridLines);
  a.Field("blockPitch", blockPitch);
  a.Field("avenueEvery", avenueEvery);
  a.Field("streetWidth", streetWidth);
  a.Field("avenueWidth", avenueWidth);
  a.Field("ringWidth", ringWidth);
  a.Field("ringInset", ringInset);
  a.Field("sidewalkWidth", sidewalkWidth);
  a.Field("kerbHeight", kerbHeight);
  a.Field("downtownRadius", downtownRadius);
  a.Field("parks", parks);
  a.Field("plazas", plazas);
  a.Field("dirt", dirt);
  a.Field("sandEast", sandEast);
  a.Field("currencyPoints", currencyPoints);
  a.Field("jumpPoints", jumpPoints);
  a.Field("speedPoints", speedPoints);
  a.Field("timeRaces", timeRaces);
  a.Field("botRaces", botRaces);
}

namespace {

// Every number of the layout has a range the city can be built in; a value
// outside it would make a city too big for memory or one that cannot close.
bool InRanges(const CityPlan& plan, const std::string& path, const std::string& text) {
  struct Range {
    const char* name;
    double value, low, high;
  };
  // There is one block fewer than grid lines: 19 lines make 18 blocks, so columns and rows run
  // from 0 to 17.
  const double blocks = plan.gridLines - 1;
  const Range ranges[] = {
      {"size", plan.size, 200, 10000},
      {"gridLines", double(plan.gridLines), 3, 64},
      {"blockPitch", plan.blockPitch, 40, 500},
      {"avenueEvery", double(plan.avenueEvery), 1, 64},
      {"streetWidth", plan.streetWidth, 4, 40},
      {"avenueWidth", plan.avenueWidth, 4, 60},
      {"ringWidth", plan.ringWidth, 4, 80},
      {"ringInset", plan.ringInset, 10, 1000},
      {"sidewalkWidth", plan.sidewalkWidth, 0, 20},
      {"kerbHeight", plan.kerbHeight, 0, 1},
      {"downtownRadius", plan.downtownRadius, 0, 10000},
      {"currencyPoints", double(plan.currencyPoints), 0, 200},
      {"jumpPoints", double(plan.jumpPoints), 0, 200},
      {"speedPoints", double(plan.speedPoints), 0, 200},
      {"timeRaces", double(plan.timeRaces), 0, 50},
      {"botRaces", double(plan.botRaces), 0, 50},
  };
  for (const Range& r : ranges) {
    // Both limits are allowed values: 3 grid lines pass, 2 do not. Asking for "not inside" instead
    // of "outside" also rejects NaN, for which every one of these comparisons is false.
    if (!(r.value >= r.low && r.value <= r.high)) {
      engine::log::Error("[CityPlan::Load] {0}: '{1}' is {2}, outside {3}..{4}",
                         engine::json::PlaceOf(path, text, std::string("/") + r.name), r.name, r.value, r.low, r.high);
      return false;
    }
  }
  const std::pair<const char*, const std::vector<BlockCell>*> cells[] = {
      {"parks", &plan.parks}, {"plazas", &plan.plazas}, {"dirt", &plan.dirt}};
  for (const auto& [name, list] : cells) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const BlockCell& cell = (*list)[i];
      if (cell.column < 0 || cell.row < 0 || cell.column >= blocks || cell.row >= blocks) {
        // The place is given by list name and zero-based index, so a bad third park is reported at
        // /parks/2.
        engine::log::Error("[CityPlan::Load] {0}: block {1},{2} is outside the {3}x{3} blocks of the grid",
                           engine::json::PlaceOf(path, text, fmt::format("/{}/{}", name, i)), cell.column, cell.row,
                           blocks);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

bool CityPlan::Load(const std::string& relativePath, CityPlan& plan) {
  std::string text, error;
  if (!engine::Resources::ReadText(relativePath, text)) {
    engine::log::Error("[CityPlan::Load] Can't read '{0}'", relativePath);
    return false;
  }
  if (!engine::json::Populate(text, plan, &error, relativePath)) {
    engine::log::Error("[CityPlan::Load] {0}", error);
    return false;
  }
  if (!InRanges(plan, relativePath, text)) return false;
  // Values that each pass their range can still clash, hence this joint test. The defaults give
  // 120 * 18 = 2160 m of grid, plus 50 m of inset on both sides 2260, which fits in 2400; 64 lines
  // at 500 m would need 31500 and fail at any permitted size.
  const float inner = plan.blockPitch * float(plan.gridLines - 1);
  if (plan.gridLines < 3 || plan.blockPitch < 40 || inner + 2 * plan.ringInset > plan.size) {
    engine::log::Error("[CityPlan::Load] '{0}': the grid does not fit inside the ring", relativePath);
    return false;
  }
  return true;
}

}  // namespace game
