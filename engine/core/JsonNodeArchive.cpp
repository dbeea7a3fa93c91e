/*
 * Reads and writes records as trees of JSON nodes, behind the common Archive interface. Both
 * classes keep a stack whose top is the current node: a record, list or element pushes on begin
 * and pops on end, so the calls must pair up, and an empty field name means the top node itself.
 * The reader looks names up through Find, leaves a target alone when its member is absent, and
 * tracks a JSON pointer beside each node to place failures. The writer creates members through
 * Slot. References travel as paths, which the reader queues for later.
 */
#include "engine/core/JsonNodeArchive.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Floats are written by their shortest decimal form so 0.1f reads "0.1", not 0.10000000149.
// from_chars, unlike stod, reads the same whatever the C locale's decimal mark.
double Shortest(float v) {
  // NaN and infinities pass through unchanged; the JSON library prints them as null.
  if (!std::isfinite(v)) return v;
  const std::string text = fmt::format("{}", v);
  double out = v;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

}  // namespace

// ---- reader ----

JsonReader::JsonReader(const Json& root, std::vector<PendingReference>* references, std::string at)
    : _references(references) {
  _stack.push_back(&root);
  _pointers.push_back(std::move(at));
}

void JsonReader::Fail(std::string field, std::string message) {
  // Keeps the place of the first failure, so this must run before the base class records the
  // error. A field "x" inside "/items/2" gives "/items/2/x"; an empty field gives the current
  // node's own pointer.
  if (!Failed()) _failedAt = field.empty() ? _pointers.back() : _pointers.back() + "/" + json::PointerToken(field);
  Archive::Fail(std::move(field), std::move(message));
}

// Compares the root's keys with the names Find has noted, so it makes sense only after the record
// was visited. A root that is not an object yields an empty list.
std::vector<std::string> JsonReader::UnreadMembers() const {
  std::vector<std::string> unread;
  const Json& root = *_stack.front();
  if (!root.is_object()) return unread;
  for (const auto& item : root.items()) {
    if (std::find(_readAtRoot.begin(), _readAtRoot.end(), item.key()) == _readAtRoot.end()) unread.push_back(item.key());
  }
  return unread;
}

void JsonReader::ReferenceField(std::string_view name, GameObject*, std::function<void(GameObject*)> assign) {
  const Json* j = Find(name);
  if (!j || j->is_null()) return;
  if (!j->is_string()) return Fail(std::string(name), "expected a path");
  // The object may not exist yet, so the path and its setter are queued and nothing is assigned
  // here. Without a queue a valid path is dropped; null or an absent member leaves the target as
  // it was.
  if (_references) _references->push_back({j->get<std::string>(), std::move(assign)});
}

const Json* JsonReader::Find(std::string_view name) const {
  const Json* top = _stack.back();
  if (name.empty()) return top;
  // A stack of one means the root is current. The name is noted even if the member is missing, and
  // a call to Has counts too.
  if (_stack.size() == 1) {
    if (std::find(_readAtRoot.begin(), _readAtRoot.end(), name) == _readAtRoot.end()) _readAtRoot.emplace_back(name);
  }
  if (!top->is_object()) return nullptr;
  auto it = top->find(name);
  if (it != top->end()) return &*it;
  // Tried after the exact match, so "Name" beats "name" when both exist and "Name" is asked for.
  // Among inexact matches the first in iteration order wins.
  if (_ignoreCase) {
    for (auto member = top->begin(); member != top->end(); ++member)
      if (EqualsIgnoreCase(member.key(), name)) return &*member;
  }
  return nullptr;
}

bool JsonReader::Has(std::string_view name) const { return Find(name) != nullptr; }

void JsonReader::Field(std::string_view name, bool& v) {
  if (const Json* j = Find(name)) {
    if (j->is_boolean()) v = j->get<bool>();
    else Fail(std::string(name), "expected true or false");
  }
}

