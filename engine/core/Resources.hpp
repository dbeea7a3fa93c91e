#pragma once
// Design data under the content folder, loaded by relative path.
#include <string>
#include <string_view>

#include "engine/core/Archive.hpp"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Resources {
 public:
  // The content folder: $STREETLINE_CONTENT, else content/ next to the executable
  // or one level up, else the source tree's.
  static void SetContentRoot(std::string directory);
  static const std::string& ContentRoot();
  static std::string FindContentRoot(const std::string& executablePath);
  // False, with a message naming the folder, when the content root holds no game content.
  static bool CheckContentRoot(std::string& error);

  // Paths are relative to the content root; absolute paths and ".." are refused.
  static bool IsSafePath(std::string_view relativePath);
  static std::string FullPath(std::string_view relativePath);
  static bool Exists(std::string_view relativePath);
  static bool ReadText(std::string_view relativePath, std::string& out);

  // content/settings/<name>.json into `asset`; false when missing or unreadable (logged).
  template <Visitable T>
  static bool LoadSettings(std::string_view name, T& asset) {
    return LoadSettingsImpl(name, [&](Archive& a) { a.Root(asset); });
  }

  // Object templates: content/templates/<path>.json, e.g. "Cars/P_Car_1".
  static bool TemplateExists(std::string_view path);
  static GameObject* Instantiate(std::string_view path, Scene& scene, Transform* parent = nullptr);
  static void ClearCache();

 private:
  static bool LoadSettingsImpl(std::string_view name, const std::function<void(Archive&)>& visit);
};

}  // namespace engine
