/*
 * Renders meshes to an image on the CPU with an orthographic view. Add culls, lights and projects
 * each triangle into view space and stores it with one flat colour; Paint then fits a copy of all
 * the triangles to the picture, orders them, rasterizes them at a higher resolution and averages
 * the samples down. The stored triangles are not changed by painting, so one object can be painted
 * at several sizes. Colours are premultiplied while blending and turned back to straight alpha for
 * the image.
 */
#include "game/ui/MeshPicture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace game {
namespace {

// Samples per picture pixel along each axis, so every pixel averages 3 × 3 = 9 of them.
constexpr int kSupersample = 3;
// Threads a picture is painted on at most.
constexpr int kMaxBands = 4;
const glm::vec3 kTowardsLight = glm::normalize(glm::vec3(-0.3f, 1.0f, 0.5f));

using Triangle = MeshPicture::Triangle;

// Scales the projected triangles so the models fill the picture, y turned downwards.
void Fit(std::vector<Triangle>& triangles, int width, int height) {
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Triangle& t : triangles)
    for (const glm::vec3& c : t.corner) low = glm::min(low, glm::vec2(c)), high = glm::max(high, glm::vec2(c));
  // The floor keeps the scale finite when the models have no width or no height in the view.
  const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-3f));
  // The smaller ratio keeps the proportions and 0.94 leaves a margin. An extent of 4 × 2 on a 300
  // × 300 canvas gives 0.94 · min(75, 150) = 70.5, so the model is 282 wide with 9 left free on
  // each side. Depth is not scaled, as it is only compared.
  const float scale = 0.94f * std::min(width / extent.x, height / extent.y);
  const glm::vec2 offset = (glm::vec2(width, height) - extent * scale) * 0.5f;
  for (Triangle& t : triangles)
    for (glm::vec3& c : t.corner) {
      c.x = offset.x + (c.x - low.x) * scale;
      c.y = height - (offset.y + (c.y - low.y) * scale);
    }
}

// A band of the supersampled picture: rows top .. top + height - 1.
struct Canvas {
  int width, top, height;
  std::vector<glm::vec4> color;  // premultiplied
  std::vector<float> depth;

  Canvas(int w, int firstRow, int h)
      : width(w), top(firstRow), height(h), color(std::size_t(w) * h, glm::vec4(0)),
        depth(color.size(), std::numeric_limits<float>::max()) {}

  void Draw(const Triangle& t) {
    const glm::vec3 &a = t.corner[0], &b = t.corner[1], &c = t.corner[2];
    // Twice the signed area, its sign depending on the winding. Dividing the weights by it makes
    // them positive inside the triangle for either winding.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) return;
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    // Rows are clipped to this band, so a triangle crossing several bands is drawn in part by
    // each.
    const int y0 = std::max(top, int(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(top + height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    const glm::vec4 source(t.color.r * t.color.a, t.color.g * t.color.a, t.color.b * t.color.a, t.color.a);
    // The weights are linear in x: start each row with them and step across it
    // (the portraits of a lobby's cards are painted while it opens).
    const float inverse = 1.0f / area;
    const float stepA = (b.y - c.y) * inverse, stepB = (c.y - a.y) * inverse;
    for (int y = y0; y <= y1; ++y) {
      const glm::vec2 p(x0 + 0.5f, y + 0.5f);
      float wa = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) * inverse;
      float wb = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) * inverse;
      for (int x = x0; x <= x1; ++x, wa += stepA, wb += stepB) {
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const float z = wa * a.z + wb * b.z + wc * c.z;
        const std::size_t at = std::size_t(y - top) * width + x;
        // Blended triangles are tested against the depth but do not write it: opaque parts in
        // front hide them, while several layers of glass add up.
        if (z >= depth[at]) continue;
        if (t.blended) {
          color[at] = source + color[at] * (1 - source.a);
        } else {
          color[at] = source;
          depth[at] = z;
        }
      }
    }
  }
};

}  // namespace

MeshPicture::MeshPicture(glm::vec3 eye) : _forward(glm::normalize(-eye)) {
  // The eye must be neither at the origin nor straight above or below it, where a vector to
  // normalize would have no length. An eye at (0, 0, -5) gives forward (0, 0, 1), right (1, 0, 0)
  // and up (0, 1, 0).
  _right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), _forward));
  _up = glm::cross(_forward, _right);
}

