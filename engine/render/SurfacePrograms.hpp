#pragma once
// The surface program compiled once per combination of features a draw needs.
// Software GL runs every side of a branch for every pixel, so a matte wall
// must not pay for shadow lookups, local lights or the mirrored sky it does
// not use: each variant holds only its own code. Variants are built on first
// use and kept until the context goes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/ShaderProgram.hpp"

namespace engine {

struct Material;
enum class FogMode;

struct SurfaceVariant {
  int Mode = 0;  // 0 lit, 1 unlit, 2 billboard or ribbon, 4 contact shadow
  bool Shadows = false;
  bool SoftParticle = false;
  int Gloss = 0;  // 0 matte, 1 sun highlight, 2 highlight and mirrored sky
  int Fog = 0;    // a FogMode

  // What this material needs under this frame's shadows and fog.
  static SurfaceVariant For(const Material& material, bool shadows, FogMode fog);
  std::uint32_t Key() const;
  std::string Defines() const;
};

class SurfacePrograms {
 public:
  struct Locations {
    int model, normalMatrix, viewProjection, shadowMatrix, cameraPosition, cameraRight, cameraUp, ribbon;
    int albedo, emission, smoothness, texture;
    int sunDirection, sunColor, ambientSky, ambientGround;
    int shadowMap, shadowTexel, shadowStrength;
    int fogColor, fogParams;
    int lightCount, lightPosition, lightColor, lightDirection, lightInner;
  };
  struct Program {
    ShaderProgram Shader;
    Locations At{};
    std::uint64_t FrameStamp = 0;  // the camera whose uniforms it holds
    std::uint32_t LightMask = 0;   // the frame's lights it holds
  };

  // Null when the variant does not compile (logged once).
  Program* Get(const SurfaceVariant& variant);

 private:
  std::unordered_map<std::uint32_t, std::unique_ptr<Program>> _programs;
};

}  // namespace engine
