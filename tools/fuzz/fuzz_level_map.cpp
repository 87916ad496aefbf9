// The level map reader on any text: never crashes, and what it reads it writes back so that
// reading the written text gives the same worlds (and writing them again the same text).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "profile/LevelMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  game::LevelMapResult first = game::LevelMapReader::Read(text);
  if (!first.ok()) {
    FUZZ_CHECK(first.worlds.empty());
    return 0;
  }
  std::string written = game::LevelMapReader::Write(first.worlds);
  game::LevelMapResult second = game::LevelMapReader::Read(written);
  FUZZ_CHECK(second.ok());
  FUZZ_CHECK(second.worlds == first.worlds);
  FUZZ_CHECK(game::LevelMapReader::Write(second.worlds) == written);
  return 0;
}
