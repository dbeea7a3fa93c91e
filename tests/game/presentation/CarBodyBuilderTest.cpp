#include "game/presentation/CarBodyBuilder.hpp"

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "game/presentation/CarPanels.hpp"
#include "game/presentation/NumberPlate.hpp"

namespace {

using game::CarBodyDetail;
using game::CarBodyModel;

// Distance along the ray to the triangle, or a negative number when it misses.
float RayHit(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& a, const glm::vec3& b,
             const glm::vec3& c) {
  const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(direction, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-9f) return -1;
  const glm::vec3 t = origin - a;
  const float u = glm::dot(t, p) / det;
  const glm::vec3 q = glm::cross(t, e1);
  const float v = glm::dot(direction, q) / det;
  if (u < 0 || v < 0 || u + v > 1) return -1;
  return glm::dot(e2, q) / det;
}

// Looking at the car from the side, straight at a wheel: nothing of the
// body may stand in front of the rim or the tyre's upper half.
TEST(CarBodyBuilderTest, WheelsShowThroughTheirArches) {
  for (const CarBodyDetail detail : {CarBodyDetail::Full, CarBodyDetail::Light})
    for (const auto& params : game::CarBodyCatalog::All()) {
      const CarBodyModel model = game::CarBodyBuilder::Build(params, detail);
      const auto& v = model.body->Vertices();
      const auto& idx = model.body->Indices();
      int covered = 0, samples = 0;
      for (const glm::vec3& wheel : model.wheelPositions) {
        const float side = wheel.x < 0 ? -1.0f : 1.0f, face = std::abs(wheel.x) + params.wheelWidth * 0.5f;
        for (float angle = 0; angle <= 180; angle += 15)
          for (const float share : {0.3f, 0.6f, 0.9f}) {
            const float a = glm::radians(angle), r = params.wheelRadius * share;
            const glm::vec3 point{side * face, wheel.y + std::sin(a) * r, wheel.z + std::cos(a) * r};
            const glm::vec3 origin = point + glm::vec3(side * 2, 0, 0), direction{-side, 0, 0};
            ++samples;
            for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
              const float d = RayHit(origin, direction, v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]);
              if (d > 0 && d < 2 - 1e-3f) {
                ++covered;
                break;
              }
            }
          }
      }
      EXPECT_EQ(covered, 0) << params.id << (detail == CarBodyDetail::Full ? " (full)" : " (light)") << ": " << covered
                            << " of " << samples << " looks at a wheel meet the body";
    }
}

// The damage code takes doors, bonnet, bumpers and glass off every car.
TEST(CarBodyBuilderTest, EveryBodyHasEachPanelAndOpaqueGlass) {
  for (const auto& params : game::CarBodyCatalog::All()) {
    const CarBodyModel model = game::CarBodyBuilder::Build(params);
    const auto parts = game::CarPanels::Split(*model.body, params);
    for (int part = 0; part < game::CarPanels::PartCount; ++part)
      EXPECT_FALSE(parts[std::size_t(part)]->Indices().empty())
          << params.id << " has no " << game::CarPanels::Name(game::CarPanels::Part(part));
    EXPECT_FALSE(model.bodyMaterials[CarBodyModel::Glass]->IsTransparent()) << params.id;
    EXPECT_NE(model.bodyMaterials[CarBodyModel::Plate]->MainTexture, nullptr) << params.id;
  }
}

// Ink in each character's cell of a plate: the cells of a text of n
// characters, centred, five dots and a gap wide each.
std::vector<int> InkPerCell(const engine::Image& plate, int count) {
  const int scale = std::clamp((game::NumberPlate::kWidth - 10) / (6 * count), 1, 3);
  const int left = (game::NumberPlate::kWidth - (count * 6 * scale - scale)) / 2;
  std::vector<int> ink(std::size_t(count), 0);
  for (int cell = 0; cell < count; ++cell)
    for (int x = left + cell * 6 * scale; x < left + cell * 6 * scale + 5 * scale; ++x)
      for (int y = 1; y < game::NumberPlate::kHeight - 1; ++y) ink[std::size_t(cell)] += plate.GetPixel(x, y).r < 0.5f;
  return ink;
}

TEST(NumberPlateTest, DrawsEachCharacterInItsCell) {
  const auto shown = InkPerCell(game::NumberPlate::Draw("SL 007"), 6);
  for (const int cell : {0, 1, 3, 4, 5}) EXPECT_GT(shown[std::size_t(cell)], 20) << "character " << cell;
  EXPECT_EQ(shown[2], 0) << "the space";
  EXPECT_EQ(game::NumberPlate::Draw("sl 007"), game::NumberPlate::Draw("SL 007"));
  // Characters the font lacks stay blank; a long text shrinks to stay on the plate.
  EXPECT_EQ(InkPerCell(game::NumberPlate::Draw("A#B"), 3)[1], 0);
  const auto longText = InkPerCell(game::NumberPlate::Draw("ABCDEFGHIJKLMNOPQRST"), 20);
  for (std::size_t cell = 0; cell < longText.size(); ++cell) EXPECT_GT(longText[cell], 3) << "character " << cell;
}

}  // namespace
