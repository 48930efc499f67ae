#pragma once
// The game's two logs. The debug log carries diagnostic lines and can be switched off
// (the flow controller does so at the start of every mission); the error log carries
// content and data problems and is always on. Both go through spdlog, which stays out
// of this header so that including it costs nothing.
#include <string>
#include <string_view>
#include <vector>

namespace salvo {

void LogDebug(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

class Log {
 public:
  // Switches the debug log on or off; warnings and errors are never switched off.
  static void SetDebugEnabled(bool enabled);
  static bool DebugEnabled();

  // Minimum level written to the console: "debug", "info", "warning", "error", "off".
  // Returns false for an unknown name.
  static bool SetConsoleLevel(std::string_view level);

  // Error lines written since the process started (any thread); a run that logged one
  // did not go as it should, so the executable's exit status reports it.
  static long long ErrorCount();

  // Every line logged after this call is also kept in memory (tests read it back).
  static void StartCapture();
  static void StopCapture();
  static const std::vector<std::string>& Captured();
  // True when some captured line contains the given text.
  static bool CapturedContains(std::string_view text);
};

}  // namespace salvo
