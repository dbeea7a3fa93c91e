#pragma once
// The daily calendar: one view per day of the daily catalog; the day that is
// due can be taken. The views are made once and kept as they were left.
#include <vector>

#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace game {

class DailyItemView;

class DailyWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  const std::vector<DailyItemView*>& Views() const { return _views; }

 private:
  engine::Ref<engine::GameObject> _container;
  std::vector<DailyItemView*> _views;
  std::vector<engine::Subscription> _clicks;
};

}  // namespace game
