/*
 * Numbers the game's windows and gives each number a name. The number keys the window settings and
 * the controller's lists of instances, while the name appears in log messages and in the names of
 * created window objects. A new window needs both an enumerator and an entry in the name table.
 */
#pragma once
#include <cstdint>

#include "engine/core/EnumNames.hpp"

namespace game {

// Every screen of the game; the numbers are stored in the window settings, so they never change.
enum class WindowType : std::uint8_t {
  // The default of WindowData::Type; WindowsController::Show ignores requests for it.
  Unknown = 0,
  // Numbers 1, 12 and 16 are skipped, so keep the values explicit or later entries would shift.
  Lobby = 2,
  Offer = 3,
  Modal = 4,
  News = 5,
  Options = 6,
  Customization = 7,
  Bank = 8,
  DoubleReward = 9,
  RewardInteraction = 10,
  RaceRestart = 11,
  Pause = 13,
  Finish = 14,
  Daily = 15,
  Multiplayer = 17,
  Upgrade = 18,
  Hud = 19,
  Map = 20,
  Games = 21,
  Reward = 22,
};

}  // namespace game

STREETLINE_ENUM_NAMES(game::WindowType, {game::WindowType::Unknown, "Unknown"}, {game::WindowType::Lobby, "Lobby"},
                      {game::WindowType::Offer, "Offer"}, {game::WindowType::Modal, "Modal"},
                      {game::WindowType::News, "News"}, {game::WindowType::Options, "Options"},
                      {game::WindowType::Customization, "Customization"}, {game::WindowType::Bank, "Bank"},
                      {game::WindowType::DoubleReward, "DoubleReward"},
                      {game::WindowType::RewardInteraction, "RewardInteraction"},
                      {game::WindowType::RaceRestart, "RaceRestart"}, {game::WindowType::Pause, "Pause"},
                      {game::WindowType::Finish, "Finish"}, {game::WindowType::Daily, "Daily"},
                      {game::WindowType::Multiplayer, "Multiplayer"}, {game::WindowType::Upgrade, "Upgrade"},
                      {game::WindowType::Hud, "Hud"}, {game::WindowType::Map, "Map"},
                      {game::WindowType::Games, "Games"}, {game::WindowType::Reward, "Reward"});
