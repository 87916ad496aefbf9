// The replay file: what the recorder writes reads back exactly, a damaged file is refused with
// the line and the fault named, and the player notices a game that takes another course.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Replay.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;

namespace {

app::ReplayHeader Header() {
  app::ReplayHeader h;
  h.version = "1.2.3";
  h.content = "fnv1a64:0123456789abcdef";
  h.seed = 0xFFFFFFFFFFFFFFF1ull;  // above the signed range: seeds are any 64 bits
  h.clockTicks = 639343639458980812;
  h.width = 1024;
  h.height = 768;
  h.headless = false;
  h.launch = {{"autoplay", false}, {"ads", "empty"}};
  h.profile = {{"i", {{"Energy", 43}}}, {"f", {{"Coin", 2580.25}}}, {"t", {{"Name", "é \"quoted\"\n"}}}};
  h.files["consent.json"] = "{\"answered\": true}\n";
  return h;
}

// Binary mode keeps line endings as they are on disk, which the exact comparisons and the cuts by
// byte count rely on. A file that can't be opened yields an empty string rather than an error, so
// a missing file shows up as a failed comparison.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A small windowed recording, as the app writes one.
std::string Recording(const fs::path& dir, bool close = true) {
  const fs::path path = dir / "r.qvr";
  app::ReplayRecorder rec;
  std::string error;
  // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
  // has to return a string.
  EXPECT_TRUE(rec.Open(path.string(), Header(), error)) << error;
  for (std::int64_t f = 0; f < 130; ++f) {
    if (f == 3) rec.Pointer(f, {0, engine::PointerPhase::Down, {640.25f, 360.f}});
    // One third has no exact decimal form, and the release below adds a negative and a very small
    // coordinate, so a writer that rounds its numbers would fail the exact comparisons later.
    if (f == 4) rec.Pointer(f, {7, engine::PointerPhase::Move, {412.33334f, 1.f / 3.f}});
    if (f == 5) rec.Pointer(f, {7, engine::PointerPhase::Up, {-0.1f, 1e-7f}});
    if (f == 6) rec.KeyDown(f, engine::Key::Escape);
    if (f == 7) rec.ScreenSize(f, 800, 600);
    if (f == 8) rec.Pause(f, true);
    if (f == 9) rec.Pause(f, false);
    // A drag: one move a frame, then a second finger's move in the middle of it.
    if (f >= 11 && f <= 15) rec.Pointer(f, {1, engine::PointerPhase::Move, {10.5f + f, 20.f}});
    if (f == 13) rec.Pointer(f, {2, engine::PointerPhase::Move, {1.f, 2.f}});
    // Lengths are counted in units of 0.0001 s and vary with the frame, so a length handed to the
    // wrong frame is noticed. Frame 59 gives 160 + 59 % 13 = 167, which is 0.0167 s.
    rec.FrameTime(f, static_cast<std::uint32_t>(160 + f % 13));
    if (f == 10) rec.Answer(f, "ad.interstitial", "shown");
    // A made-up digest: it only has to come back from the file, and to differ from the state of a
    // real runtime in the divergence test.
    if (f == 59) rec.Digest(f, 0xDEADBEEF01234567ull);
    if (f == 100) rec.MatchSettled(f);
    rec.EndFrame();
  }
  if (close) rec.Close(130);
  // The file is read while rec is still alive, as the return value is built before locals are
  // destroyed. With close false the text therefore holds just what had reached the disk by then.
  return ReadAll(path);
}

TEST(ReplayFile, WhatTheRecorderWritesReadsBackExactly) {
  const fs::path dir = test::FreshTestDir("quorvel-replay");
  const std::string text = Recording(dir);
  std::string error;
  auto r = app::ParseReplay(text, error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->complete);
  // The end frame is one past the last frame played: frames 0 to 129 were recorded, so it is 130.
  EXPECT_EQ(r->endFrame, 130);
  const app::ReplayHeader& h = r->header;
  EXPECT_EQ(h.version, "1.2.3");
  EXPECT_EQ(h.seed, 0xFFFFFFFFFFFFFFF1ull);
  EXPECT_EQ(h.clockTicks, 639343639458980812);
  EXPECT_EQ(h.width, 1024);
  EXPECT_FALSE(h.headless);
  EXPECT_EQ(h.launch, Header().launch);
  EXPECT_EQ(h.profile, Header().profile);
  EXPECT_EQ(h.files, Header().files);

  std::vector<app::ReplayEvent> pointers;
  for (auto& e : r->events)
    if (e.kind == app::ReplayEventKind::Pointer) pointers.push_back(e);
  // Frames 3, 4 and 5 give one event each, the drag over frames 11 to 15 gives five, and the
  // second finger adds one at frame 13: 3 + 5 + 1 = 9. It is an ASSERT because fixed indices up to
  // 8 are read below.
  ASSERT_EQ(pointers.size(), 9u);
  // Positions to the bit, pointer numbers and phases as pushed.
  EXPECT_EQ(pointers[1].frame, 4);
  EXPECT_EQ(pointers[1].pointer.pointerId, 7);
  EXPECT_EQ(pointers[1].pointer.phase, engine::PointerPhase::Move);
  // Plain equality on purpose: a tolerance would hide a coordinate that lost its last bits on the
  // way through the text.
  EXPECT_EQ(pointers[1].pointer.position.x, 412.33334f);
  EXPECT_EQ(pointers[1].pointer.position.y, 1.f / 3.f);
  EXPECT_EQ(pointers[2].pointer.position.y, 1e-7f);
  EXPECT_EQ(pointers[2].pointer.phase, engine::PointerPhase::Up);
  // The drag's moves in their frames and order, the other finger's between them.
  const std::vector<std::pair<std::int64_t, int>> moves = {{11, 1}, {12, 1}, {13, 1}, {13, 2}, {14, 1}, {15, 1}};
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_EQ(pointers[3 + i].frame, moves[i].first) << i;
    EXPECT_EQ(pointers[3 + i].pointer.pointerId, moves[i].second) << i;
    EXPECT_EQ(pointers[3 + i].pointer.phase, engine::PointerPhase::Move);
  }
  // Index 7 is the fifth drag entry, frame 14 of pointer 1, so x is 10.5 + 14 = 24.5.
  EXPECT_EQ(pointers[7].pointer.position.x, 24.5f);

