/*
 * Loads the content files by kind and logs what can't be read, built or found. Run goes through
 * templates and scenes, then settings, then the city layout and input bindings, then audio. The
 * steps share the current content root, which the caller sets beforehand, and FilesIn turns a
 * folder below it into a sorted list of relative paths. They return nothing: problems travel
 * through the log, where ContentCheck::Run picks them up with its sink, while the printed lines
 * only sum up each step.
 */
#include "game/scenarios/ContentFilesCheck.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneFile.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/ads/AdsInterstitialSettings.hpp"
#include "game/city/CityPlan.hpp"
#include "game/data/CurrencyReferences.hpp"
#include "game/data/SpriteReferences.hpp"
#include "game/foundation/GameSettings.hpp"
#include "game/foundation/SceneReferences.hpp"
#include "game/presentation/AudioController.hpp"
#include "game/ui/GameSprites.hpp"
#include "game/ui/WindowsSettings.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Content-relative paths of the files under `folder` with `extension`, sorted.
std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension) {
  std::vector<std::string> out;
  const fs::path root = engine::Resources::ContentRoot();
  // With an error code, a missing folder ends the loop at once and gives an empty list instead of
  // an exception.
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // The extension is compared with its dot and with case, so ".json" does not match "A.JSON".
    if (it->is_regular_file() && it->path().extension() == extension)
      out.push_back(fs::relative(it->path(), root).generic_string());
  }
  // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives the name that Instantiate takes: "templates/Props/P_Fence.json" with "templates" becomes
// "Props/P_Fence". The path must begin with the folder and one separator, which the + 1 skips;
// only the part from the last dot on is cut.
std::string WithoutExtension(const std::string& path, std::string_view folder) {
  std::string out = path.substr(folder.size() + 1);
  return out.substr(0, out.rfind('.'));
}

// Builds trees with activation held back: fields, types and references are read
// and checked, and no component wakes up to play.
void BuildAsleep(const std::function<void(engine::Scene&)>& build) {
  // The reset comes before Get and before each build, so objects from the previous file don't mix
  // with this one's.
  engine::Runtime::Reset();
  engine::Runtime& runtime = engine::Runtime::Get();
  runtime.SuspendActivation();
  // The callback does its checks in here as well, while activation is still suspended.
  build(runtime.ActiveScene());
  runtime.ResumeActivation();
}

// Looks up the sprite name of the images found under each object of the scene; the file name is
// passed in only for the message.
void CheckSprites(const engine::Scene& scene, const std::string& file) {
  const engine::SpriteAtlas& atlas = engine::UiSystem::Get().Sprites();
  for (const auto& object : scene.Objects()) {
    for (const engine::UiImage* image : object->GetComponentsInChildren<engine::UiImage>(true)) {
      if (!atlas.Find(image->SpriteName()))
        engine::log::Error("[ContentCheck::Run] {0}: {1} shows the sprite '{2}', which does not exist", file,
                           image->GetGameObject()->Name(), image->SpriteName());
    }
  }
}

void CheckTrees() {
  // Done before the first build, since CheckSprites looks names up in the shared atlas, and so
  // does CheckSettings later.
  GameSprites::EnsureRegistered();
  const std::vector<std::string> templates = FilesIn("templates", ".json");
  for (const std::string& file : templates) {
    BuildAsleep([&](engine::Scene& scene) {
      if (!engine::Resources::Instantiate(WithoutExtension(file, "templates"), scene))
        engine::log::Error("[ContentCheck::Run] {0}: the template could not be built", file);
      // Also runs after a failed build, on whatever the scene holds by then, so one file can give
      // both kinds of error.
      CheckSprites(scene, file);
    });
  }
  const std::vector<std::string> scenes = FilesIn("scenes", ".json");
  for (const std::string& file : scenes) {
    BuildAsleep([&](engine::Scene& scene) {
      // Scenes are loaded by their content-relative path, folder and extension included, unlike
      // templates.
      if (!engine::SceneFile::Load(file, scene)) engine::log::Error("[ContentCheck::Run] {0}: the scene could not be built", file);
      CheckSprites(scene, file);
    });
  }
  // BuildAsleep resets only before a build, so the last scene has to be cleared here.
  engine::Runtime::Reset();
  std::printf("Templates: %zu, scenes: %zu\n", templates.size(), scenes.size());
}

