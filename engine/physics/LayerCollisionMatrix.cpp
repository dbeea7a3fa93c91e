/*
 * Stores one 32-bit row per layer and writes each pair into both rows, so that Collides and
 * MaskFor can answer from a single row.
 */
#include "engine/physics/LayerCollisionMatrix.hpp"

namespace engine {

namespace {
bool InRange(int layer) { return layer >= 0 && layer < LayerCollisionMatrix::kLayerCount; }
}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { _rows.fill(0xFFFFFFFFu); }

void LayerCollisionMatrix::SetCollision(int layerA, int layerB, bool collide) {
  if (!InRange(layerA) || !InRange(layerB)) return;
  if (collide) {
    _rows[layerA] |= 1u << layerB;
    _rows[layerB] |= 1u << layerA;
  } else {
    // Turning off 3 against 5 clears bit 5 of row 3 and bit 3 of row 5.
    _rows[layerA] &= ~(1u << layerB);
    _rows[layerB] &= ~(1u << layerA);
  }
}

bool LayerCollisionMatrix::Collides(int layerA, int layerB) const {
  if (!InRange(layerA) || !InRange(layerB)) return false;
  return (_rows[layerA] >> layerB) & 1u;
}

std::uint32_t LayerCollisionMatrix::MaskFor(int layer) const { return InRange(layer) ? _rows[layer] : 0u; }

}  // namespace engine
