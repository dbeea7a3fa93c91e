#include "engine/core/JsonArchive.hpp"

#include <fmt/format.h>

#include "engine/core/JsonNodeArchive.hpp"

namespace engine::json {

bool PopulateImpl(std::string_view text, const std::function<void(Archive&)>& visit, std::string* error,
                  bool ignoreCase) {
  bool tooDeep = false;
  Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxOutsideDepth) tooDeep = true;
    return !tooDeep;
  };
  Json root = ignoreCase ? Json::parse(text, limitDepth, false) : Json::parse(text, nullptr, false);
  if (tooDeep) {
    if (error) *error = fmt::format("nested deeper than {0} levels", kMaxOutsideDepth);
    return false;
  }
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  JsonReader reader(root);
  reader.SetIgnoreCase(ignoreCase);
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
