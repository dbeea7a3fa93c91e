#pragma once
// Put in a scene file, builds the city from its layout file on Awake:
//   {"type": "CityLoader", "_layout": "city/layout.json"}
// Headless runs get the colliders and slots without the render meshes.
#include <string>

#include "engine/core/Component.hpp"

namespace game {

class City;

class CityLoader : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Awake() override;

  City* Built() const { return _city; }

 private:
  std::string _layout = "city/layout.json";
  City* _city = nullptr;
};

}  // namespace game
