/*
 * Turns a layout file into a standing city when the component awakes: the plan is loaded and
 * checked, a full layout is generated from it, and the builder puts that into the scene of the
 * component's own game object.
 */
#include "game/city/CityLoader.hpp"

#include <memory>

#include "engine/core/Archive.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/city/CityBuilder.hpp"
#include "game/city/CityGenerator.hpp"
#include "game/city/CityPlan.hpp"

namespace game {

STREETLINE_COMPONENT(CityLoader);

void CityLoader::Visit(engine::Archive& a) { a.Field("_layout", _layout); }

void CityLoader::Awake() {
  CityPlan plan;
  // A failed load leaves _city null, so callers of Built() must expect null.
  if (!CityPlan::Load(_layout, plan)) {
    engine::log::Error("[CityLoader::Awake] No city: the layout '{0}' did not load", _layout);
    return;
  }
  auto layout = std::make_shared<const CityLayout>(CityGenerator::Generate(plan));
  CityBuildOptions options;
  options.render = !engine::Runtime::Get().Headless();
  _city = CityBuilder::Build(layout, *GetGameObject()->GetScene(), options);
  engine::log::Info("[CityLoader::Awake] City built: {0} buildings, {1} slots", layout->buildings.size(),
                    layout->slots.size());
}

}  // namespace game