void JsonReader::Field(std::string_view name, std::int64_t& v) {
  if (const Json* j = Find(name)) {
    // Beyond ±2^63 a whole double does not convert.
    constexpr double kLimit = 9223372036854775808.0;
    // Must come first: the library counts unsigned values as integers too, and one above INT64_MAX
    // would wrap to a negative. Further down, 3.0 is accepted as 3 while 3.5 is refused.
    if (j->is_number_unsigned() && j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
      Fail(std::string(name), "integer out of range");
    else if (j->is_number_integer()) v = j->get<std::int64_t>();
    else if (j->is_number_float() && std::trunc(j->get<double>()) == j->get<double>() && std::fabs(j->get<double>()) < kLimit)
      v = static_cast<std::int64_t>(j->get<double>());
    else Fail(std::string(name), "expected an integer");
  }
}

void JsonReader::Field(std::string_view name, double& v) {
  if (const Json* j = Find(name)) {
    if (j->is_number()) v = j->get<double>();
    else if (j->is_null()) v = std::numeric_limits<double>::quiet_NaN();  // JSON has no NaN: writers emit null
    else Fail(std::string(name), "expected a number");
  }
}

void JsonReader::Field(std::string_view name, std::string& v) {
  if (const Json* j = Find(name)) {
    if (j->is_string()) v = j->get<std::string>();
    else Fail(std::string(name), "expected a text");
  }
}

void JsonReader::Field(std::string_view name, Color& v) {
  const Json* j = Find(name);
  if (!j) return;
  if (j->is_string()) {
    if (!Color::FromHtml(j->get<std::string>(), v)) Fail(std::string(name), "not a colour: " + j->get<std::string>());
    return;
  }
  // Starts from the present colour, so a three-number array keeps the old alpha. Working on a copy
  // leaves `v` unchanged if a component is not a number.
  float f[4] = {v.r, v.g, v.b, v.a};
  if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
    for (std::size_t i = 0; i < j->size(); ++i) {
      if (!(*j)[i].is_number()) return Fail(std::string(name), "colour components must be numbers");
      f[i] = NarrowToFloat((*j)[i].get<double>());
    }
    v = {f[0], f[1], f[2], f[3]};
    return;
  }
  Fail(std::string(name), "expected a colour");
}

// Writes through a pointer to the first component, so `out` must have N floats in a row, as the
// glm vectors do. The array's length must be exactly N.
template <int N>
void JsonReader::ReadFloats(std::string_view name, float* out) {
  const Json* j = Find(name);
  if (!j) return;
  if (!j->is_array() || j->size() != N) return Fail(std::string(name), fmt::format("expected {} numbers", N));
  for (int i = 0; i < N; ++i) {
    if (!(*j)[i].is_number()) return Fail(std::string(name), "expected numbers");
    out[i] = NarrowToFloat((*j)[i].get<double>());
  }
}

void JsonReader::Field(std::string_view name, glm::vec2& v) { ReadFloats<2>(name, &v.x); }
void JsonReader::Field(std::string_view name, glm::vec3& v) { ReadFloats<3>(name, &v.x); }
void JsonReader::Field(std::string_view name, glm::vec4& v) { ReadFloats<4>(name, &v.x); }

void JsonReader::Field(std::string_view name, glm::quat& v) {
  const Json* j = Find(name);
  if (!j) return;
  // The length picks the form: three numbers are Euler angles, four are a quaternion.
  if (j->is_array() && j->size() == 3) {
    glm::vec3 euler{};
    ReadFloats<3>(name, &euler.x);
    // The same order as a transform's Euler angles (Z, then X, then Y).
    v = QuatFromEuler(euler);
  } else if (j->is_array() && j->size() == 4) {
    glm::vec4 q{};
    ReadFloats<4>(name, &q.x);
    // The data has w last but this constructor takes it first, so [0, 0, 0, 1] becomes the
    // identity rotation.
    v = glm::quat(q.w, q.x, q.y, q.z);
  } else {
    Fail(std::string(name), "expected Euler angles [x,y,z] or a quaternion [x,y,z,w]");
  }
}

