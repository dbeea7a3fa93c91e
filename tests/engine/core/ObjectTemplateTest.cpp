/*
 * Writes small JSON trees into a temporary content folder, loads them through Resources and
 * Runtime, and checks the objects that come out. The fixture resets the runtime and points
 * Resources at the folder before a test, and undoes both afterwards. Engine and TestWheel are
 * registered components whose Visit names the fields a file may set, so values and references can
 * be followed from the text to the live object. Tests with bad values read the log through
 * LogCapture, because faulty entries are reported there rather than thrown.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "tests/support/LogCapture.hpp"

namespace template_test {

class Engine : public engine::Component {
 public:
  float torque = 100;
  // Starts at a value no test writes, so 350 proves both that Awake ran and that the field had
  // been read before it.
  int awakeSawTorque = -1;
  void Visit(engine::Archive& a) override { a.Field("_torque", torque); }
  void Awake() override { awakeSawTorque = static_cast<int>(torque); }
};

class TestWheel : public engine::Component {
 public:
  // Both are filled from path strings in the file, such as "." and "Body".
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
    // The process id keeps test processes running at the same time out of each other's folders.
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
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // next call reads it. The parent folder must exist, since a stream does not create one.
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
  // "." on WheelFL yields the component on Car, so reference paths start at the template's root
  // and not at the object that holds them.
  EXPECT_EQ(wheel->engine.Get(), eng);
  EXPECT_EQ(wheel->body->Name(), "Body");
  // WheelFL has no position of its own; the 0.5 comes from its parent Body.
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
  // The override names a type the template already has, so it changes that component: one Engine
  // stays, with torque 900 in place of 350.
  EXPECT_EQ(fast->GetComponents<Engine>().size(), 1u);
  EXPECT_FLOAT_EQ(fast->GetComponent<Engine>()->torque, 900);
  EXPECT_FLOAT_EQ(fast->GetTransform().Position().z, 3);
  auto* broken = scene.Find("Broken");
  ASSERT_NE(broken, nullptr);  // bad entries are logged and skipped, the rest still loads
  // "lots" is no number, so the default of 100 stays, and the unknown type before it did not stop
  // this component from being added.
  EXPECT_FLOAT_EQ(broken->GetComponent<Engine>()->torque, 100);
}

TEST_F(ObjectTemplateTest, ResourcePathsStayInsideTheContentFolder) {
  std::string text;
  for (const char* path : {"../secret", "/etc/passwd", "templates/../../x", ""}) {
    EXPECT_FALSE(engine::Resources::IsSafePath(path)) << path;
    EXPECT_FALSE(engine::Resources::ReadText(path, text)) << path;
  }
  EXPECT_TRUE(engine::Resources::IsSafePath("templates/Cars/Car.json"));

  // Links are followed: one that leads out of the folder is refused, one that stays inside is not.
  const auto outside = root.parent_path() / ("streetline-outside-" + std::to_string(::getpid()));
  // Placed beside the root, not in it, so the links lead to a real file beyond the content folder.
  // TearDown does not reach it, hence the removal at the end.
  std::ofstream(outside) << "secret";
  std::filesystem::create_symlink(outside, root / "templates/leak.json");
  std::filesystem::create_directory_symlink(root.parent_path(), root / "templates/up");
  Write("templates/Cars/Car.json", "{}");
  std::filesystem::create_symlink(root / "templates/Cars/Car.json", root / "templates/alias.json");
  EXPECT_FALSE(engine::Resources::ReadText("templates/leak.json", text));
  // This path has no ".." in it; only resolving the link "up" shows that it leaves the folder.
  EXPECT_FALSE(engine::Resources::IsSafePath("templates/up/" + outside.filename().string()));
  EXPECT_TRUE(engine::Resources::ReadText("templates/alias.json", text));
  EXPECT_EQ(text, "{}");
  std::filesystem::remove(outside);
}

// Values of the wrong type, deep nesting and templates that include themselves are
// logged with their place and skipped; nothing throws or overflows the stack.
TEST_F(ObjectTemplateTest, BadTreesAreReportedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* logged;  // a line that must appear, place included
  };
  const Case cases[] = {
      {"{\n\"name\": 5}", "templates/Cars/Bad.json:2:9: 'name': expected a text"},
      {"{\"components\": [\n {\"type\": 7}]}", "templates/Cars/Bad.json:2:11: GameObject: 'type': expected a text"},
      {"{\"components\": [{\"type\": \"Engine\", \"enabled\": \"no\"}]}", "'enabled': expected true or false"},
      {"{\"components\": [{\"type\": \"Engine\", \"_torq\": 1}]}", "Engine: no field '_torq'"},
      {"{\"components\": 3}", "templates/Cars/Bad.json:1:1: 'components' must be a list"},
      {"{\"children\": [[]]}", "templates/Cars/Bad.json:1:15: an object entry must be a JSON object"},
      {"{\"template\": \"Cars/Bad\"}", "templates nested deeper than 16 levels"},
      {"{\"template\": true}", "'template': expected a text"},
  };
  for (const Case& c : cases) {
    Write("templates/Cars/Bad.json", c.text);
    // Each pass rewrites the same path, so the cache is cleared to make Instantiate read the new
    // text.
    engine::Resources::ClearCache();
    testing_support::LogCapture log;
    ASSERT_NO_THROW(engine::Resources::Instantiate("Cars/Bad", engine::Runtime::Get().ActiveScene())) << c.text;
    EXPECT_TRUE(log.Has(c.logged)) << c.text << " did not log: " << c.logged;
  }

  Write("templates/Cars/Deep.json", "{\"children\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
  testing_support::LogCapture log;
  EXPECT_EQ(engine::Resources::Instantiate("Cars/Deep", engine::Runtime::Get().ActiveScene()), nullptr);
  // Stops the test before front() is called on an empty list, which would be undefined.
  ASSERT_FALSE(log.At(engine::log::Level::Error).empty());
  EXPECT_NE(log.At(engine::log::Level::Error).front().find("templates/Cars/Deep.json:1:"), std::string::npos);
}

TEST_F(ObjectTemplateTest, ScenesAndSettingsWithBadValuesLoadWhatIsValid) {
  Write("scenes/Odd.json", R"({"objects": [{"name": 1}, {"name": "Fine", "layer": "high"}, {"name": "Kept"}]})");
  testing_support::LogCapture log;
  auto& runtime = engine::Runtime::Get();
  ASSERT_NO_THROW(runtime.LoadScene("Odd"));
  runtime.Frame(0.01);
  EXPECT_NE(runtime.ActiveScene().Find("Kept"), nullptr);
  bool placed = false;
  // Column 23 of the first line is where the 1 after the first "name" stands.
  for (const auto& line : log.At(engine::log::Level::Error)) placed |= line.find("scenes/Odd.json:1:23:") != std::string::npos;
  EXPECT_TRUE(placed);

  struct Asset {
    std::string title = "x";
    bool loud = false;
    void Visit(engine::Archive& a) {
      a.Field("title", title);
      a.Field("loud", loud);
    }
  } asset;
  Write("settings/Asset.json", "{\"title\": \"T\",\n \"loud\": 1}");
  ASSERT_NO_THROW(engine::Resources::LoadSettings("Asset", asset));
  // The bad "loud" does not undo "title", which Visit handles before it.
  EXPECT_EQ(asset.title, "T");
  bool settingPlaced = false;
  for (const auto& line : log.At(engine::log::Level::Error))
    settingPlaced |= line.find("settings/Asset.json:2:10: 'loud': expected true or false") != std::string::npos;
  EXPECT_TRUE(settingPlaced);
}

}  // namespace template_test
