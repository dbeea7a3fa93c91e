#pragma once
#include "game/ui/WindowBase.hpp"

namespace game {

// The banner of a won race; the race controller shows it for a second and closes it.
class FinishWindow : public WindowSimple {};

}  // namespace game
