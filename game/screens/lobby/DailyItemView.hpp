#pragma once
// One day of the daily calendar: its reward, its day number, and whether it is
// taken, due (pulsing, clickable) or still to come.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class UiButton;
class UiImage;
class UiText;
class Transform;
}  // namespace engine

namespace game {

class DailyItem;

class DailyItemView : public engine::Component {
 public:
  engine::Event<const DailyItem&> Clicked;

  // Builds the view's pieces under `parent` and shows `item`.
  static DailyItemView* Create(engine::Transform& parent, const DailyItem& item);
  void Init(const DailyItem& item);

  bool Available() const { return _available; }
  bool Received() const { return _received; }
  const DailyItem* Item() const { return _item; }
  // The click of the view's button.
  void Click();

 private:
  void Build();
  void ShowReceived();
  void Pulse(bool on);

  const DailyItem* _item = nullptr;
  bool _available = false, _received = false;
  engine::UiButton* _button = nullptr;
  engine::UiImage *_rewardImage = nullptr, *_outlineImage = nullptr, *_checkmarkImage = nullptr;
  engine::UiImage *_receivedBackgroundImage = nullptr, *_availableBackgroundImage = nullptr, *_gradientImage = nullptr;
  engine::UiText *_rewardLabel = nullptr, *_dayLabel = nullptr;
  engine::Subscription _click;
  engine::RoutineHandle _pulse;
};

}  // namespace game
