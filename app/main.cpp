#include "engine/core/Log.hpp"

int main() {
  engine::log::Info("[main] Streetline " STREETLINE_VERSION);
  return 0;
}
