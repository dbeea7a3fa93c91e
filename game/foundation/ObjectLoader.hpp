#pragma once
#include <optional>
#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// An object template found by path, ready to be instantiated.
struct ObjectTemplate {
  std::string path;
  engine::GameObject* Instantiate(engine::Scene& scene, engine::Transform* parent = nullptr) const;
};

class ObjectLoader {
 public:
  static std::optional<ObjectTemplate> LoadTemplate(const std::string& path);
  static bool TryLoadTemplate(const std::string& path, ObjectTemplate& result);
  // A picture under content/textures/<path>.png; empty when there is none.
  static std::string LoadTexturePath(const std::string& path);
};

class TemplateLoader {
 public:
  static std::optional<ObjectTemplate> LoadCar(int id);    // "Cars/P_Car_{id}"
  static std::optional<ObjectTemplate> LoadWheel(int id);  // "Wheels/P_Wheel_{id}"
  static std::string LoadCarIcon(int id);                  // "Cars/Icons/T_Car_{id}"
  static std::string LoadWheelIcon(int id);                // "Wheels/Icons/T_Wheel_{id}"
};

}  // namespace game
