#pragma once
// What a graphics quality level buys. Software GL is bound by pixels, so the
// render scale is the big lever; shadows, draw distance and edge smoothing
// follow. Levels run from 0 (Low) to 3 (Ultra).
#include <string>

namespace engine {

struct RenderQuality {
  float RenderScale = 1.0f;        // share of the window's width and height the 3D view is drawn at
  bool PostAntialiasing = true;    // edge smoothing when the view is shown
  bool SunShadows = true;          // off: only the soft patches under cars
  int ShadowMapSize = 2048;
  float ShadowDistance = 120.0f;   // metres from the camera
  float DrawDistance = 900.0f;     // metres; the fog closes in before it
  bool Effects = true;             // particles and trails
  // Things that cover fewer pixels of the 3D view than this across are not
  // drawn: a far car's wheels and lights cost a draw each and hardly show.
  float SmallestPixels = 0.0f;

  static constexpr int kLevels = 4;
  // Out-of-range levels take the nearest one.
  static RenderQuality ForLevel(int level);
  static std::string NameOf(int level);
};

}  // namespace engine
