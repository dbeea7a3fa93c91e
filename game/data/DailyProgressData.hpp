#pragma once
// Where the daily calendar stands: the next row to give and when it may be taken.
#include <cstdint>

#include "engine/core/Archive.hpp"
#include "game/data/DateTime.hpp"
#include "game/data/DateTimeJsonConverter.hpp"

namespace game {

struct DailyProgressData {
  std::int32_t Id = 1;
  DateTime Time;

  void Visit(engine::Archive& a) {
    a.Field("id", Id);
    DateTimeJsonConverter::Field(a, "time", Time);
  }
};

}  // namespace game
