#pragma once
// A polyline of a given thickness drawn as a UI graphic (the map's route).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.hpp"

namespace game {

class UILine : public engine::Graphic {
 public:
  struct Mesh {
    std::vector<glm::vec2> vertices;  // local to the rectangle's pivot
    std::vector<std::uint32_t> indices;
  };

  void Visit(engine::Archive& a) override;
  void UpdatePoints(std::vector<glm::vec2> points, float scale);
  const Mesh& GetMesh();
  void Populate(engine::UiDrawList& list, float alpha) override;

 private:
  void Rebuild();
  std::vector<glm::vec2> _points;
  float _thickness = 10;
  float _scale = 1;
  bool _center = true;
  bool _dirty = true;
  glm::vec2 _builtFor{-1, -1};
  Mesh _mesh;
};

}  // namespace game
