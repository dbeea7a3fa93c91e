#pragma once
// Object trees from JSON: templates and scene files share one format.
//   { "name": "Car", "active": true, "layer": 0, "tag": "",
//     "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//     "template": "Cars/P_Car_1",            // optional: start from a template
//     "components": [ { "type": "Rigidbody", "_mass": 1200 } ],
//     "children": [ ... ] }
// A scene file is { "objects": [ ...trees... ] }.
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneFile {
 public:
  static std::string PathOf(std::string_view sceneName);
  static bool Load(const std::string& relativePath, Scene& scene);
  // Builds one tree from JSON text.
  static GameObject* InstantiateText(std::string_view json, Scene& scene, Transform* parent = nullptr,
                                     std::string_view sourceName = "text");
};

}  // namespace engine
