#include "game/core/Platform.hpp"
