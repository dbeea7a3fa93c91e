#pragma once
#include "engine/core/Color.hpp"
#include "game/catalogs/Item.hpp"

namespace game {

// An opponent of a bot race: its car and paint.
class BotRaceEnemyItem : public Item {
 public:
  std::int32_t BotRaceId = 0;
  std::int32_t CarId = 0;
  engine::Color BodyColor;

  void Visit(engine::Archive& a) override {
    Item::Visit(a);
    a.Field("bot_race_id", BotRaceId);
    a.Field("car_id", CarId);
    a.Field("body_color", BodyColor);
  }
};

}  // namespace game
