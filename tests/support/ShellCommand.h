#pragma once
// Runs a shell command as a test runs the game's executable: its standard output and exit
// status (-1 when it could not start or did not exit).
#include <string>

namespace salvo::testing {

struct CommandResult {
  int status = -1;
  std::string output;
};

CommandResult RunShellCommand(const std::string& command);

}  // namespace salvo::testing
