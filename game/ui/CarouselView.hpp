/*
 * Builds the strip by copying an item template and a mark template once per data entry, then moves
 * the whole strip so that the current item lands in the viewport. The rules class decides
 * direction and index without touching the UI, and the view applies the result with tweens. A
 * routine drives the walk; a drag stops it, moves the strip by hand, and restarts it with an
 * immediate step. Awake must run before UpdateView, since it records the strip's resting place and
 * moves the templates out of the way.
 */
#pragma once
// A strip of items sliding sideways inside a viewport, one page mark per item.
// It walks back and forth through the items by itself every few seconds and
// follows swipes; a click goes to the item in view.
#include <algorithm>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Archive.hpp"
#include "engine/core/ArchiveRef.hpp"
#include "engine/core/EnumNames.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFactory.hpp"
#include "engine/ui/UiPointerEvents.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/ui/CarouselIndicator.hpp"
#include "game/foundation/GameRandom.hpp"

namespace game {

class ICarouselData {
 public:
  virtual ~ICarouselData() = default;
};

// What an item component offers the carousel: Init is called once on each fresh copy, and OnClick
// when the carousel is clicked while that item is current.
template <class T>
class ICarouselItem {
 public:
  virtual ~ICarouselItem() = default;
  virtual const T& Data() const = 0;
  virtual void Init(const T& data) = 0;
  virtual void OnClick() = 0;
};

struct CarouselStep {
  int direction;  // 0 left, 1 right
  int index;
};

class CarouselRules {
 public:
  static constexpr int MinItemsCount = 2;
  static constexpr float SwipeShare = 0.2f;
  enum class DefaultItemType { First = 0, Last = 1, Random = 2 };
  // The back-and-forth walk: on to the end in one direction, then turn.
  static CarouselStep Next(CarouselStep current, int count) {
    // Needs at least two items, or the turn would leave the range. With three items, {1, 1} gives
    // {1, 2}, then the end turns it to {0, 1}.
    if (current.direction == 1) return current.index < count - 1 ? CarouselStep{1, current.index + 1} : CarouselStep{0, current.index - 1};
    return current.index > 0 ? CarouselStep{0, current.index - 1} : CarouselStep{1, current.index + 1};
  }
  // The first item starts the walk to the right and the last one to the left, so neither begins
  // with a turn. The count must be at least 1 for the random range to be valid.
  static CarouselStep Default(DefaultItemType type, int count, std::mt19937& random) {
    switch (type) {
      case DefaultItemType::First: return {1, 0};
      case DefaultItemType::Last: return {0, count - 1};
      case DefaultItemType::Random: break;
    }
    return {std::uniform_int_distribution<int>(0, 1)(random), std::uniform_int_distribution<int>(0, count - 1)(random)};
  }
  // A swipe of more than a fifth of the screen sets the direction; a shorter one keeps it.
  static int DirectionAfterSwipe(int direction, float share) {
    // A positive share means the pointer moved right, which pulls the previous item into view. On
    // a screen 1000 wide, a press at 800 released at 500 gives -0.3 and so direction 1; exactly
    // 0.2 either way changes nothing.
    if (share > SwipeShare) return 0;
    if (share < -SwipeShare) return 1;
    return direction;
  }
};

template <class TItem, class TData>
class CarouselView : public engine::Component, public engine::UiPointerHandler {
 public:
  using DefaultItemType = CarouselRules::DefaultItemType;
  static constexpr int MinItemsCount = CarouselRules::MinItemsCount;

  void Visit(engine::Archive& a) override {
    a.Field("_itemsViewport", _itemsViewport);
    a.Field("_itemsLayout", _itemsLayout);
    a.Field("_itemTemplate", _itemTemplate);
    a.Field("_indicatorsLayout", _indicatorsLayout);
    a.Field("_indicatorTemplate", _indicatorTemplate);
    a.Field("_showDuration", _showDuration);
    a.Field("_slideDuration", _slideDuration);
    a.Field("_defaultItem", _defaultItem);
  }

  void Awake() override {
    if (_itemsLayout) _defaultLayoutPosition = _itemsLayout->LocalPosition();
    if (TItem* item = _itemTemplate.Get()) {
      auto* rect = item->template GetComponent<engine::RectTransform>();
      // Falls back to the size delta when the rect has no width yet.
      _itemWidth = rect ? (rect->Rect().width > 0 ? rect->Rect().width : rect->SizeDelta().x) : 0;
      // Parking takes the template out of the strip, where Clear would otherwise destroy it along
      // with the old copies.
      Park(*item->GetGameObject());
    }
    if (CarouselIndicator* indicator = _indicatorTemplate.Get()) Park(*indicator->GetGameObject());
  }

