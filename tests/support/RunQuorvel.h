#pragma once
// Runs the quorvel binary of this build as a player or a reviewer would, for end-to-end tests.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test {

struct RunResult {
  int code = -1;  // the exit code, or -1 when the process did not exit normally
  std::string output;  // standard output and standard error together
};

// A shell command line, its standard error joined to its output.
inline RunResult RunCommand(const std::string& commandLine) {
  const std::string cmd = commandLine + " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// `args` is appended to the binary's path as a shell command line.
inline RunResult RunQuorvel(const std::string& args) { return RunCommand(std::string(QUORVEL_EXE) + " " + args); }

}  // namespace test
