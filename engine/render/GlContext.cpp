/*
 * Holds the context state in two globals; the generation rises only when a dead context becomes
 * alive, so repeated calls with true change nothing.
 */
#include "engine/render/GlContext.hpp"

namespace engine::gl {
namespace {
bool g_alive = false;
std::uint32_t g_generation = 0;
}  // namespace

bool ContextAlive() { return g_alive; }
std::uint32_t ContextGeneration() { return g_generation; }

void SetContextAlive(bool alive) {
  if (alive && !g_alive) ++g_generation;
  g_alive = alive;
}

}  // namespace engine::gl
