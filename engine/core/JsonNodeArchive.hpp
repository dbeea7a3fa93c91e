#pragma once
// Archives over nlohmann JSON nodes. Include only from .cpp files.
#include <vector>

#include "engine/core/Archive.hpp"
#include "engine/core/JsonText.hpp"

namespace engine {

// A reference read from data, resolved once its whole template exists.
struct PendingReference {
  std::string path;
  std::function<void(GameObject*)> assign;
};

class JsonReader : public Archive {
 public:
  // `at` is the JSON pointer of `root` in its file, so failures can be placed in the text.
  explicit JsonReader(const Json& root, std::vector<PendingReference>* references = nullptr, std::string at = {});
  using Archive::Field;

  void Fail(std::string field, std::string message) override;
  // The JSON pointer of the first value that failed.
  const std::string& FailedAt() const { return _failedAt; }
  // Members of the root object that no field asked for: misspelt or stale names.
  std::vector<std::string> UnreadMembers() const;

  bool IsLoading() const override { return true; }
  // Member names then match in any case (replies of servers written elsewhere).
  void SetIgnoreCase(bool ignore) { _ignoreCase = ignore; }
  bool Has(std::string_view name) const override;
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::int64_t& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Color& v) override;
  void Field(std::string_view name, glm::vec2& v) override;
  void Field(std::string_view name, glm::vec3& v) override;
  void Field(std::string_view name, glm::vec4& v) override;
  void Field(std::string_view name, glm::quat& v) override;

 protected:
  void EnumField(std::string_view name, std::int64_t& value, std::span<const EnumEntry> names) override;
  void ReferenceField(std::string_view name, GameObject* current, std::function<void(GameObject*)> assign) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void BeginElement(std::size_t index) override;
  void EndElement() override;
  void EndList() override;

 private:
  std::vector<PendingReference>* _references;
  // The member `name` of the current object, or the current element itself when name is empty.
  const Json* Find(std::string_view name) const;
  template <int N>
  void ReadFloats(std::string_view name, float* out);
  std::vector<const Json*> _stack;
  // The JSON pointer of each entry of _stack.
  std::vector<std::string> _pointers;
  mutable std::vector<std::string> _readAtRoot;  // filled by Find
  std::string _failedAt;
  bool _ignoreCase = false;
};

class JsonWriter : public Archive {
 public:
  JsonWriter();
  using Archive::Field;
  const Json& Result() const { return _root; }

  bool IsLoading() const override { return false; }
  bool Has(std::string_view) const override { return true; }
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, std::int64_t& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Color& v) override;
  void Field(std::string_view name, glm::vec2& v) override;
  void Field(std::string_view name, glm::vec3& v) override;
  void Field(std::string_view name, glm::vec4& v) override;
  void Field(std::string_view name, glm::quat& v) override;

 protected:
  void EnumField(std::string_view name, std::int64_t& value, std::span<const EnumEntry> names) override;
  void ReferenceField(std::string_view name, GameObject* current, std::function<void(GameObject*)> assign) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, std::size_t& count) override;
  void BeginElement(std::size_t index) override;
  void EndElement() override;
  void EndList() override;

 private:
  Json& Slot(std::string_view name);
  Json _root = Json::object();
  std::vector<Json*> _stack;
};

}  // namespace engine
