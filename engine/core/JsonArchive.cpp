#include "engine/core/JsonArchive.hpp"

#include <fmt/format.h>

#include "engine/core/JsonNodeArchive.hpp"

namespace engine::json {

bool PopulateImpl(std::string_view text, const std::function<void(Archive&)>& visit, std::string* error,
                  std::string_view source, bool ignoreCase) {
  // Stored values have no file to point into: their reasons go without a place.
  const auto fail = [&](const std::string& place, const std::string& reason) {
    if (error) *error = source.empty() ? reason : place + ": " + reason;
    return false;
  };
  Json root;
  std::string problem;
  if (!ParseText(text, source, root, problem)) {
    // The parser's reason comes placed as "<source>:<line>:<column>: <reason>".
    const std::size_t reason = problem.find(": ", source.size());
    return fail(problem.substr(0, reason), problem.substr(reason + 2));
  }
  if (!root.is_object()) return fail(Place(source, text, 0), "not a JSON object");
  JsonReader reader(root);
  reader.SetIgnoreCase(ignoreCase);
  visit(reader);
  if (reader.Failed()) return fail(PlaceOf(source, text, reader.FailedAt()), reader.Error());
  return true;
}

std::string WriteImpl(const std::function<void(Archive&)>& visit, bool pretty) {
  JsonWriter writer;
  visit(writer);
  // Text that is not UTF-8 (a damaged catalog cell) is written with U+FFFD rather than thrown on.
  return writer.Result().dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
