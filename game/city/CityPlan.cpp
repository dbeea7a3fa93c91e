#include "game/city/CityPlan.hpp"

#include "engine/core/JsonArchive.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace game {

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

bool CityPlan::Load(const std::string& relativePath, CityPlan& plan) {
  std::string text, error;
  if (!engine::Resources::ReadText(relativePath, text)) {
    engine::log::Error("[CityPlan::Load] Can't read '{0}'", relativePath);
    return false;
  }
  if (!engine::json::Populate(text, plan, &error)) {
    engine::log::Error("[CityPlan::Load] '{0}': {1}", relativePath, error);
    return false;
  }
  const float inner = plan.blockPitch * float(plan.gridLines - 1);
  if (plan.gridLines < 3 || plan.blockPitch < 40 || inner + 2 * plan.ringInset > plan.size) {
    engine::log::Error("[CityPlan::Load] '{0}': the grid does not fit inside the ring", relativePath);
    return false;
  }
  return true;
}

}  // namespace game