  app::ReplayPlayer player(*r);
  for (std::int64_t f : {0, 59, 60, 129}) EXPECT_DOUBLE_EQ(player.FrameSeconds(f), (160 + f % 13) * 1e-4) << f;
  // Each frame gets its own input and nothing else.
  engine::Runtime rt;
  // BeforeFrame has to come before Frame, so that the recorded input is in place when the runtime
  // runs that frame. Frames 2 and 9 have no pointer events of their own; finding none there shows
  // that input neither arrives early nor lingers.
  for (std::int64_t f = 0; f < 10; ++f) {
    player.BeforeFrame(rt, f);
    rt.Frame(player.FrameSeconds(f));
    if (f == 3) { EXPECT_EQ(rt.input().pointerEvents().size(), 1u); }
    if (f == 6) { EXPECT_TRUE(rt.input().GetKeyDown(engine::Key::Escape)); }
    if (f == 7) { EXPECT_EQ(rt.screenWidth(), 800); }
    if (f == 8) { EXPECT_TRUE(rt.applicationPaused()); }
    if (f == 9) { EXPECT_FALSE(rt.applicationPaused()); }
    if (f == 2 || f == 9) { EXPECT_TRUE(rt.input().pointerEvents().empty()); }
  }
  fs::remove_all(dir);
}

