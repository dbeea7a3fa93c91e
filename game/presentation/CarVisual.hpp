#pragma once
// Dresses a car in its generated body and wheels once it exists: the body
// fitted to the template's wheel mounts and size and cut into its panels
// (doors, bonnet, bumpers, glass), one wheel mesh per wheel model (turned
// outward on the left), and the car's visibility for the wheels' animation.
#include <string>

#include "engine/core/GameObject.hpp"

namespace engine {
class MeshRenderer;
}

namespace game {

class CarVisual : public engine::Component {
 public:
  // A body of the catalog by id ("super_wedge"); empty: the one for `_carId`.
  std::string _bodyId;
  int _carId = 1;

  void Visit(engine::Archive& a) override;
  void Awake() override;

  engine::MeshRenderer* BodyRenderer() const { return _body.Get(); }

 private:
  engine::Ref<engine::MeshRenderer> _body;
};

}  // namespace game
