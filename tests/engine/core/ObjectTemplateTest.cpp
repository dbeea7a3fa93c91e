#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"

namespace template_test {

class Engine : public engine::Component {
 public:
  float torque = 100;
  int awakeSawTorque = -1;
  void Visit(engine::Archive& a) override { a.Field("_torque", torque); }
  void Awake() override { awakeSawTorque = static_cast<int>(torque); }
};

class TestWheel : public engine::Component {
 public:
  engine::Ref<Engine> engine;
  engine::Ref<engine::GameObject> body;
  void Visit(engine::Archive& a) override {
    a.Field("_engine", engine);
    a.Field("_body", body);
  }
};

STREETLINE_COMPONENT(Engine);
STREETLINE_COMPONENT(TestWheel);

class ObjectTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    root = std::filesystem::temp_directory_path() / ("streetline-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates/Cars");
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "settings");
    engine::Resources::SetContentRoot(root.string());
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Resources::SetContentRoot({});
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
  std::filesystem::path root;
};

TEST_F(ObjectTemplateTest, FieldsAndReferencesAreReadBeforeAwake) {
  Write("templates/Cars/Car.json", R"({
    "name": "Car", "components": [{"type": "Engine", "_torque": 350}],
    "children": [{"name": "Body", "position": [0, 0.5, 0], "children": [
      {"name": "WheelFL", "components": [{"type": "TestWheel", "_engine": ".", "_body": "Body"}]}]}]})");
  auto& scene = engine::Runtime::Get().ActiveScene();
  engine::GameObject* car = engine::Resources::Instantiate("Cars/Car", scene);
  ASSERT_NE(car, nullptr);
  auto* eng = car->GetComponent<Engine>();
  EXPECT_EQ(eng->awakeSawTorque, 350);
  auto* wheel = car->GetComponentInChildren<TestWheel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->engine.Get(), eng);
  EXPECT_EQ(wheel->body->Name(), "Body");
  EXPECT_FLOAT_EQ(wheel->GetTransform().Position().y, 0.5f);
}

TEST_F(ObjectTemplateTest, SceneFilesInstantiateTemplatesWithOverrides) {
  Write("templates/Cars/Car.json", R"({"name": "Car", "components": [{"type": "Engine", "_torque": 350}]})");
  Write("scenes/Garage.json", R"({"objects": [
    {"template": "Cars/Car", "name": "Fast", "position": [1, 2, 3], "components": [{"type": "Engine", "_torque": 900}]},
    {"name": "Broken", "components": [{"type": "NoSuchThing"}, {"type": "Engine", "_torque": "lots"}]},
    {"template": "Cars/Missing"}]})");
  auto& runtime = engine::Runtime::Get();
  ASSERT_TRUE(runtime.LoadScene("Garage"));
  runtime.Frame(0.01);
  auto& scene = runtime.ActiveScene();
  auto* fast = scene.Find("Fast");
  ASSERT_NE(fast, nullptr);
  EXPECT_EQ(fast->GetComponents<Engine>().size(), 1u);
  EXPECT_FLOAT_EQ(fast->GetComponent<Engine>()->torque, 900);
  EXPECT_FLOAT_EQ(fast->GetTransform().Position().z, 3);
  auto* broken = scene.Find("Broken");
  ASSERT_NE(broken, nullptr);  // bad entries are logged and skipped, the rest still loads
  EXPECT_FLOAT_EQ(broken->GetComponent<Engine>()->torque, 100);
}

TEST_F(ObjectTemplateTest, ResourcePathsStayInsideTheContentFolder) {
  std::string text;
  for (const char* path : {"../secret", "/etc/passwd", "templates/../../x", ""}) {
    EXPECT_FALSE(engine::Resources::IsSafePath(path)) << path;
    EXPECT_FALSE(engine::Resources::ReadText(path, text)) << path;
  }
  EXPECT_TRUE(engine::Resources::IsSafePath("templates/Cars/Car.json"));
}

}  // namespace template_test