void JsonReader::EnumField(std::string_view name, std::int64_t& value, std::span<const EnumEntry> names) {
  const Json* j = Find(name);
  if (!j) return;
  // Numbers are taken without checking them against `names`. An unsigned value above INT64_MAX
  // fails this test, is no string either, and ends at the error below.
  if (j->is_number_integer() && !(j->is_number_unsigned() && j->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
    value = j->get<std::int64_t>();
    return;
  }
  if (j->is_string()) {
    const std::string text = j->get<std::string>();
    for (const auto& entry : names) {
      if (EqualsIgnoreCase(entry.name, text)) {
        value = entry.value;
        return;
      }
    }
    return Fail(std::string(name), "unknown member '" + text + "'");
  }
  Fail(std::string(name), "expected a member name or number");
}

bool JsonReader::BeginRecord(std::string_view name) {
  const Json* j = Find(name);
  if (!j) return false;
  if (!j->is_object()) {
    Fail(std::string(name), "expected an object");
    return false;
  }
  // Pushed only on success: after a false return the caller must not call EndRecord, or it would
  // pop the parent.
  _stack.push_back(j);
  _pointers.push_back(name.empty() ? _pointers.back() : _pointers.back() + "/" + json::PointerToken(name));
  return true;
}

void JsonReader::EndRecord() {
  _stack.pop_back();
  _pointers.pop_back();
}

bool JsonReader::BeginList(std::string_view name, std::size_t& count) {
  const Json* j = Find(name);
  if (!j) return false;
  if (!j->is_array()) {
    Fail(std::string(name), "expected a list");
    return false;
  }
  // Tells the caller how many elements to visit; each index given to BeginElement must be below
  // this count.
  count = j->size();
  _stack.push_back(j);
  _pointers.push_back(name.empty() ? _pointers.back() : _pointers.back() + "/" + json::PointerToken(name));
  return true;
}

void JsonReader::BeginElement(std::size_t index) {
  _stack.push_back(&(*_stack.back())[index]);
  // Elements are addressed by position: index 2 of "/items" becomes "/items/2".
  _pointers.push_back(_pointers.back() + "/" + std::to_string(index));
}
void JsonReader::EndElement() {
  _stack.pop_back();
  _pointers.pop_back();
}
void JsonReader::EndList() {
  _stack.pop_back();
  _pointers.pop_back();
}

// ---- writer ----

JsonWriter::JsonWriter() { _stack.push_back(&_root); }

Json& JsonWriter::Slot(std::string_view name) {
  Json* top = _stack.back();
  if (name.empty()) return *top;
  // Indexing creates a missing member, so asking for a slot already adds the name to the object.
  return (*top)[std::string(name)];
}

void JsonWriter::Field(std::string_view name, bool& v) { Slot(name) = v; }
void JsonWriter::Field(std::string_view name, std::int64_t& v) { Slot(name) = v; }
void JsonWriter::Field(std::string_view name, double& v) { Slot(name) = v; }
void JsonWriter::Field(std::string_view name, float& v) { Slot(name) = Shortest(v); }
void JsonWriter::Field(std::string_view name, std::string& v) { Slot(name) = v; }
// Written as text, which the reader hands to Color::FromHtml.
void JsonWriter::Field(std::string_view name, Color& v) { Slot(name) = v.ToHtml(); }
void JsonWriter::Field(std::string_view name, glm::vec2& v) { Slot(name) = {Shortest(v.x), Shortest(v.y)}; }
void JsonWriter::Field(std::string_view name, glm::vec3& v) {
  Slot(name) = {Shortest(v.x), Shortest(v.y), Shortest(v.z)};
}
void JsonWriter::Field(std::string_view name, glm::vec4& v) {
  Slot(name) = {Shortest(v.x), Shortest(v.y), Shortest(v.z), Shortest(v.w)};
}
void JsonWriter::Field(std::string_view name, glm::quat& v) {
  // The four-number form with w last, so reading it back does not go through Euler angles.
  Slot(name) = {Shortest(v.x), Shortest(v.y), Shortest(v.z), Shortest(v.w)};
}

void JsonWriter::EnumField(std::string_view name, std::int64_t& value, std::span<const EnumEntry>) {
  // Writes the number, not the member name; the reader accepts either.
  Slot(name) = value;
}

void JsonWriter::ReferenceField(std::string_view name, GameObject* current, std::function<void(GameObject*)>) {
  if (!current) {
    Slot(name) = nullptr;
    return;
  }
  std::string path;
  // Climbs towards the root and stops before adding its name, so paths are relative to it: Arm
  // under Body under the root gives "Body/Arm", and the root itself gives ".".
  for (const Transform* t = &current->GetTransform(); t->Parent(); t = t->Parent())
    path = path.empty() ? t->GetGameObject()->Name() : t->GetGameObject()->Name() + "/" + path;
  Slot(name) = path.empty() ? "." : path;
}

bool JsonWriter::BeginRecord(std::string_view name) {
  Json& slot = Slot(name);
  // Set at once, so a record without fields is written as {} rather than null.
  slot = Json::object();
  _stack.push_back(&slot);
  return true;
}

void JsonWriter::EndRecord() { _stack.pop_back(); }

bool JsonWriter::BeginList(std::string_view name, std::size_t&) {
  Json& slot = Slot(name);
  slot = Json::array();
  _stack.push_back(&slot);
  return true;
}

void JsonWriter::BeginElement(std::size_t) {
  Json* list = _stack.back();
  // Appends a null for the element's fields to fill; the index is ignored, so elements land in
  // call order. The next append may move the list's storage, so EndElement must come before
  // another BeginElement on the same list.
  list->push_back(nullptr);
  _stack.push_back(&list->back());
}

void JsonWriter::EndElement() { _stack.pop_back(); }
void JsonWriter::EndList() { _stack.pop_back(); }

}  // namespace engine