// Each file parses (depth and syntax, with its place); the game's own assets are
// then read by their classes, which report values of the wrong type or name.
void CheckSettings() {
  const std::vector<std::string> files = FilesIn("settings", ".json");
  for (const std::string& file : files) {
    std::string text, error;
    engine::Json tree;
    // A file that can't be read is reported once and not parsed, as its text would mean nothing.
    if (!engine::Resources::ReadText(file, text)) engine::log::Error("[ContentCheck::Run] {0}: not readable", file);
    else if (!engine::json::ParseText(text, file, tree, error)) engine::log::Error("[ContentCheck::Run] {0}", error);
  }
  (void)GameSettings::Instance();
  (void)SceneReferences::Instance();
  (void)CurrencyReferences::Instance();
  (void)WindowsSettings::Instance();
  (void)AdsInterstitialSettings::Instance();
  const SpriteReferences& sprites = *SpriteReferences::Instance();
  // The asset can load without trouble and still name a sprite that the atlas lacks, so the name
  // is looked up separately.
  if (!engine::UiSystem::Get().Sprites().Find(sprites.NoAds))
    engine::log::Error("[ContentCheck::Run] settings/SpriteReferences.json: no sprite '{0}'", sprites.NoAds);
  std::printf("Settings assets: %zu\n", files.size());
}

void CheckLayoutAndBindings() {
  CityPlan plan;
  const bool layout = CityPlan::Load("city/layout.json", plan);
  std::string bindings;
  engine::InputBindings parsed;
  // The bindings are parsed only if the file was read, and the action count below is used only if
  // both steps succeeded.
  const bool read = engine::Resources::ReadText("settings/InputBindings.json", bindings) &&
                    parsed.LoadJson(bindings, "settings/InputBindings.json");
  std::printf("City layout: %s; input bindings: %s\n", layout ? "ok" : "broken",
              read ? fmt::format("{} actions", parsed.Actions().size()).c_str() : "broken");
}

// Checks in two directions: first that the paths named in the music settings exist, then that the
// .wav files under audio can be loaded, whether or not the settings name them.
void CheckAudio() {
  std::vector<std::string> named;
  const MusicSettings& music = *MusicSettings::Instance();
  // Going through pointers avoids copying the three lists into the initializer list.
  for (const auto* list : {&music.LobbyMusic, &music.GameplayMusic, &music.RaceMusic})
    named.insert(named.end(), list->begin(), list->end());
  named.push_back(music.CoinsClip);
  for (const std::string& path : named) {
    // Names are not made unique, so a missing clip that stands in two lists is reported twice.
    if (!engine::Resources::Exists(path))
      engine::log::Error("[ContentCheck::Run] settings/MusicSettings.json names '{0}', which does not exist", path);
  }
  const std::vector<std::string> files = FilesIn("audio", ".wav");
  for (const std::string& file : files) {
    if (!engine::AudioClip::LoadWav(engine::Resources::FullPath(file)))
      engine::log::Error("[ContentCheck::Run] {0}: not a WAV file the game can play", file);
  }
  std::printf("Audio files: %zu\n", files.size());
}

}  // namespace

bool ContentFilesCheck::HasContent(const std::string& root, std::string& error) {
  // CheckContentRoot takes no folder and works on the current root, so the root is switched for
  // the call. The old one is kept as a copy and put back whether the check passes or not.
  const std::string previous = engine::Resources::ContentRoot();
  engine::Resources::SetContentRoot(root);
  const bool ok = engine::Resources::CheckContentRoot(error);
  engine::Resources::SetContentRoot(previous);
  return ok;
}

// The trees go first because they register the game's sprites, which the settings step needs for
// its own lookup.
void ContentFilesCheck::Run() {
  CheckTrees();
  CheckSettings();
  CheckLayoutAndBindings();
  CheckAudio();
}

}  // namespace game
