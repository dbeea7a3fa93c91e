/*
 * Draws the game's icons by formula instead of loading pictures. Each painter gets a pixel
 * position and combines signed distances, negative inside a shape: min joins shapes, max with a
 * negated distance cuts one out of another, and subtracting a number from a distance thickens or
 * rounds it. White then turns the final distance into opacity. Register adds the whole set in one
 * pass, and EnsureRegistered runs it just while the atlas has no icons of the game.
 */
#include "game/ui/GameSprites.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiSystem.hpp"

namespace game {
namespace {

using engine::Color;
using engine::SpriteAtlas;

// The coordinates in the painters are written for this 64-pixel square, with y growing upwards, so
// changing the size alone would not scale the icons.
constexpr int kIcon = 64;
constexpr float kHalf = kIcon * 0.5f;

// Projects p onto the line, clamps to the two ends and measures from there, so a stroke made by
// subtracting a radius gets round ends. The ends must differ, or the division is 0 by 0.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// Signed distance to a convex or star polygon by its edges (inside negative).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  // Squared distances are compared, and one root is taken at the end. The list must not be empty,
  // and neighbouring points must differ.
  float d = glm::dot(p - v[0], p - v[0]);
  // Flips at each edge crossed by a ray from p, so an odd number of crossings means inside. In
  // T_Ads' triangle at (32, 32) just the edge between (44, 32) and (26, 44) flips it, and the
  // nearest edge, x = 26, is 6 away: the result is -6.
  float s = 1;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // One end is tested with >= and the other with <, so a corner level with p is not counted for
    // both its edges.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up at 90 degrees and steps by 36, taking tips at even steps and notches at
    // odd ones.
    const float a = std::numbers::pi_v<float> * (0.5f + i * 0.2f);
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
  }
  return points;
}

// The colour stays white even where nothing is covered; just the alpha carries the shape.
Color White(float d) { return {1, 1, 1, SpriteAtlas::Coverage(d)}; }

