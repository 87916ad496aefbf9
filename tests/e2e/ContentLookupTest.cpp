// Where the binary finds its content once it is installed: `--content` first, then
// PREFIX/share/quorvel beside PREFIX/bin/quorvel, then the source tree it was built from. The
// binary runs from a prefix of its own under the test's folder, started from another folder.
#include <gtest/gtest.h>

#include "support/RunQuorvel.h"
#include "support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ContentLookupTest : ::testing::Test {
  fs::path dir, prefix, game, elsewhere;
  const fs::path repoContent = fs::path(QUORVEL_SOURCE_DIR) / "content";

  void SetUp() override {
    dir = test::FreshTestDir("quorvel-lookup");
    prefix = dir / "prefix";
    game = prefix / "bin" / "quorvel";
    elsewhere = dir / "elsewhere";
    fs::create_directories(game.parent_path());
    fs::create_directories(elsewhere);
    // A hard link runs as its own path (/proc/self/exe names the link); a copy where the
    // folders are on different file systems.
    std::error_code ec;
    fs::create_hard_link(QUORVEL_EXE, game, ec);
    if (ec) fs::copy_file(QUORVEL_EXE, game);
  }
  void TearDown() override { fs::remove_all(dir); }

  test::RunResult Run(const std::string& args) {
    return test::RunCommand("cd " + elsewhere.string() + " && " + game.string() + " " + args + " --data-dir " +
                            (dir / "data").string());
  }
  // The 16 hex digits of `--version`'s content line.
  std::string HashOf(const test::RunResult& version) {
    const auto at = version.output.find("\ncontent ");
    return at == std::string::npos ? "" : version.output.substr(at + 9, 16);
  }
  void Install(const fs::path& content) {
    fs::create_directories(prefix / "share");
    fs::copy(content, prefix / "share" / "quorvel", fs::copy_options::recursive);
  }
};

}  // namespace

TEST_F(ContentLookupTest, InstalledContentWinsOverTheSourceTreeAndTheOptionOverBoth) {
  // Nothing installed: the source tree the binary was built from.
  test::RunResult r = Run("--check-content");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "content ok: " + repoContent.string() + " (the source tree it was built from)\n");

  Install(repoContent);
  const fs::path installed = prefix / "share" / "quorvel";
  r = Run("--check-content");
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "content ok: " + installed.string() + " (installed next to the executable)\n");

  // What the installed binary reads is the installed copy: breaking it breaks the start, even
  // with good content in the source tree.
  std::ofstream(installed / "tips.json") << "{";
  r = Run("--check-content");
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find((installed / "tips.json").string()), std::string::npos) << r.output;
  r = Run("--headless --frames 2");
  EXPECT_EQ(r.code, 3) << r.output;

  r = Run("--check-content --content " + repoContent.string());
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output, "content ok: " + repoContent.string() + " (--content)\n");
}

TEST_F(ContentLookupTest, VersionNamesTheContentByItsHash) {
  Install(repoContent);
  const fs::path installed = prefix / "share" / "quorvel";
  test::RunResult version = Run("--version");
  ASSERT_EQ(version.code, 0) << version.output;
  EXPECT_EQ(version.output.rfind("quorvel " QUORVEL_VERSION "\ncontent ", 0), 0u) << version.output;
  EXPECT_NE(version.output.find("(" + installed.string() + ")"), std::string::npos) << version.output;
  const std::string copied = HashOf(version);
  ASSERT_EQ(copied.size(), 16u) << version.output;
  EXPECT_EQ(copied.find_first_not_of("0123456789abcdef"), std::string::npos) << copied;
  // A copy is the same content; the hash does not depend on where it lies.
  EXPECT_EQ(HashOf(Run("--version --content " + repoContent.string())), copied);

  // One changed byte, a renamed file and an extra empty file each change it.
  const fs::path tips = installed / "tips.json";
  std::string text;
  {
    std::ifstream in(tips, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(text.empty());
  text.back() = text.back() == ' ' ? '\n' : ' ';
  std::ofstream(tips, std::ios::binary | std::ios::trunc) << text;
  const std::string edited = HashOf(Run("--version"));
  fs::rename(tips, installed / "tips2.json");
  const std::string renamed = HashOf(Run("--version"));
  std::ofstream(installed / "art" / "empty.txt").flush();
  const std::string extra = HashOf(Run("--version"));
  for (const std::string* h : {&edited, &renamed, &extra}) EXPECT_EQ(h->size(), 16u);
  EXPECT_NE(edited, copied);
  EXPECT_NE(renamed, edited);
  EXPECT_NE(extra, renamed);
}
