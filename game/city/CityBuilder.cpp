#include "game/city/CityBuilder.hpp"

#include <algorithm>
#include <map>

#include <glm/geometric.hpp>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "game/city/City.hpp"
#include "game/city/CityBuildContext.hpp"
#include "game/city/CityFurnitureBuilder.hpp"
#include "game/city/CityGroundBuilder.hpp"
#include "game/city/CityStructureBuilder.hpp"
#include "game/city/CityTile.hpp"
#include "game/foundation/Layers.hpp"

namespace game {
namespace {

const char* LayerName(int layer) {
  switch (layer) {
    case Layers::Asphalt: return "Asphalt";
    case Layers::Grass: return "Grass";
    case Layers::Dirt: return "Dirt";
    case Layers::Sand: return "Sand";
    case Layers::Sidewalk: return "Sidewalk";
    case Layers::Buildings: return "Buildings";
    case Layers::Props: return "Props";
    case Layers::Ramps: return "Ramps";
    default: return "Default";
  }
}

// Colliders are added while their object is inactive, so each shape is built once.
engine::GameObject* ColliderHolder(engine::Scene& scene, engine::Transform& tile, int layer) {
  engine::GameObject* holder = scene.CreateObject(LayerName(layer), &tile);
  holder->SetActive(false);
  holder->SetLayer(layer);
  return holder;
}

class Assembler {
 public:
  Assembler(engine::Scene& scene, CityBuildContext& c) : _scene(scene), _c(c) {}

  City* Run(std::shared_ptr<const CityLayout> layout) {
    engine::GameObject* root = _scene.CreateObject("City");
    City* city = root->AddComponent<City>();
    city->Init(std::move(layout));
    const CityMaterials materials;
    std::vector<engine::GameObject*> tiles(std::size_t(_c.grid.Count()), nullptr);
    auto tile = [&](int index) -> engine::GameObject& {
      auto& t = tiles[std::size_t(index)];
      if (!t) t = _scene.CreateObject(_c.grid.Name(index), &root->GetTransform());
      return *t;
    };
    std::vector<engine::GameObject*> activate;
    std::vector<engine::MeshCollider*> colliders;
    auto addMesh = [&](engine::GameObject& holder, std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
      colliders.push_back(holder.AddComponent<engine::MeshCollider>());
      colliders.back()->SetMesh(std::move(vertices), std::move(indices));
      activate.push_back(&holder);
    };
    for (auto& [key, soup] : _c.ground)
      addMesh(*ColliderHolder(_scene, tile(key.first).GetTransform(), key.second), std::move(soup.vertices),
              std::move(soup.indices));
    // All boxes of a tile and layer become one static triangle mesh: a few hundred
    // bodies for the whole city instead of thousands, which the physics step walks.
    std::map<std::pair<int, int>, CityGroundSoup> boxSoups;
    for (const auto& [index, box] : _c.boxes) boxSoups[{index, box.layer}].AddBox(box.min, box.max);
    for (auto& [key, soup] : boxSoups) {
      addMesh(*ColliderHolder(_scene, tile(key.first).GetTransform(), key.second), std::move(soup.vertices),
              std::move(soup.indices));
      // Walls and posts are only ever hit, never driven over: a car scrapes along them alike without
      // edge data, which would be most of the city's collision memory and cooking time.
      if (key.second == Layers::Buildings || key.second == Layers::Props) colliders.back()->SetSmoothEdges(false);
    }
    int rampNumber = 0;
    for (const Ramp& ramp : _c.city.ramps) {
      engine::GameObject& owner = tile(_c.grid.IndexAt({ramp.position.x, ramp.position.z}));
      engine::GameObject* object = _scene.CreateObject(fmt::format("Ramp_{0}", ++rampNumber), &owner.GetTransform());
      object->SetActive(false);
      object->SetLayer(Layers::Ramps);
      object->GetTransform().SetLocalPosition(ramp.position);
      object->GetTransform().SetLocalEulerAngles({0, ramp.yawDegrees, 0});
      std::vector<glm::vec3> vertices;
      std::vector<std::uint32_t> indices;
      CityStructureBuilder::RampMesh(ramp, vertices, indices);
      addMesh(*object, std::move(vertices), std::move(indices));
    }
    PlaceStreetFurniture(tile);
    if (_c.tiles) {
      for (int index = 0; index < _c.tiles->Count(); ++index) {
        auto meshes = _c.tiles->Take(index);
        if (meshes.empty()) continue;
        auto* renderer = tile(index).AddComponent<CityTile>();
        for (auto& [surface, mesh] : meshes)
          renderer->AddBatch({std::move(mesh), materials.Get(surface), CityMaterials::CastsShadows(surface), surface});
      }
    }
    // The meshes' trees are most of the city's start-up cost; they build side by side.
    engine::MeshCollider::CookAll(colliders);
    for (engine::GameObject* object : activate) object->SetActive(true);
    return city;
  }

