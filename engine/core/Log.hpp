#pragma once
// The game's log: console plus a rotating file. Messages use fmt's "{0}" placeholders.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine::log {

enum class Level { Trace, Debug, Info, Warning, Error, Off };

bool ParseLevel(std::string_view text, Level& out);
void SetLevel(Level level);
Level GetLevel();

// Adds a rotating file (three kept) in `directory`; console logging is always on.
bool OpenFile(const std::string& directory);
void Flush();

void Write(Level level, std::string_view line);

template <class... A>
void Trace(fmt::format_string<A...> f, A&&... a) { Write(Level::Trace, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) { Write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

// Extra receivers of every line at or above the log level (tests, the in-game console).
using Sink = std::function<void(Level, std::string_view)>;
std::uint64_t AddSink(Sink sink);
void RemoveSink(std::uint64_t id);

}  // namespace engine::log
