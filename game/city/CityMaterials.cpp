/*
 * Paints the road, junction, crosswalk and facade textures in code and fills one material per
 * CitySurface, all in the constructor. The painting functions work in texture shares from 0 to 1
 * or in pixel indices; Paint turns them into a texture and Textured wraps that in a white
 * material.
 */
#include "game/city/CityMaterials.hpp"

#include <cmath>
#include <cstdint>
#include <functional>

namespace game {
namespace {

using engine::Color;

constexpr Color kAsphalt{0.30f, 0.31f, 0.33f};
constexpr Color kLineWhite{0.93f, 0.93f, 0.90f};
constexpr Color kLineYellow{0.95f, 0.78f, 0.22f};

// A small repeatable hash for speckle, so the textures are the same every run.
float Speckle(int x, int y) {
  // Unsigned arithmetic wraps on overflow, so the large products stay well defined. The low 16
  // bits over 65535 give a value from 0 to 1, both ends included.
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xFFFF) / 65535.0f;
}

// Calls fn once per pixel, with u and v taken at the pixel's centre, and is done with it on
// return; that is why callers can pass lambdas that capture locals by reference.
std::shared_ptr<engine::Texture> Paint(int width, int height, const std::function<Color(float u, float v, int x, int y)>& fn) {
  engine::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y, fn((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height), x, y));
  return std::make_shared<engine::Texture>(std::move(image));
}

Color Asphalt(int x, int y) {
  // Shifts the three channels together by at most 0.025 either way, so red runs from 0.275 to
  // 0.325 and the grain varies in brightness only.
  const float n = (Speckle(x, y) - 0.5f) * 0.05f;
  return {kAsphalt.r + n, kAsphalt.g + n, kAsphalt.b + n};
}

bool Near(float u, float centre, float halfWidth) { return std::abs(u - centre) <= halfWidth; }

// Markings across a carriageway of `lanes` lanes each way; u runs kerb to
// kerb, v along the road (one repeat = 12 m: a 4 m dash, an 8 m gap).
std::shared_ptr<engine::Texture> RoadTexture(int lanes, float widthMetres) {
  // A share of the road's width: on a 10 m street 0.007, so a whole line covers about 3.6 of the
  // 256 pixels; on a 24 m road only about 1.5.
  const float line = 0.14f / widthMetres * 0.5f;  // half of a 14 cm line
  return Paint(256, 64, [=](float u, float v, int x, int y) {
    if (Near(u, 0.035f, line) || Near(u, 0.965f, line)) return kLineWhite;
    if (lanes == 1) {
      if (Near(u, 0.5f, line) && v < 0.34f) return kLineWhite;
    } else {
      // The two centres lie 4.4 half-widths apart and each line takes one half-width of that,
      // which leaves a gap of 2.4, about 17 cm.
      if (Near(u, 0.5f - line * 2.2f, line) || Near(u, 0.5f + line * 2.2f, line)) return kLineYellow;
      for (int k = 1; k < lanes; ++k) {
        // Lane borders on one half of the road, mirrored below for the other: three lanes give
        // 0.167 and 0.333, then 0.833 and 0.667.
        const float lane = float(k) / float(lanes) * 0.5f;
        if ((Near(u, lane, line) || Near(u, 1.0f - lane, line)) && v < 0.34f) return kLineWhite;
      }
    }
    return Asphalt(x, y);
  });
}

std::shared_ptr<engine::Material> Textured(std::shared_ptr<engine::Texture> texture, float smoothness = 0.1f) {
  auto m = engine::Material::Colored(Color::White());
  m->MainTexture = std::move(texture);
  m->Smoothness = smoothness;
  return m;
}

}  // namespace

CityMaterials::CityMaterials() {
  auto& m = _materials;
  // Each of the 12 surfaces must be given a material in this constructor; one left out would make
  // Get return a null pointer.
  m[std::size_t(CitySurface::Ground)] = engine::Material::Colored(Color::White());
  m[std::size_t(CitySurface::Ground)]->Smoothness = 0.02f;
  m[std::size_t(CitySurface::Structure)] = engine::Material::Colored(Color::White());
  m[std::size_t(CitySurface::Furniture)] = engine::Material::Colored(Color::White());
  // Walls are white in the texture so each building's vertex colour shows.
  const Color homesGlass{0.50f, 0.58f, 0.66f}, officeGlass{0.52f, 0.64f, 0.76f}, towerGlass{0.60f, 0.74f, 0.86f};
  m[std::size_t(CitySurface::FacadeOffice)] = Textured(Paint(32, 32, [&](float u, float v, int, int) {
    // Glass reaches the right edge of the tile, so the strip left of 0.06 is the only upright
    // between neighbouring windows when the texture repeats.
    return (u > 0.06f && v > 0.28f && v < 0.86f) ? officeGlass : Color::White();
  }), 0.25f);
  m[std::size_t(CitySurface::FacadeHomes)] = Textured(Paint(32, 32, [&](float u, float v, int, int) {
    // The white bar in the middle catches just pixels 15 and 16 of 32; at 16 pixels across it
    // would vanish.
    if (u > 0.26f && u < 0.74f && v > 0.3f && v < 0.8f) return (u > 0.48f && u < 0.52f) ? Color::White() : homesGlass;
    if (u > 0.22f && u < 0.78f && v > 0.24f && v < 0.3f) return Color(0.85f, 0.85f, 0.85f);  // sill
    return Color::White();
  }), 0.15f);
  m[std::size_t(CitySurface::FacadeGlass)] = Textured(Paint(32, 32, [&](float u, float v, int, int) {
    return (u > 0.05f && v > 0.1f) ? towerGlass : Color(0.9f, 0.92f, 0.95f);
  }), 0.6f);
  m[std::size_t(CitySurface::RoadStreet)] = Textured(RoadTexture(1, 10));
  m[std::size_t(CitySurface::RoadAvenue)] = Textured(RoadTexture(2, 16));
  m[std::size_t(CitySurface::RoadHighway)] = Textured(RoadTexture(3, 24));
  m[std::size_t(CitySurface::Junction)] = Textured(Paint(32, 32, [](float, float, int x, int y) { return Asphalt(x, y); }));
  m[std::size_t(CitySurface::Crosswalk)] = Textured(Paint(32, 8, [](float u, float, int x, int y) {
    // The stripe fills half the tile, with asphalt on both sides to keep repeated stripes apart.
    return (u > 0.2f && u < 0.7f) ? kLineWhite : Asphalt(x, y);
  }));
  m[std::size_t(CitySurface::Water)] = engine::Material::Colored(Color(0.32f, 0.56f, 0.72f));
  m[std::size_t(CitySurface::Water)]->Smoothness = 0.85f;
}

// A surface added to the enum casts no shadow until it is listed here.
bool CityMaterials::CastsShadows(CitySurface s) {
  switch (s) {
    case CitySurface::Structure:
    case CitySurface::FacadeOffice:
    case CitySurface::FacadeHomes:
    case CitySurface::FacadeGlass: return true;
    default: return false;
  }
}

}  // namespace game
