#pragma once
// One way for a class to declare its serialised fields, used to read and write
// templates, scenes, settings assets, stored records and catalog rows:
//   void Visit(engine::Archive& a) { a.Field("_mass", _mass); a.Field("_gears", _gears); }
// Reading leaves fields that the data does not mention untouched.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/EnumNames.hpp"

namespace engine {

class Archive;
class GameObject;
template <class T>
class Ref;

template <class R>
concept Visitable = requires(R& r, Archive& a) { r.Visit(a); };

template <class R>
concept HasAfterLoad = requires(R& r) { r.OnAfterLoad(); };

class Archive {
 public:
  virtual ~Archive() = default;

  virtual bool IsLoading() const = 0;
  bool IsSaving() const { return !IsLoading(); }

  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, std::int64_t& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Color& v) = 0;
  virtual void Field(std::string_view name, glm::vec2& v) = 0;
  virtual void Field(std::string_view name, glm::vec3& v) = 0;
  virtual void Field(std::string_view name, glm::vec4& v) = 0;
  // Written as Euler angles in degrees, read from either [x,y,z] degrees or [x,y,z,w].
  virtual void Field(std::string_view name, glm::quat& v) = 0;

  // Through double unless an archive writes floats its own way.
  virtual void Field(std::string_view name, float& v) {
    double d = v;
    Field(name, d);
    if (IsLoading()) v = NarrowToFloat(d);
  }
  // Out-of-range values become infinities rather than undefined behaviour.
  static float NarrowToFloat(double d);

  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, std::int64_t>)
  void Field(std::string_view name, I& v) {
    std::int64_t wide = static_cast<std::int64_t>(v);
    Field(name, wide);
    if (IsLoading()) {
      if (!std::in_range<I>(wide)) {
        Fail(std::string(name), "integer out of range");
        return;
      }
      v = static_cast<I>(wide);
    }
  }

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& v) {
    std::int64_t value = static_cast<std::int64_t>(v);
    EnumField(name, value, EnumEntries<E>());
    if (IsLoading()) v = static_cast<E>(value);
  }

  template <Visitable R>
  void Field(std::string_view name, R& record) {
    if (!BeginRecord(name)) return;
    record.Visit(*this);
    EndRecord();
    if constexpr (HasAfterLoad<R>) {
      if (IsLoading()) record.OnAfterLoad();
    }
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list) {
    std::size_t count = list.size();
    if (!BeginList(name, count)) return;
    if (IsLoading()) list.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      BeginElement(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = list[i];
        Field({}, b);
        list[i] = b;
      } else {
        Field({}, list[i]);
      }
      EndElement();
    }
    EndList();
  }

  // A reference to an object of the same template, by path from its root
  // ("Body/WheelFL"; "." is the root). Defined in engine/core/ArchiveRef.hpp.
  template <class T>
  void Field(std::string_view name, Ref<T>& ref);

  // The root record itself (no member name).
  template <Visitable R>
  void Root(R& record) {
    record.Visit(*this);
    if constexpr (HasAfterLoad<R>) {
      if (IsLoading()) record.OnAfterLoad();
    }
  }

  // Whether the data being read has this member (always true when saving).
  virtual bool Has(std::string_view name) const = 0;

  // A value that cannot be converted; readers remember the first failure.
  virtual void Fail(std::string field, std::string message);
  bool Failed() const { return !_error.empty(); }
  const std::string& Error() const { return _error; }

 protected:
  virtual void EnumField(std::string_view name, std::int64_t& value, std::span<const EnumEntry> names) = 0;
  // `current` is the referenced object when saving; `assign` receives it (or null) when loading.
  virtual void ReferenceField(std::string_view name, GameObject* current, std::function<void(GameObject*)> assign);
  // Return false to skip the member (absent while reading).
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  virtual bool BeginList(std::string_view name, std::size_t& count) = 0;
  virtual void BeginElement(std::size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndList() = 0;

 private:
  std::string _error;
};

}  // namespace engine
