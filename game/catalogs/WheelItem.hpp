#pragma once
#include "game/catalogs/Item.hpp"

namespace game {

// A wheel model; enabled ones may be chosen in customisation.
class WheelItem : public Item {
 public:
  bool Enabled = false;

  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("enabled", Enabled);
  }
};

}  // namespace game
