#pragma once
// Standard Base64 (RFC 4648 alphabet, with padding).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
// Strict: nullopt for a length that is not a multiple of four, a character
// outside the alphabet, or padding anywhere but the end.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace engine::base64
