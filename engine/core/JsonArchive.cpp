#include "engine/core/JsonArchive.hpp"

#include "engine/core/JsonNodeArchive.hpp"

namespace engine::json {

bool PopulateImpl(std::string_view text, const std::function<void(Archive&)>& visit, std::string* error,
                  std::string_view source) {
  Json root;
  std::string problem;
  if (!ParseText(text, source, root, problem) || !root.is_object()) {
    if (error) *error = problem.empty() ? json::Place(source, text, 0) + ": not a JSON object" : problem;
    return false;
  }
  JsonReader reader(root);
  visit(reader);
  if (reader.Failed()) {
    if (error) *error = PlaceOf(source, text, reader.FailedAt()) + ": " + reader.Error();
    return false;
  }
  return true;
}

std::string WriteImpl(const std::function<void(Archive&)>& visit, bool pretty) {
  JsonWriter writer;
  visit(writer);
  // Text that is not UTF-8 (a damaged catalog cell) is written with U+FFFD rather than thrown on.
  return writer.Result().dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
