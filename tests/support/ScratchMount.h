#pragma once
// A small tmpfs mounted on a test's folder, for the failures a real disk gives: a file system
// mounted read-only, and one that is full. It lives in a mount namespace of this test process
// only, so nothing leaks to the machine and it goes away with the process even after a crash.
// Needs root (or CAP_SYS_ADMIN) and namespaces; where the machine refuses, ok() is false and
// the test falls back to injected write failures.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class ScratchMount {
 public:
  ScratchMount(std::filesystem::path dir, std::size_t bytes) : dir_(std::move(dir)) {
    std::filesystem::create_directories(dir_);
    if (!PrivateNamespace()) return;
    const std::string options = "size=" + std::to_string(bytes);
    ok_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~ScratchMount() {
    if (ok_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& dir() const { return dir_; }

  bool SetReadOnly(bool readOnly) {
    return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
  }
  // Writes a filler file until the file system has no room left.
  void Fill() {
    const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return;
    std::vector<char> block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {}
    // The last partial block too.
    while (::write(fd, block.data(), 1) > 0) {}
    ::close(fd);
  }
  void Free() {
    std::error_code ec;
    std::filesystem::remove(dir_ / "filler", ec);
  }

 private:
  static bool PrivateNamespace() {
    static const bool done =
        ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
  }
  std::filesystem::path dir_;
  bool ok_ = false;
};

}  // namespace test