void MeshPicture::Add(const engine::Mesh& mesh, const std::vector<std::shared_ptr<engine::Material>>& materials,
                      const glm::mat4& model) {
  const auto& vertices = mesh.Vertices();
  const auto& colors = mesh.Colors();
  const auto& indices = mesh.Indices();
  // A submesh without a matching material is left out; the materials given must not be null, as
  // they are dereferenced here.
  for (std::size_t s = 0; s < mesh.SubmeshCount() && s < materials.size(); ++s) {
    const engine::Material& material = *materials[s];
    const engine::Submesh range = mesh.GetSubmesh(s);
    for (std::uint32_t i = range.First; i + 2 < range.First + range.Count && i + 2 < indices.size(); i += 3) {
      glm::vec3 world[3];
      glm::vec3 tint(0);
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t index = indices[i + k];
        world[k] = glm::vec3(model * glm::vec4(vertices[index], 1));
        const engine::Color c = index < colors.size() ? colors[index] : engine::Color::White();
        tint += glm::vec3(c.r, c.g, c.b) / 3.0f;
      }
      glm::vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
      // A triangle with practically no area has no usable normal.
      if (glm::length(normal) < 1e-9f) continue;
      normal = glm::normalize(normal);
      // A normal along the view direction points away from the eye. Double-sided materials keep
      // such a triangle, with the normal turned round so the visible side is lit.
      if (glm::dot(normal, _forward) > 0) {
        if (!material.DoubleSided) continue;
        normal = -normal;
      }
      // Light runs from 0.45 on sides turned away from the light to 1.0 on those facing it
      // squarely.
      const float light = 0.45f + 0.55f * std::max(0.0f, glm::dot(normal, kTowardsLight));
      const glm::vec3 albedo = tint * glm::vec3(material.Albedo.r * material.Tint.r, material.Albedo.g * material.Tint.g,
                                                material.Albedo.b * material.Tint.b);
      const glm::vec3 emission =
          glm::vec3(material.Emission.r, material.Emission.g, material.Emission.b) * material.EmissionIntensity;
      const glm::vec3 lit = glm::min(albedo * light + emission, glm::vec3(1));
      Triangle t;
      for (int k = 0; k < 3; ++k)
        t.corner[k] = {glm::dot(world[k], _right), glm::dot(world[k], _up), glm::dot(world[k], _forward)};
      t.blended = material.Blend != engine::BlendMode::Opaque;
      // Opaque materials ignore their alpha, so they cover fully whatever their colours hold.
      t.color = engine::Color(lit.r, lit.g, lit.b, t.blended ? material.Albedo.a * material.Tint.a : 1.0f);
      _triangles.push_back(t);
    }
  }
}

engine::Image MeshPicture::Paint(int width, int height) const {
  const int w = width * kSupersample, h = height * kSupersample;
  // Fit rewrites the corners, so it works on a copy.
  std::vector<Triangle> triangles = _triangles;
  if (!triangles.empty()) {
    Fit(triangles, w, h);
    std::stable_partition(triangles.begin(), triangles.end(), [](const Triangle& t) { return !t.blended; });
    auto firstBlended = std::find_if(triangles.begin(), triangles.end(), [](const Triangle& t) { return t.blended; });
    // Compares the sums of the corner depths, which orders by mean depth; larger z is farther
    // away, so the farthest glass is drawn first and nearer glass blends over it.
    std::sort(firstBlended, triangles.end(), [](const Triangle& a, const Triangle& b) {
      return a.corner[0].z + a.corner[1].z + a.corner[2].z > b.corner[0].z + b.corner[1].z + b.corner[2].z;
    });
  }
  engine::Image image(width, height, engine::Color::Clear());
  // Bands of whole picture rows paint on their own threads: every pixel still
  // sees the triangles in the same order, so the picture is the same as in one pass.
  auto paintRows = [&](int firstRow, int endRow) {
    Canvas canvas(w, firstRow * kSupersample, (endRow - firstRow) * kSupersample);
    for (const Triangle& t : triangles) canvas.Draw(t);
    for (int y = firstRow; y < endRow; ++y)
      for (int x = 0; x < width; ++x) {
        glm::vec4 sum(0);
        for (int sy = 0; sy < kSupersample; ++sy)
          for (int sx = 0; sx < kSupersample; ++sx)
            sum += canvas.color[std::size_t((y - firstRow) * kSupersample + sy) * w + x * kSupersample + sx];
        sum /= float(kSupersample * kSupersample);
        // Dividing by the alpha keeps edges from darkening: with 3 of 9 samples opaque red the sum
        // averages to red 1/3 and alpha 1/3, which becomes full red at alpha 1/3. An uncovered
        // pixel stays at zero.
        const glm::vec3 straight = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
        image.SetPixel(x, y, engine::Color(straight.r, straight.g, straight.b, sum.a));
      }
  };
  // The core count may be reported as 0, hence the lower bound of 1; the height caps the bands so
  // that none is empty.
  const int bands =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, std::min(kMaxBands, height)));
  std::vector<std::thread> threads;
  // Neighbouring bands compute their shared boundary the same way, so no row is missed or painted
  // twice: height 10 in 4 bands gives 0–2, 2–5, 5–7 and 7–10, end excluded. The calling thread
  // paints the first.
  for (int band = 1; band < bands; ++band)
    threads.emplace_back(paintRows, height * band / bands, height * (band + 1) / bands);
  paintRows(0, height / bands);
  // The threads use this function's locals by reference and write their rows into the image, so
  // all must finish before it is returned.
  for (std::thread& thread : threads) thread.join();
  return image;
}

}  // namespace game
