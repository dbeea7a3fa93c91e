#pragma once
// How a surface looks. Shared between renderers through shared_ptr; static
// batching groups by everything here except the colours, which it bakes into
// vertex colours.
#include <memory>

#include "engine/core/Color.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

enum class Shading {
  Lit,       // sun, ambient, shadows, point and spot lights, fog
  Unlit,     // colour only (with fog)
  Billboard, // particles: quads that face the camera
  Ribbon,    // lines and trails: strips that turn their face to the camera
  // A soft dark patch on the ground under a car: black whose alpha fades from
  // the middle of the quad's UVs to its rim. Draw it blended, just above the ground.
  ContactShadow,
};

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
  Color Albedo = Color::White();
  // Multiplies the albedo: a car's paint colour over a neutral body material.
  Color Tint = Color::White();
  std::shared_ptr<Texture> MainTexture;
  // Added after lighting: lamps, brake lights, neon.
  Color Emission = Color::Black();
  float EmissionIntensity = 1.0f;
  // 0 matte .. 1 glossy: size and strength of the sun's highlight.
  float Smoothness = 0.0f;
  Shading Mode = Shading::Lit;
  BlendMode Blend = BlendMode::Opaque;
  bool DoubleSided = false;
  // Billboards: a round soft sprite instead of a square when there is no texture.
  bool SoftParticle = true;

  static std::shared_ptr<Material> Colored(Color albedo) {
    auto m = std::make_shared<Material>();
    m->Albedo = albedo;
    return m;
  }
  // Glass: transparent, glossy.
  static std::shared_ptr<Material> Glass(Color albedo) {
    auto m = Colored(albedo);
    m->Blend = BlendMode::Transparent;
    m->Smoothness = 0.9f;
    return m;
  }

  static std::shared_ptr<Material> ContactShadowOf(float darkness) {
    auto m = Colored(Color(0, 0, 0, darkness));
    m->Mode = Shading::ContactShadow;
    m->Blend = BlendMode::Transparent;
    return m;
  }

  bool IsTransparent() const { return Blend != BlendMode::Opaque; }
};

}  // namespace engine
