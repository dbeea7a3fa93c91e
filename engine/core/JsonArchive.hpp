#pragma once
// JSON text <-> records that declare Visit(Archive&).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Archive.hpp"

namespace engine::json {

// Parses `text` and reads it into `record`: members present overwrite, absent ones stay.
// Returns false (and the reason in `error`) when the text is not JSON or a member does not
// convert. Text from a file names it as `source`, and the reason starts "<source>:<line>:<column>: ".
bool PopulateImpl(std::string_view text, const std::function<void(Archive&)>& visit, std::string* error,
                  std::string_view source, bool ignoreCase = false);
std::string WriteImpl(const std::function<void(Archive&)>& visit, bool pretty);

template <Visitable R>
bool Populate(std::string_view text, R& record, std::string* error = nullptr, std::string_view source = {}) {
  return PopulateImpl(text, [&](Archive& a) { a.Root(record); }, error, source);
}

// For text from outside (server replies): member names match in any case.
template <Visitable R>
bool PopulateIgnoringCase(std::string_view text, R& record, std::string* error = nullptr) {
  return PopulateImpl(text, [&](Archive& a) { a.Root(record); }, error, {}, true);
}

// Compact JSON, members in declaration order.
template <Visitable R>
std::string Write(R& record, bool pretty = false) {
  return WriteImpl([&](Archive& a) { a.Root(record); }, pretty);
}

}  // namespace engine::json
