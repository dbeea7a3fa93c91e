#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::shaders {

// Every material: lit, unlit, billboards and ribbons (uMode picks the vertex path).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Full-screen gradient behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

// Shows the scene target in the window: upscaled, edges smoothed on request.
extern const char* const kPresentVertex;
extern const char* const kPresentFragment;

constexpr int kMaxLights = 8;

}  // namespace engine::shaders
