#include "game/ui/CarPortrait.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/presentation/CarBodyBuilder.hpp"
#include "game/presentation/CarBodyParams.hpp"
#include "game/ui/MeshPicture.hpp"
#include "game/ui/PictureSprites.hpp"

namespace game {
namespace {

// Seen from in front, to the right and above, like a brochure.
const glm::vec3 kEye = glm::vec3(4.2f, 2.1f, 5.4f);

}  // namespace

engine::Image CarPortrait::Paint(const CarBodyParams& body, int width, int height) {
  // Built for this picture and let go: a car's sprite is painted once, and kept
  // shared the model would stay in memory for the whole run.
  const CarBodyModel model = CarBodyBuilder::Build(body);
  auto bodyMaterials = model.bodyMaterials;
  if (!bodyMaterials.empty()) {
    // The model is unpainted; this picture wears the body's own colour.
    auto paint = std::make_shared<engine::Material>(*bodyMaterials[CarBodyModel::Paint]);
    paint->Tint = body.color;
    bodyMaterials[CarBodyModel::Paint] = paint;
  }
  MeshPicture picture(kEye);
  if (model.body) picture.Add(*model.body, bodyMaterials);
  if (model.wheel)
    for (const glm::vec3& centre : model.wheelPositions) {
      glm::mat4 m = glm::translate(glm::mat4(1), centre);
      if (centre.x < 0) m = glm::rotate(m, glm::pi<float>(), glm::vec3(0, 1, 0));  // rims face outwards
      picture.Add(*model.wheel, model.wheelMaterials, m);
    }
  return picture.Paint(width, height);
}

std::string CarPortrait::SpriteFor(int carId) {
  const std::string name = fmt::format("CarPortrait_{0}", carId);
  if (engine::UiSystem::Get().Sprites().Find(name)) return name;
  return PictureSprites::Register(name, Paint(CarBodyCatalog::ForCar(carId)));
}

}  // namespace game
