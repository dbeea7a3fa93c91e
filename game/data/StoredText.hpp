#pragma once
// Reading numbers back from the texts that persisted values store, and the
// error line for a text that does not convert back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::stored_text {

// Decimal digits with an optional sign, surrounding spaces allowed ("  -42 ").
std::optional<std::int64_t> ParseInt64(std::string_view text);
// A number in the invariant form ("1000", "-1.5", "1.7E+12", "NaN", "Infinity").
std::optional<double> ParseDouble(std::string_view text);
// At most a line's worth of the text, control characters escaped.
std::string Excerpt(std::string_view text);

// Logs that the text stored under `key` did not convert back to `className`'s
// type (the caller then uses its default) and returns nullopt for the caller.
std::nullopt_t ReportUnreadable(std::string_view className, const std::string& key, std::string_view text,
                                std::string_view reason = {});

}  // namespace game::stored_text
