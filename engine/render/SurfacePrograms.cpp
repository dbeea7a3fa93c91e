/*
 * Reduces a material, the shadow setting and the fog mode to a small set of shader switches, and
 * builds one program for each combination the first time it is requested. For picks the switches,
 * Key turns them into the cache index and Defines into the text for the compiler. A new switch
 * must go into both, or two different variants would share one program.
 */
#include "engine/render/SurfacePrograms.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/render/ShaderSources.hpp"

namespace engine {

SurfaceVariant SurfaceVariant::For(const Material& m, bool shadows, FogMode fog) {
  SurfaceVariant v;
  switch (m.Mode) {
    case Shading::Lit: v.Mode = 0; break;
    case Shading::Unlit: v.Mode = 1; break;
    case Shading::Billboard: v.Mode = 2; break;
    case Shading::Ribbon: v.Mode = 2; break;
    case Shading::ContactShadow: v.Mode = 4; break;
  }
  const bool lit = v.Mode == 0;
  // Switches that have no effect in a mode are forced to zero, so unlit materials do not compile a
  // second program for shadows.
  v.Shadows = lit && shadows;
  v.SoftParticle = m.Mode == Shading::Billboard && m.SoftParticle && !m.MainTexture;
  // Near-matte surfaces (the ground, walls) would not show a highlight.
  v.Gloss = !lit || m.Smoothness <= 0.05f ? 0 : m.Smoothness <= 0.5f ? 1 : 2;
  // The numeric values of FogMode must agree with the FOG numbers tested in the shader.
  v.Fog = static_cast<int>(fog);
  return v;
}

// Mode takes bits 0 to 2, shadows 3, soft particles 4, gloss 5 and 6, fog 7 upwards. Lit with
// shadows, gloss 2 and fog 1 gives 8 + 64 + 128 = 200.
std::uint32_t SurfaceVariant::Key() const {
  return static_cast<std::uint32_t>(Mode) | static_cast<std::uint32_t>(Shadows) << 3 |
         static_cast<std::uint32_t>(SoftParticle) << 4 | static_cast<std::uint32_t>(Gloss) << 5 |
         static_cast<std::uint32_t>(Fog) << 7;
}

std::string SurfaceVariant::Defines() const {
  return fmt::format(
      "#define MODE {0}\n#define SHADOWS {1}\n#define SOFT_PARTICLE {2}\n#define GLOSS {3}\n#define FOG {4}\n", Mode,
      int(Shadows), int(SoftParticle), Gloss, Fog);
}

SurfacePrograms::Program* SurfacePrograms::Get(const SurfaceVariant& variant) {
  auto& slot = _programs[variant.Key()];
  // A failed build keeps its slot, so later calls return null at once instead of compiling and
  // logging again.
  if (slot) return slot->Shader.IsValid() ? slot.get() : nullptr;
  slot = std::make_unique<Program>();
  ShaderProgram& s = slot->Shader;
  const std::string defines = variant.Defines();
  if (!s.Build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, defines)) return nullptr;
  log::Debug("[SurfacePrograms::Get] Variant {0} built ({1} in all)", variant.Key(), _programs.size());
  auto L = [&s](const char* n) { return s.Location(n); };
  // The values are positional and must follow the member order of At.
  slot->At = {L("uModel"), L("uNormalMatrix"), L("uViewProjection"), L("uShadowMatrix"), L("uCameraPosition"),
              L("uCameraRight"), L("uCameraUp"), L("uRibbon"), L("uAlbedo"), L("uEmission"), L("uSmoothness"), L("uTexture"),
              L("uSunDirection"), L("uSunColor"), L("uAmbientSky"), L("uAmbientGround"), L("uShadowMap"),
              L("uShadowTexel"), L("uShadowStrength"), L("uFogColor"), L("uFogParams"), L("uLightCount"),
              L("uLightPosition[0]"), L("uLightColor[0]"), L("uLightDirection[0]"), L("uLightInner[0]")};
  return slot.get();
}

}  // namespace engine
