/*
 * Numbers the places that can ask for an interstitial and registers a name for each value.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.hpp"

namespace game {

// Where an interstitial is asked for.
enum class AdsCallPlace : std::uint8_t {
  // The values are explicit, so reordering the lines does not renumber them.
  Undefined = 0,
  BeforeGameplay = 1,
  AfterGameplay = 2,
  GetDailyReward = 3,
  Settings = 4,
  TimerInGame = 5,
  RaceWin = 6,
  TimerInRace = 7,
};

}  // namespace game

// The names are listed by hand, so a new enumerator needs its own pair here.
STREETLINE_ENUM_NAMES(game::AdsCallPlace, {game::AdsCallPlace::Undefined, "Undefined"},
                      {game::AdsCallPlace::BeforeGameplay, "BeforeGameplay"},
                      {game::AdsCallPlace::AfterGameplay, "AfterGameplay"},
                      {game::AdsCallPlace::GetDailyReward, "GetDailyReward"},
                      {game::AdsCallPlace::Settings, "Settings"}, {game::AdsCallPlace::TimerInGame, "TimerInGame"},
                      {game::AdsCallPlace::RaceWin, "RaceWin"}, {game::AdsCallPlace::TimerInRace, "TimerInRace"});
