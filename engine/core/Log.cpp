/*
 * Keeps one process-wide logger and passes each accepted line to the console, the log file once
 * opened, and the registered sinks. The formatting templates all end in Write, which filters on
 * State::level before anything is output. The spdlog logger itself lets every level through, so
 * that one field decides. State is built on first use, so lines can be logged before OpenFile is
 * called; they reach the console only.
 */
#include "engine/core/Log.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/core/PrivateFiles.hpp"

namespace engine::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  Level level = Level::Info;
  // Ordered by id, and ids only grow, so sinks are called in the order they were added.
  std::map<std::uint64_t, Sink> sinks;
  // Starts at 1, so AddSink does not hand out 0.
  std::uint64_t nextSink = 1;
};

State& Get() {
  static State state = [] {
    State s;
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    s.logger = std::make_shared<spdlog::logger>("streetline", console);
    s.logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
    // spdlog's default level is info, which would drop Trace and Debug lines that State::level had
    // let through.
    s.logger->set_level(spdlog::level::trace);
    // Warnings and errors are flushed at once; lower levels may stay buffered until Flush.
    s.logger->flush_on(spdlog::level::warn);
    return s;
  }();
  return state;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Trace: return spdlog::level::trace;
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    case Level::Off: return spdlog::level::off;
  }
  // Reached only by a value that is none of the enumerators.
  return spdlog::level::info;
}

}  // namespace

// The match is exact and case-sensitive, so "WARN" fails. `out` is left alone on failure.
bool ParseLevel(std::string_view text, Level& out) {
  static const std::pair<std::string_view, Level> names[] = {
      {"trace", Level::Trace}, {"debug", Level::Debug}, {"info", Level::Info},  {"warning", Level::Warning},
      {"warn", Level::Warning}, {"error", Level::Error}, {"off", Level::Off}};
  for (const auto& [name, level] : names) {
    if (name == text) {
      out = level;
      return true;
    }
  }
  return false;
}

void SetLevel(Level level) { Get().level = level; }
Level GetLevel() { return Get().level; }

bool OpenFile(const std::string& directory) {
  try {
    // Thrown to the handler below, so a folder that can't be made is reported like a file that
    // can't be opened.
    if (!PrivateFiles::CreateFolders(directory)) throw std::runtime_error(std::strerror(errno));
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(directory + "/streetline.log",
                                                                        4 * 1024 * 1024, 3, true);
    // The sink makes its files with the process's umask; the folder is the player's alone anyway.
    std::error_code ec;
    // Rotated files share the name prefix, so they are covered too. A failed permission change
    // only sets ec and logging goes on.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
      if (entry.path().filename().string().starts_with("streetline"))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    }
    // The pattern set in Get reached only the console sink, so the file sink needs its own, here
    // with the date.
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    Get().logger->sinks().push_back(file);
    return true;
  } catch (const std::exception& e) {
    Error("[Log::OpenFile] Can't open the log file in '{0}': {1}", directory, e.what());
    return false;
  }
}

void Flush() { Get().logger->flush(); }

void Write(Level level, std::string_view line) {
  State& s = Get();
  // Relies on the order of the enumerators: at level Warning an Info line is dropped, and at level
  // Off even Error is.
  if (level < s.level || level == Level::Off) return;
  // The line is passed as an argument, so braces in it are not read as placeholders.
  s.logger->log(ToSpd(level), "{}", line);
  if (s.sinks.empty()) return;
  // Erasing from the map being walked would invalidate the loop's iterator. With the copy, a sink
  // removed during the loop still receives this line.
  auto sinks = s.sinks;  // a sink may remove itself
  for (auto& [id, sink] : sinks) sink(level, line);
}

std::uint64_t AddSink(Sink sink) {
  State& s = Get();
  s.sinks.emplace(s.nextSink, std::move(sink));
  return s.nextSink++;
}

void RemoveSink(std::uint64_t id) { Get().sinks.erase(id); }

}  // namespace engine::log
