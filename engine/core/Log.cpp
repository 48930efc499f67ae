/*
 * Funnels debug, warning and error lines through one Write function, which stores a prefixed copy
 * while capture is on and then hands the plain message to an spdlog logger on stderr. All settings
 * sit in a single LogState built on first use, so a log call needs no set-up step. The error count
 * is kept apart as an atomic and rises whether or not the console shows the line.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace salvo {
namespace {

struct LogState {
  bool debugEnabled = true;
  bool capturing = false;
  std::vector<std::string> captured;
  std::shared_ptr<spdlog::logger> console;

  LogState() {
    console = spdlog::stderr_color_mt("salvo");
    console->set_pattern("[%l] %v");
    // With this starting level, debug lines stay off the console until SetConsoleLevel("debug"),
    // even though debugEnabled is true.
    console->set_level(spdlog::level::info);
  }
};

std::atomic<long long> errorCount{0};

LogState& State() {
  static LogState state;
  return state;
}

void Write(spdlog::level::level_enum level, const char* tag, std::string_view message) {
  LogState& s = State();
  // Capture comes before the console's level filter, so a line the console drops is still kept.
  if (s.capturing)
    s.captured.emplace_back(std::string(tag) + ": " + std::string(message));
  // The message goes in as an argument, so braces in it are not parsed as a format string.
  s.console->log(level, "{}", message);
}

}  // namespace

void LogDebug(std::string_view message) {
  if (State().debugEnabled)
    Write(spdlog::level::debug, "debug", message);
}
void LogWarning(std::string_view message) {
  Write(spdlog::level::warn, "warning", message);
}
void LogError(std::string_view message) {
  ++errorCount;
  Write(spdlog::level::err, "error", message);
}

long long Log::ErrorCount() {
  return errorCount.load();
}

void Log::SetDebugEnabled(bool enabled) {
  State().debugEnabled = enabled;
}
bool Log::DebugEnabled() {
  return State().debugEnabled;
}

bool Log::SetConsoleLevel(std::string_view level) {
  static const std::pair<std::string_view, spdlog::level::level_enum> kLevels[] = {
      {"debug", spdlog::level::debug},
      {"info", spdlog::level::info},
      {"warning", spdlog::level::warn},
      {"error", spdlog::level::err},
      {"off", spdlog::level::off}};
  for (const auto& [name, value] : kLevels) {
    if (name == level) {
      State().console->set_level(value);
      return true;
    }
  }
  return false;
}

void Log::StartCapture() {
  // Lines from an earlier capture are dropped here, not in StopCapture, so they stay readable
  // after capturing ends.
  State().capturing = true;
  State().captured.clear();
}
void Log::StopCapture() {
  State().capturing = false;
}
const std::vector<std::string>& Log::Captured() {
  return State().captured;
}
bool Log::CapturedContains(std::string_view text) {
  for (const std::string& line : State().captured) {
    if (line.find(text) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace salvo
