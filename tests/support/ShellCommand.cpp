/*
 * Runs a command through a pipe, gathering its standard output until it ends and then its exit
 * status.
 */
#include "tests/support/ShellCommand.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace salvo::testing {

CommandResult RunShellCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    result.output.append(buffer.data(), n);
  // Closed only after the output is drained, so the command can finish writing.
  const int wait = pclose(pipe);
  result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return result;
}

}  // namespace salvo::testing
