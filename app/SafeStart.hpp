#pragma once
// A start that dies before the game has run a few seconds leaves a marker; the
// next start sees it and opens a plain window instead of the stored setup.
#include <string>

namespace app {

class SafeStart {
 public:
  explicit SafeStart(std::string stateDirectory);
  // True when the previous start never got going; writes this start's marker.
  bool Begin();
  // The game is running: the marker goes.
  void Succeeded();

 private:
  std::string _marker;
  bool _done = false;
};

}  // namespace app
