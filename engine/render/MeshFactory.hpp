#pragma once
// Low-poly primitives built in code.
#include <memory>

#include "engine/render/Mesh.hpp"

namespace engine::MeshFactory {

// Flat-shaded box centred on the origin.
std::shared_ptr<Mesh> Box(const glm::vec3& size, Color color = Color::White());
// Horizontal plane centred on the origin, facing +Y, UVs repeating every `uvTile` metres.
std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, float uvTile = 0.0f, Color color = Color::White());
// Cylinder around the X axis (a wheel), flat caps.
std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments, Color color = Color::White());
// Smooth low-poly sphere.
std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, Color color = Color::White());

// Adds a flat-shaded box to an existing mesh (for building compound shapes).
void AddBox(Mesh& mesh, const glm::vec3& center, const glm::vec3& size, Color color);

}  // namespace engine::MeshFactory
