#pragma once
// JSON text read from files: a bounded nesting depth (deep input would exhaust
// the stack of whatever walks the tree) and errors that name the place in the
// text. Include only from .cpp files.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace json {

// Deeper than anything the game writes or ships by a wide margin.
inline constexpr int kMaxDepth = 64;

// "<source>:<line>:<column>", both counted from 1 (columns in bytes).
std::string Place(std::string_view source, std::string_view text, std::size_t offset);

// Parses `text` into `out`. On failure `error` reads "<source>:<line>:<column>: <reason>".
bool ParseText(std::string_view text, std::string_view source, Json& out, std::string& error);

// A member name as one token of a JSON pointer ("/" and "~" escaped).
std::string PointerToken(std::string_view name);

// Where the value at a JSON pointer ("/components/2/type") lies in valid JSON text,
// for messages about a value that parsed but does not fit: "<source>:<line>:<column>",
// or just `source` when the pointer names nothing in the text.
std::string PlaceOf(std::string_view source, std::string_view text, std::string_view pointer);

}  // namespace json
}  // namespace engine
