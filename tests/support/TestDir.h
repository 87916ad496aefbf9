#pragma once
// A folder of its own for each test: under the system's temp folder, named after the process
// and the running test (tests of one binary may run in parallel processes), empty at start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace test {

inline std::filesystem::path FreshTestDir(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace test
