#pragma once
// Which of the 32 layers collide with which. Symmetric; everything collides by default.

#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  LayerCollisionMatrix();

  // Out-of-range layers are ignored.
  void SetCollision(int layerA, int layerB, bool collide);
  bool Collides(int layerA, int layerB) const;
  // Bit i set when `layer` collides with layer i (0 for an out-of-range layer).
  std::uint32_t MaskFor(int layer) const;

 private:
  std::array<std::uint32_t, kLayerCount> _rows;
};

}  // namespace engine
