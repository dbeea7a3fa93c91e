#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class UiImage;
}

namespace game {

// One page mark under a carousel: its bar fills towards the selected page.
class CarouselIndicator : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  // direction 0 fills from the left, 1 from the right.
  void UpdateView(int direction, bool selected, float duration);
  engine::UiImage* Foreground() const;

 private:
  engine::Ref<engine::UiImage> _imageForeground;
  engine::RoutineHandle _fill;
};

}  // namespace game
