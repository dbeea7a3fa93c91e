#pragma once
// A coin or cash pick-up on the road; pays at once, or after an ad when the
// record asks for one.
#include "engine/core/Object.hpp"
#include "game/race/CheckPoint.hpp"

namespace game {

class CurrencyPointItem;

// Shows the soft-currency model for 1, the hard one for 2, neither otherwise.
class CurrencyModelView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _softModel, _hardModel;
  void Visit(engine::Archive& a) override;
  void SetModel(int type);
};

class CurrencyCheckPoint : public CheckPoint {
 public:
  engine::Ref<CurrencyModelView> _modelView;
  engine::Ref<engine::GameObject> _adsObject;
  const CurrencyPointItem* Item = nullptr;
  bool Adsable = false;

  void Visit(engine::Archive& a) override;
  bool IsCurrency() const override { return true; }

 protected:
  bool OnInit() override;
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerExited(engine::Collider& other) override;
};

}  // namespace game
