/*
 * Lists the platforms told apart; zero is Unknown, so a value-initialized Platform is Unknown.
 */
#pragma once

namespace game {

enum class Platform { Unknown = 0, Android = 1, IOS = 2, WebGL = 3 };

}  // namespace game
