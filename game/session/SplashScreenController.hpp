#pragma once
// A full-screen picture chosen at random each time the splash is shown.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class UiRatioFitter;
class UiImage;
}  // namespace engine

namespace game {

struct SplashScreenData {
  std::string Sprite;
  float AspectRatio = 16.0f / 9.0f;
  void Visit(engine::Archive& a) {
    a.Field("Sprite", Sprite);
    a.Field("AspectRatio", AspectRatio);
  }
};

class SplashScreenController : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void OnEnable() override;

 private:
  engine::Ref<engine::UiImage> _image;
  engine::Ref<engine::UiRatioFitter> _fitter;
  std::vector<SplashScreenData> _items;
};

}  // namespace game