  void UpdateView(const std::vector<TData>& itemsData) {
    // The old walk must end before its items are cleared, or it would step through the new list
    // alongside the new walk.
    StopAllRoutines();
    Clear(_itemsLayout.Get());
    Clear(_indicatorsLayout.Get());
    _items.clear();
    _indicators.clear();
    for (const TData& data : itemsData) {
      if (TItem* item = Make<TItem>(_itemTemplate.Get(), _itemsLayout.Get())) {
        item->Init(data);
        _items.emplace_back(item);
      }
      if (CarouselIndicator* indicator = Make<CarouselIndicator>(_indicatorTemplate.Get(), _indicatorsLayout.Get()))
        _indicators.emplace_back(indicator);
    }
    if (engine::RectTransform* strip = _itemsLayout.Get()) {
      strip->SetLocalPosition(_defaultLayoutPosition);
      // UpdateItem reads the items' positions, so the layout has to be worked out now.
      strip->ForceLayout();
    }
    const int count = ItemsCount();
    // With fewer than two items there is nowhere to walk: the marks are hidden, no routine starts,
    // and the drag handlers return early.
    if (count >= MinItemsCount) {
      if (_indicatorsLayout) _indicatorsLayout->GetGameObject()->SetActive(true);
      const CarouselStep start = CarouselRules::Default(_defaultItem, count, GameRandom::Shared());
      _currentDirection = start.direction;
      _currentIndex = start.index;
      // Previous and current are the same here, so the mark is first told to empty and then to
      // fill; the second call replaces the first one's tween. A zero duration places the strip
      // without a visible slide.
      UpdateItem(_currentIndex, _currentIndex, 0);
      _autoAdvance = StartRoutine(AutoAdvance(false));
    } else {
      if (_indicatorsLayout) _indicatorsLayout->GetGameObject()->SetActive(false);
      _currentIndex = 0;
    }
  }

  // Takes one step of the walk and slides there. It does not check the count itself, so call it
  // only with at least two items.
  void ShowNext() {
    const int previous = _currentIndex;
    const CarouselStep next = CarouselRules::Next({_currentDirection, _currentIndex}, ItemsCount());
    _currentDirection = next.direction;
    _currentIndex = next.index;
    UpdateItem(previous, _currentIndex, _slideDuration);
  }

  int CurrentIndex() const { return _currentIndex; }
  int CurrentDirection() const { return _currentDirection; }
  int ItemsCount() const { return static_cast<int>(_items.size()); }
  // Null for an index out of range and for an item that has since been destroyed.
  TItem* Item(int index) const { return index >= 0 && index < ItemsCount() ? _items[index].Get() : nullptr; }
  CarouselIndicator* Indicator(int index) const {
    return index >= 0 && index < static_cast<int>(_indicators.size()) ? _indicators[index].Get() : nullptr;
  }
  float ShowDuration() const { return _showDuration; }

  unsigned PointerEvents() const override { return Click | BeginDrag | Drag | EndDrag; }
  void OnPointerClick(engine::PointerEventData&) override {
    if (TItem* item = Item(_currentIndex)) item->OnClick();
  }
  void OnBeginDrag(engine::PointerEventData&) override {
    if (ItemsCount() < MinItemsCount) return;
    // The walk must not step while the finger holds the strip; OnEndDrag starts it again.
    _autoAdvance.Stop();
    if (_itemsLayout) _beginDragLayoutPosition = _itemsLayout->LocalPosition();
  }
  void OnDrag(engine::PointerEventData& data) override {
    if (ItemsCount() < MinItemsCount) return;
    // The offset is taken from the position at the drag's start, not added up per event, so it
    // cannot drift. A share of -0.3 with items 400 wide puts the strip 120 to the left of that
    // position.
    if (engine::RectTransform* strip = _itemsLayout.Get())
      strip->SetLocalPosition(_beginDragLayoutPosition + glm::vec2(SwipeShare(data) * _itemWidth, 0));
  }
  void OnEndDrag(engine::PointerEventData& data) override {
    if (ItemsCount() < MinItemsCount) return;
    // The swipe only sets the direction, and the step follows the usual rule. A short swipe
    // therefore still moves on, and a swipe past either end turns back: {0, 0} goes to item 1.
    _currentDirection = CarouselRules::DirectionAfterSwipe(_currentDirection, SwipeShare(data));
    _autoAdvance.Stop();
    _autoAdvance = StartRoutine(AutoAdvance(true));
  }

