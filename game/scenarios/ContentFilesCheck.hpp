#pragma once
// The part of `--check-content` that goes over the files the game loads besides
// the catalogs: every template and scene (built without waking up, so every
// component type, field, nested template and reference is looked up), every
// settings asset, the city layout, the input bindings, the audio files and the
// sprites that templates and settings name. Problems are logged; each step
// prints one line.
#include <string>

namespace game {

class ContentFilesCheck {
 public:
  // False, with `error` naming the folder, when `root` holds no game content.
  static bool HasContent(const std::string& root, std::string& error);
  static void Run();
};

}  // namespace game
