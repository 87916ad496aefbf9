#pragma once
// Runs part of a test in a forked child that reports one line through a pipe, then kills it
// with SIGKILL the moment the line has arrived: what a player's killed process leaves behind.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace test {

struct KilledChild {
  std::string line;  // what the child wrote up to its first newline (30 s at most)
  bool killed = false;  // it was still running and died of the SIGKILL
  bool started = false;  // the pipe and the fork worked
};

// `child` runs in the child with the pipe's write end; it must never return (end with _exit).
inline KilledChild RunAndKill(const std::function<void(int writeFd)>& child) {
  KilledChild r;
  int fds[2];
  if (::pipe(fds) != 0) return r;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) return r;
  if (pid == 0) {
    ::close(fds[0]);
    child(fds[1]);
    ::_exit(127);
  }
  ::close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  while (r.line.find('\n') == std::string::npos && ::poll(&p, 1, 30000) > 0) {
    char buf[512];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    r.line.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  int status = 0;
  r.started = ::waitpid(pid, &status, 0) == pid;
  r.killed = r.started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return r;
}

}  // namespace test
