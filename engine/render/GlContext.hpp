#pragma once
// Whether a GL context is current on this thread. GPU objects (meshes, textures,
// programs) upload lazily and only free their names while a context lives, so
// they can be created headless and outlive the window safely.
#include <cstdint>

namespace engine::gl {

bool ContextAlive();
// Each new context gets a new generation; names from an older one are stale.
std::uint32_t ContextGeneration();

// Called by the window when it makes or destroys its context.
void SetContextAlive(bool alive);

// Pins the GL driver the new context loaded, so leak reports from it keep its name.
void KeepDriverLoaded();

}  // namespace engine::gl