 private:
  // Breakable furniture (fences, crates, signs, benches, lamps, bins) by the kerbs of the
  // quiet streets nearest the middle of the city, where the player starts: a fast car
  // smashes through. Few enough that software GL does not notice their draw calls.
  template <class TileOf>
  void PlaceStreetFurniture(TileOf& tile) {
    static constexpr const char* kPieces[] = {"Props/P_Fence", "Props/P_Bench", "Props/P_Crate", "Props/P_Sign",
                                              "Props/P_StreetLamp", "Props/P_Bin"};
    // Along each side, clear of the static furniture's places (a sign at 0.3, a bench at 0.55).
    static constexpr float kPlaces[] = {0.16f, 0.42f, 0.78f};
    constexpr int kMaxPieces = 60;
    std::vector<SidewalkSide> sides = CityFurnitureBuilder::Sides(_c.city);
    std::erase_if(sides, [](const SidewalkSide& s) { return s.road != RoadKind::Street || s.Length() < 40; });
    auto distance = [](const SidewalkSide& s) { return glm::length((s.from + s.to) * 0.5f); };
    std::stable_sort(sides.begin(), sides.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    int placed = 0;
    for (const SidewalkSide& side : sides) {
      for (const float place : kPlaces) {
        if (placed >= kMaxPieces) break;
        const glm::vec2 at = side.At(side.Length() * place, _c.city.sidewalkWidth - 0.9f);
        if (_c.keepOut.Blocks(at, 1.0f)) continue;  // even what breaks would hold a car up there
        const char* piece = kPieces[std::size_t(placed) % std::size(kPieces)];
        engine::GameObject& owner = tile(_c.grid.IndexAt(at));
        engine::GameObject* object = engine::Resources::Instantiate(piece, _scene, &owner.GetTransform());
        if (!object) return;  // the templates are missing: no furniture at all, said once by the loader
        object->GetTransform().SetLocalPosition({at.x, side.top, at.y});
        object->GetTransform().SetLocalEulerAngles({0, side.YawToRoad(), 0});
        ++placed;
      }
    }
    engine::log::Info("[CityBuilder::Build] {0} pieces of street furniture", placed);
  }

  engine::Scene& _scene;
  CityBuildContext& _c;
};

void BuildSlots(const CityLayout& city, engine::Scene& scene) {
  engine::GameObject* root = scene.CreateObject("Slots");
  for (const Slot& slot : city.slots) {
    engine::GameObject* object = scene.CreateObject(slot.name, &root->GetTransform());
    object->GetTransform().SetLocalPosition(slot.position);
    object->GetTransform().SetLocalEulerAngles({0, slot.yawDegrees, 0});
    if (const Route* route = city.FindRoute(slot.name)) {
      int number = 0;
      for (const glm::vec3& w : route->waypoints) {
        engine::GameObject* point = scene.CreateObject(fmt::format("Waypoint_{0}", ++number), &object->GetTransform());
        point->GetTransform().SetPosition(w);
      }
    }
  }
}

}  // namespace

City* CityBuilder::Build(std::shared_ptr<const CityLayout> layout, engine::Scene& scene, const CityBuildOptions& options) {
  if (!layout || layout->nodes.empty()) {
    engine::log::Error("[CityBuilder::Build] Empty city layout");
    return nullptr;
  }
  CityBuildContext context(*layout, options.tileSize, options.render);
  CityGroundBuilder(context).Build();
  CityStructureBuilder(context).Build();
  CityFurnitureBuilder(context).Build();
  City* city = Assembler(scene, context).Run(layout);
  BuildSlots(*layout, scene);
  return city;
}

}  // namespace game