 private:
  static float SwipeShare(const engine::PointerEventData& data) {
    // The floor of 1 avoids dividing by zero when the screen has no width.
    const float width = std::max(engine::UiSystem::Get().ScreenSize().x, 1.0f);
    return std::clamp((data.position.x - data.pressPosition.x) / width, -1.0f, 1.0f);
  }
  void Park(engine::GameObject& object) {
    object.GetTransform().SetParent(&GetTransform(), false);
    object.SetActive(false);
  }
  static void Clear(engine::RectTransform* parent) {
    if (!parent) return;
    // Loops over a copy of the child list, so changes to the real list while children are
    // destroyed cannot upset the loop.
    for (engine::Transform* child : std::vector<engine::Transform*>(parent->GetTransform().Children())) {
      child->GetGameObject()->SetActive(false);  // out of the layout before it is gone
      engine::Destroy(child->GetGameObject());
    }
  }
  template <class T>
  static T* Make(const engine::Component* original, engine::RectTransform* parent) {
    if (!original || !parent) return nullptr;
    engine::GameObject* copy = engine::UiFactory::Instantiate(*original->GetGameObject(), parent->GetTransform());
    if (!copy) return nullptr;
    // The template was parked inactive, so the copy has to be switched on.
    copy->SetActive(true);
    return copy->GetComponent<T>();
  }

  // With now set, the first step comes without the wait, which is how a finished swipe gets its
  // response. The loop has no end of its own and runs until it is stopped.
  engine::Routine AutoAdvance(bool now) {
    if (now) ShowNext();
    for (;;) {
      co_await engine::WaitForSeconds{_showDuration};
      ShowNext();
    }
  }

  void UpdateItem(int previous, int current, float duration) {
    // The two marks use opposite origins so the fill seems to pass between them. Going from 1 to
    // 2, the old bar shrinks towards its right edge while the new one grows from its left; going
    // back mirrors this.
    if (CarouselIndicator* indicator = Indicator(previous)) indicator->UpdateView(previous < current ? 1 : 0, false, duration);
    if (CarouselIndicator* indicator = Indicator(current)) indicator->UpdateView(previous >= current ? 1 : 0, true, duration);
    engine::RectTransform* strip = _itemsLayout.Get();
    TItem* item = Item(current);
    auto* itemRect = item ? item->template GetComponent<engine::RectTransform>() : nullptr;
    if (!strip || !itemRect) return;
    const glm::vec2 viewport = _itemsViewport ? _itemsViewport->Rect().Size() : glm::vec2(0);
    const glm::vec2 v = itemRect->LocalPosition();
    // Strip x plus item x always comes to minus half the viewport's width, so each item stops at
    // the same place. With a viewport 400 wide and an item at x 600, the strip goes to -800 and
    // the item shows at -200.
    const glm::vec2 target{-(viewport.x * 0.5f + v.x), viewport.y * 0.5f + v.y};
    _slide.Stop();
    // Starting from the strip's present place lets the slide continue from wherever a drag left
    // it.
    const glm::vec2 from = strip->LocalPosition();
    engine::Ref<engine::RectTransform> ref = strip;
    _slide = engine::UiTween::Value(*this, 0, 1, {.duration = duration, .ease = engine::Ease::OutQuad},
                                    [ref, from, target](float t) {
                                      if (auto* s = ref.Get()) s->SetLocalPosition(from + (target - from) * t);
                                    });
  }

  engine::Ref<engine::RectTransform> _itemsViewport, _itemsLayout;
  engine::Ref<TItem> _itemTemplate;
  engine::Ref<engine::RectTransform> _indicatorsLayout;
  engine::Ref<CarouselIndicator> _indicatorTemplate;
  float _showDuration = 5;
  float _slideDuration = 0.5f;
  DefaultItemType _defaultItem = DefaultItemType::First;
  std::vector<engine::Ref<TItem>> _items;
  std::vector<engine::Ref<CarouselIndicator>> _indicators;
  glm::vec2 _defaultLayoutPosition{0}, _beginDragLayoutPosition{0};
  float _itemWidth = 0;
  int _currentDirection = 1;
  int _currentIndex = 0;
  engine::RoutineHandle _autoAdvance, _slide;
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::CarouselRules::DefaultItemType, {game::CarouselRules::DefaultItemType::First, "First"},
                      {game::CarouselRules::DefaultItemType::Last, "Last"},
                      {game::CarouselRules::DefaultItemType::Random, "Random"});
