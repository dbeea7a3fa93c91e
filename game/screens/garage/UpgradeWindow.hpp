#pragma once
// The current car's four upgrade lines and its nitro kit, with its rating bars.
#include <cstdint>

#include "engine/core/Event.hpp"
#include "game/ui/WindowBase.hpp"

namespace game {

class CarParametersView;
class NitroPanel;
class UpgradePanel;

class UpgradeWindow : public WindowSimple {
 public:
  void Visit(engine::Archive& a) override;
  using WindowSimple::Init;
  void Init() override;
  void Show() override;

 private:
  static std::int32_t CurrentCar();
  engine::Ref<CarParametersView> _parameters;
  engine::Ref<UpgradePanel> _engine, _transmission, _suspension, _tires;
  engine::Ref<NitroPanel> _nitro;
  engine::Subscription _changed[4];
};

}  // namespace game
