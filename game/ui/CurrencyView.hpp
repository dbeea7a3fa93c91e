#pragma once
// The lobby's counters of the two currencies; on stores with a bank they are
// buttons into it, marked with a plus.
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine

namespace game {

class CurrencyView : public engine::Component {
 public:
  void Visit(engine::Archive& a) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::UiButton> _softButton, _hardButton;
  engine::Ref<engine::UiText> _softCount, _hardCount;
  engine::Ref<engine::GameObject> _plusObject;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace game