void Register(SpriteAtlas& atlas) {
  const glm::vec2 c{kHalf, kHalf};
  // A banknote with a round mark in the middle.
  atlas.Add("T_Cash", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 p{x, y};
    const float bill = SpriteAtlas::RoundedBoxDistance(p, c, {29, 19}, 5);
    // A ring between the radii 6 and 12. It is cut clear, which leaves a solid dot in its middle.
    const float mark = std::abs(glm::length(p - c) - 9) - 3;
    return White(std::max(bill, -mark));
  });
  // A gold coin: a disc with an inner ring.
  atlas.Add("T_Gold", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 p{x, y};
    const float disc = glm::length(p - c) - 29;
    // Clears the band from radius 16.5 to 21.5 within the disc of 29.
    const float ring = std::abs(glm::length(p - c) - 19) - 2.5f;
    return White(std::max(disc, -ring));
  });
  atlas.Add("T_Star", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    // Lowered by 2, the top tip ends at 61 and the bottom ones near 5; centred, the tip would
    // reach 63 of the 64 pixels.
    return White(Polygon({x, y}, Star(c + glm::vec2(0, -2), 31, 13)));
  });
  // A video frame with a play mark: watch an ad.
  atlas.Add("T_Ads", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 p{x, y};
    const float frame = SpriteAtlas::RoundedBoxDistance(p, c, {29, 21}, 7);
    const float play = Polygon(p, {{26, 20}, {44, 32}, {26, 44}});
    return White(std::max(frame, -play));
  });
  // The same frame struck through, cut clear around the stroke: no more ads.
  atlas.Add("T_NoAds", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 p{x, y};
    const float frame = SpriteAtlas::RoundedBoxDistance(p, c, {29, 21}, 7);
    const float play = Polygon(p, {{26, 20}, {44, 32}, {26, 44}});
    const float line = Segment(p, {8, 6}, {56, 58});
    // The cut 6 to each side comes first and the stroke of 3 is joined after it, leaving 3 clear
    // pixels along both sides. In the other order the cut would erase the stroke.
    return White(std::min(std::max(std::max(frame, -play), -(line - 6)), line - 3));
  });
  atlas.Add("Icon_Play", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    // Growing the triangle by 2 also rounds its corners.
    return White(Polygon({x, y}, {{18, 8}, {54, 32}, {18, 56}}) - 2);
  });
  atlas.Add("Icon_Pause", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 p{x, y};
    return White(std::min(SpriteAtlas::RoundedBoxDistance(p, {22, 32}, {7, 24}, 3),
                          SpriteAtlas::RoundedBoxDistance(p, {42, 32}, {7, 24}, 3)));
  });
  atlas.Add("Icon_Close", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    return White(std::min(Segment(p, {16, 16}, {48, 48}), Segment(p, {16, 48}, {48, 16})) - 4.5f);
  });
  atlas.Add("Icon_Back", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    return White(std::min(Segment(p, {40, 12}, {20, 32}), Segment(p, {20, 32}, {40, 52})) - 5);
  });
  // Icon_Back's strokes mirrored about x = 32: 40 becomes 24, and 20 becomes 44.
  atlas.Add("Icon_ArrowRight", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    return White(std::min(Segment(p, {24, 12}, {44, 32}), Segment(p, {44, 32}, {24, 52})) - 5);
  });
  atlas.Add("Icon_Check", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    return White(std::min(Segment(p, {14, 32}, {27, 19}), Segment(p, {27, 19}, {50, 46})) - 5);
  });
  atlas.Add("Icon_Home", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    const float roof = Polygon(p, {{6, 34}, {32, 58}, {58, 34}});
    const float body = SpriteAtlas::RoundedBoxDistance(p, {32, 22}, {17, 16}, 2);
    const float door = SpriteAtlas::RoundedBoxDistance(p, {32, 14}, {5, 9}, 1);
    return White(std::max(std::min(roof, body), -door));
  });
  // A spanner: a handle and an open jaw.
  atlas.Add("Icon_Wrench", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y}, head{42, 42};
    const float handle = Segment(p, {14, 14}, {36, 36}) - 5.5f;
    // The slot is almost 20 long from the centre of a head of radius 13, so it breaks through the
    // rim and leaves the jaw open.
    const float jaw = Segment(p, head, head + glm::vec2(14, 14)) - 5.5f;
    return White(std::min(handle, std::max(glm::length(p - head) - 13, -jaw)));
  });
  // A circle run back on itself: put the car back on the road.
  atlas.Add("Icon_Reset", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 p{x, y}, d = p - c;
    const float angle = std::atan2(d.y, d.x);
    float ring = std::abs(glm::length(d) - 18) - 3.5f;
    // Clears the ring from 0 to about 74 degrees, the upper right, by raising its distance to at
    // least 3 outside.
    if (angle > 0 && angle < 1.3f) ring = std::max(ring, 3.0f);  // the gap the arrow points into
    // Points down along x = 50, which is where the ring of radius 18 around 32 meets its right
    // side.
    const float head = Polygon(p, {{40, 34}, {60, 34}, {50, 22}});
    return White(std::min(ring, head));
  });
  atlas.Add("Icon_Camera", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y}, lens{32, 28};
    const float body = std::min(SpriteAtlas::RoundedBoxDistance(p, lens, {26, 16}, 5),
                                SpriteAtlas::RoundedBoxDistance(p, {22, 46}, {8, 4}, 2));
    const float ring = glm::length(p - lens) - 11;
    // The lens opening of radius 11 is cut before the dot of radius 6 is joined, so a clear ring 5
    // wide stays between them.
    return White(std::min(std::max(body, -ring), glm::length(p - lens) - 6));
  });
  // A folded map in three panels.
  atlas.Add("Icon_Map", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    // Gaps of 3 pixels (22 to 25 and 39 to 42) part the panels, and their edges slope in turn up
    // and down like folds.
    const float left = Polygon(p, {{6, 12}, {22, 18}, {22, 56}, {6, 50}});
    const float middle = Polygon(p, {{25, 18}, {39, 12}, {39, 50}, {25, 56}});
    const float right = Polygon(p, {{42, 12}, {58, 18}, {58, 56}, {42, 50}});
    return White(std::min({left, middle, right}));
  });
  // A padlock: a shackle over a body with a keyhole.
  atlas.Add("Icon_Lock", kIcon, kIcon, glm::vec4(0), [](float x, float y) {
    const glm::vec2 p{x, y};
    const float body = SpriteAtlas::RoundedBoxDistance(p, {32, 22}, {20, 16}, 4);
    float shackle = std::abs(glm::length(p - glm::vec2(32, 40)) - 12) - 4;
    // Below y = 40 two upright bars around x = 20 and x = 44 replace the ring, which would
    // otherwise close into a full circle. They stop at y = 30.
    if (p.y < 40) shackle = std::max(std::abs(std::abs(p.x - 32) - 12) - 4, 30 - p.y);  // the legs, into the body
    const float hole = SpriteAtlas::RoundedBoxDistance(p, {32, 22}, {3, 6}, 2);
    return White(std::max(std::min(body, shackle), -hole));
  });
  atlas.Add("Icon_Gear", kIcon, kIcon, glm::vec4(0), [c](float x, float y) {
    const glm::vec2 d = glm::vec2{x, y} - c;
    float gear = glm::length(d) - 19;
    for (int i = 0; i < 8; ++i) {
      const float a = std::numbers::pi_v<float> * i / 4;
      // Turns the point back by a, so one tooth drawn on the x axis serves all eight directions.
      // At a = 90 degrees the point (0, 22) becomes (22, 0), the tooth's centre.
      const glm::vec2 r{d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a)};
      gear = std::min(gear, SpriteAtlas::RoundedBoxDistance(r, {22, 0}, {7, 5.5f}, 1.5f));
    }
    // The hole is cut after all teeth are joined.
    return White(std::max(gear, -(glm::length(d) - 8)));
  });
}

}  // namespace

void GameSprites::EnsureRegistered() {
  engine::SpriteAtlas& atlas = engine::UiSystem::Get().Sprites();
  // T_Cash, the first icon added, stands for the whole set: if it is there, nothing is painted
  // again.
  if (!atlas.Find("T_Cash")) Register(atlas);
}

}  // namespace game