TEST(ReplayFile, DamagedFilesAreRefusedNamingTheLineAndTheFault) {
  const fs::path dir = test::FreshTestDir("quorvel-replay");
  const std::string good = Recording(dir);
  const std::string header = good.substr(0, good.find('\n') + 1);
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  // Each case breaks one thing and names a fragment the message must contain. Cutting four bytes
  // removes the final newline and the tail of the last line, while the first 40 bytes end inside
  // the header. The closing frame is exclusive: with an end at 2, a key at frame 2 is already past
  // it. Missing frame lengths are a fault here because the header says the run was not headless.
  // The last case inserts an entry right after the nine characters that open the files object,
  // leaving the JSON valid.
  const Case cases[] = {
      {"empty", "", "empty file"},
      {"not a replay", "hello\n", "line 1: not a replay"},
      {"cut in the middle of a line", good.substr(0, good.size() - 4), "cut short"},
      {"cut inside the header", good.substr(0, 40), "line 1: cut short"},
      {"a line that is not JSON", header + "[3,\"d\",0,1,\n", "line 2: is not JSON"},
      {"an unknown event", header + "[3,\"x\"]\n", "unknown event \"x\""},
      {"frames going back", header + "[5,\"k\",\"A\"]\n[4,\"k\",\"A\"]\n", "line 3: frame 4 comes after frame 5"},
      {"a negative frame", header + "[-1,\"k\",\"A\"]\n", "not a whole number"},
      {"an unknown key", header + "[1,\"k\",\"Hyper\"]\n", "unknown key"},
      {"a pointer without its position", header + "[1,\"d\",0,5]\n", "takes 3 value(s)"},
      {"a position out of range", header + "[1,\"d\",0,1e300,5]\n", "pointer number and a position"},
      {"moves without a whole position", header + "[1,\"M\",0,1,2,3]\n", "two or more positions"},
      {"a move out of range", header + "[1,\"M\",0,1,2,3,1e300]\n", "in range"},
      {"a screen of no size", header + "[1,\"s\",0,600]\n", "width and a height"},
      {"a bad digest", header + "[1,\"h\",\"xyz\"]\n", "16 hex digits"},
      {"a line after the end", header + "[1,\"end\"]\n[1,\"k\",\"A\"]\n", "after the closing line"},
      {"an event past the end", header + "[0,\"t\",160,160]\n[2,\"k\",\"A\"]\n[2,\"end\"]\n", "past the end"},
      {"a windowed run without frame lengths", header + "[3,\"end\"]\n", "frames are missing"},
      {"frame lengths with a gap", header + "[0,\"t\",160]\n[5,\"t\",160]\n", "do not follow on"},
      {"another format", "{\"quorvel-replay\":99}\n", "format 99"},
      {"a header without a seed",
       "{\"quorvel-replay\":1,\"version\":\"1\",\"content\":\"c\",\"clock\":0,\"window\":[1,1],\"headless\":true,"
       "\"launch\":{},\"profile\":{},\"files\":{}}\n",
       "no valid \"seed\""},
      {"a file the replay does not carry",
       header.substr(0, header.find("\"files\":{") + 9) + "\"../../etc/x\":\"a\"," +
           header.substr(header.find("\"files\":{") + 9),
       "replays do not carry"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(app::ParseReplay(c.text, error)) << c.name;
    // Only a fragment is compared, so the wording around it may change, but the fault, and the
    // line where a case gives one, must still be named.
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
  fs::remove_all(dir);
}

TEST(ReplayFile, ARunThatDiedPlaysUpToTheLastFrameItReached) {
  const fs::path dir = test::FreshTestDir("quorvel-replay");
  std::string error;
  auto r = app::ParseReplay(Recording(dir, /*close=*/false), error);
  ASSERT_TRUE(r) << error;
  // A missing closing line is not damage: the replay parses, but is marked as incomplete.
  EXPECT_FALSE(r->complete);
  // The file as the recorder left it before it closed: the settled match at frame 100 sent
  // the frame lengths up to there; the frames after it have no length yet, so they are not
  // played.
  EXPECT_EQ(r->endFrame, 101);
  fs::remove_all(dir);
}

TEST(ReplayFile, AMismatchNamesWhatDiffers) {
  const app::ReplayHeader h = Header();
  // An empty string means that both version and content match; otherwise the text names the part
  // that differs and leaves out the one that agrees.
  EXPECT_EQ(app::ReplayMismatch(h, "1.2.3", "fnv1a64:0123456789abcdef"), "");
  const std::string version = app::ReplayMismatch(h, "1.2.4", "fnv1a64:0123456789abcdef");
  EXPECT_NE(version.find("version: recorded with 1.2.3, this is 1.2.4"), std::string::npos) << version;
  EXPECT_EQ(version.find("content"), std::string::npos) << version;
  const std::string content = app::ReplayMismatch(h, "1.2.3", "fnv1a64:ffffffffffffffff");
  EXPECT_NE(content.find("content: recorded with fnv1a64:0123456789abcdef"), std::string::npos) << content;
}

TEST(ReplayFile, TheProfileComesBackWithItsKinds) {
  engine::Runtime a;
  a.prefs().SetInt("Energy", -5);
  a.prefs().SetFloat("Coin", 0.1f);
  a.prefs().SetFloat("Whole", 3.f);  // stays a float, though it reads like an int
  a.prefs().SetString("Inv", "3-0:0:0:0");
  const nlohmann::json profile = app::ProfileJson(a);
  engine::Runtime b;
  // Dumping and parsing again sends the profile through text, as a file would, so a kind that
  // survives only in the in-memory JSON object is caught.
  app::RestoreProfile(b, nlohmann::json::parse(profile.dump()));
  EXPECT_EQ(b.prefs().Get("Energy"), a.prefs().Get("Energy"));
  EXPECT_EQ(b.prefs().Get("Coin"), a.prefs().Get("Coin"));
  EXPECT_EQ(b.prefs().Get("Whole"), a.prefs().Get("Whole"));
  EXPECT_EQ(b.prefs().Get("Inv"), a.prefs().Get("Inv"));
  // Same seed, same objects, same values (stored in another order): the same state.
  EXPECT_EQ(app::StateDigest(a), app::StateDigest(b));
  b.prefs().SetFloat("Coin", 0.2f);
  EXPECT_NE(app::StateDigest(a), app::StateDigest(b));
  // Putting the coin value back first leaves the extra random draw as the only difference, which
  // shows that the digest covers the generator's state too.
  b.prefs().SetFloat("Coin", 0.1f);
  b.random().NextU64();
  EXPECT_NE(app::StateDigest(a), app::StateDigest(b));
}

TEST(KeptReplays, LastTheBestOfEachLevelAndNoMoreThanTwenty) {
  const fs::path dir = test::FreshTestDir("quorvel-replay");
  const fs::path run = dir / "run.qvr", kept = dir / "replays";
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before
  // KeepReplay reads the file. Each call replaces the earlier content.
  auto recordAs = [&](const std::string& text) { std::ofstream(run, std::ios::binary) << text; };
  recordAs("three stars\n");
  // Nothing here creates the kept directory beforehand, so this first call also covers a folder
  // that does not exist yet.
  app::KeepReplay(kept.string(), run.string(), "campaign", true, "0-3", 3);
  recordAs("one star\n");
  app::KeepReplay(kept.string(), run.string(), "campaign", true, "0-3", 1);
  recordAs("lost\n");
  app::KeepReplay(kept.string(), run.string(), "campaign", false, "0-4", 0);
  EXPECT_EQ(ReadAll(kept / "last.qvr"), "lost\n");
  EXPECT_EQ(ReadAll(kept / "best-campaign-0-3.qvr"), "three stars\n") << "a weaker win keeps the better one";
  EXPECT_FALSE(fs::exists(kept / "best-campaign-0-4.qvr")) << "a loss is no best";
  recordAs("three again\n");
  app::KeepReplay(kept.string(), run.string(), "campaign", true, "0-3", 3);
  EXPECT_EQ(ReadAll(kept / "best-campaign-0-3.qvr"), "three again\n") << "as good: the newer one";
  // Wins on 25 more levels: the oldest bests go, last.qvr stays, 20 files in all.
  for (int level = 0; level < 25; ++level) {
    recordAs("survival " + std::to_string(level) + "\n");
    // Every level has its own name, so each win adds a best file instead of competing with an
    // earlier one.
    app::KeepReplay(kept.string(), run.string(), "survival", true, std::to_string(level), level);
  }
  std::size_t replays = 0;
  for (auto& e : fs::directory_iterator(kept)) replays += e.path().extension() == ".qvr";
  EXPECT_EQ(replays, app::kMaxKeptReplays);
  EXPECT_TRUE(fs::exists(kept / "last.qvr"));
  EXPECT_TRUE(fs::exists(kept / "best-survival-24.qvr"));
  EXPECT_FALSE(fs::exists(kept / "best-campaign-0-3.qvr")) << "the oldest went first";
  // Of 20 files one is last.qvr, leaving 19 bests. The newest 19 of the 25 survival wins are
  // levels 6 to 24, so level 5 is the last to go and level 6 the oldest to stay.
  EXPECT_FALSE(fs::exists(kept / "best-survival-5.qvr"));
  EXPECT_TRUE(fs::exists(kept / "best-survival-6.qvr"));
  fs::remove_all(dir);
}

TEST(ReplayPlayer, NoticesAnAnswerOrAStateTheRecordingDoesNotHave) {
  const fs::path dir = test::FreshTestDir("quorvel-replay");
  std::string error;
  auto r = app::ParseReplay(Recording(dir), error);
  ASSERT_TRUE(r) << error;
  {
    // Each block makes its own player from the same parsed replay, so a divergence found in one
    // can't carry over into the next.
    app::ReplayPlayer player(*r);
    engine::Runtime rt;
    player.Answer(10, "ad.interstitial", "not shown");
    EXPECT_NE(player.divergence().find("at frame 10 the game asked ad.interstitial and got not shown; the recording "
                                       "has ad.interstitial shown"),
              std::string::npos)
        << player.divergence();
  }
  {
    app::ReplayPlayer player(*r);
    engine::Runtime rt;
    // The recording holds an answer at frame 10, so ending that frame without a call to Answer is
    // a divergence as well.
    player.AfterFrame(rt, 10);
    EXPECT_NE(player.divergence().find("never asked"), std::string::npos) << player.divergence();
  }
  {
    app::ReplayPlayer player(*r);
    engine::Runtime rt;
    player.Answer(10, "ad.interstitial", "shown");
    // The matching answer was given first, so frame 10 passes, and nothing may be reported before
    // the digest recorded at frame 59.
    for (std::int64_t f = 10; f <= 58; ++f) player.AfterFrame(rt, f);
    EXPECT_EQ(player.divergence(), "");
    player.AfterFrame(rt, 59);  // the recorded digest is made up: no runtime has that state
    EXPECT_NE(player.divergence().find("after frame 59 the game's state differs"), std::string::npos)
        << player.divergence();
  }
  fs::remove_all(dir);
}

}  // namespace
