#include "engine/core/JsonArchive.hpp"

#include "engine/core/JsonNodeArchive.hpp"

namespace engine::json {

bool PopulateImpl(std::string_view text, const std::function<void(Archive&)>& visit, std::string* error) {
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  JsonReader reader(root);
  visit(reader);
  if (reader.Failed()) {
    if (error) *error = reader.Error();
    return false;
  }
  return true;
}

std::string WriteImpl(const std::function<void(Archive&)>& visit, bool pretty) {
  JsonWriter writer;
  visit(writer);
  return writer.Result().dump(pretty ? 2 : -1);
}

}  // namespace engine::json
