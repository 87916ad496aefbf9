#pragma once
// Replays: everything a run took from outside, so that it can be played again frame for frame.
//
// The game is deterministic given its seed, its clock, the player's files and the frames'
// lengths; what it cannot know in advance is the player (pointer and key events, the window's
// size, the app losing focus) and, on a real device, the outside services. A replay file holds
// exactly that, one line of JSON each, so a run that failed or crashed can be looked at again
// and a text editor can read it:
//
//   {"quorvel-replay":1,"version":"0.1.0","content":"<16 hex>","seed":7,"clock":…,
//    "window":[1280,720],"headless":true,"launch":{…},"profile":{"i":{…},"f":{…},"t":{…}},
//    "files":{"consent.json":"…"}}                     the header: what the run started from
//   [F,"d",P,X,Y]  [F,"m",P,X,Y]  [F,"u",P,X,Y]          pointer P down / move / up at screen
//                                                      pixels X,Y (origin lower left)
//   [F,"M",P,X0,Y0,X1,Y1,…]                            pointer P moves once on each of frames
//                                                      F, F+1, … (a drag)
//   [F,"k","Escape"]                                   a key press
//   [F,"s",W,H]                                        the window took this size
//   [F,"z",1] / [F,"z",0]                              the app lost / regained the focus
//   [F,"t",T0,T1,…]                                    lengths of frames F, F+1, … in units of
//                                                      0.1 ms (windowed runs only: headless
//                                                      frames are all 1/60 s)
//   [F,"a","ad.interstitial","shown"]                  an outside service's answer
//   [F,"h","0123456789abcdef"]                         the state's digest after frame F
//   [F,"e"]                                            a match settled
//   [F,"end"]                                          the run ended after F frames
//
// F is the frame the event goes into, counted from 0: its input is pushed before that frame
// runs. Lines are in frame order, but for the blocks of frame lengths, which follow on from
// each other and go out once a block is full (after the lines of the frames they cover). A file without its closing
// line is what a run that died leaves: it plays up to the last frame it reached.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Input.h"

namespace engine {
class Runtime;
}

namespace app {

inline constexpr int kReplayFormat = 1;
// The state's digest goes into the file every this many frames.
inline constexpr std::int64_t kReplayDigestFrames = 60;
// Frame lengths are recorded in these units (seconds), as whole numbers.
inline constexpr double kReplayFrameTimeUnit = 1e-4;
// Files in the data folder that the game reads back, so a replay starts from them too.
inline constexpr const char* kReplayDataFiles[] = {"consent.json", "remote_config.json", "PlayerSave.txt",
                                                   "local_store.jsonl"};

// What the run started from.
struct ReplayHeader {
  int format = kReplayFormat;
  std::string version;  // the game's version
  std::string content;  // ContentHash of the content folder (app/ContentLocation.h)
  std::uint64_t seed = 0;
  std::int64_t clockTicks = 0;  // the local clock at the first frame
  int width = 1280, height = 720;  // the screen at the first frame
  bool headless = true;  // fixed 1/60 s frames and the headless behaviour of the services
  nlohmann::json launch = nlohmann::json::object();  // the command line's game options
  nlohmann::json profile = nlohmann::json::object();  // preferences: {"i":{}, "f":{}, "t":{}}
  std::map<std::string, std::string> files;  // data-folder files the game reads, by name
};

enum class ReplayEventKind : std::uint8_t { Pointer, Key, ScreenSize, Pause, FrameTimes, Answer, Digest, Match };

struct ReplayEvent {
  std::int64_t frame = 0;
  ReplayEventKind kind = ReplayEventKind::Pointer;
  engine::PointerEvent pointer;  // Pointer
  engine::Key key = engine::Key::Unknown;  // Key
  int width = 0, height = 0;  // ScreenSize
  bool paused = false;  // Pause
  std::vector<std::uint32_t> frameTimes;  // FrameTimes, in kReplayFrameTimeUnit
  std::string what, answer;  // Answer
  std::uint64_t digest = 0;  // Digest
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayEvent> events;
  // The closing line was there: the run ended normally after `endFrame` frames. Otherwise
  // `endFrame` is the last frame the file reached.
  bool complete = false;
  std::int64_t endFrame = 0;
};

// Reads a replay's text. nullopt, with `error` saying where and what, for anything that is
// not a whole, well-formed replay of a known format (a cut line, a line out of frame order,
// an unknown event, a number out of range).
std::optional<Replay> ParseReplay(std::string_view text, std::string& error);
std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error);

// What a recording differs in from this build and content, in words ("version: recorded
// 0.1.0, this is 0.2.0"); empty when it can be played here.
std::string ReplayMismatch(const ReplayHeader& recorded, const std::string& version, const std::string& contentHash);

// The preferences as the header's profile, and back into a store (replacing nothing else).
nlohmann::json ProfileJson(engine::Runtime& rt);
void RestoreProfile(engine::Runtime& rt, const nlohmann::json& profile);

// A digest of the game's state after a frame: its random sequence, its object count and
// every preference. Cheap enough for every kReplayDigestFrames frames.
std::uint64_t StateDigest(engine::Runtime& rt);

// The replays a player keeps in the data folder's replays/ folder, besides the running one:
// last.qvr, the run up to its latest settled match, and each level's best win
// (best-campaign-W-L.qvr by stars, best-survival-L.qvr), replaced only by a win that scores
// at least as well. At most kMaxKeptReplays of them; the oldest go first, never last.qvr.
inline constexpr std::size_t kMaxKeptReplays = 20;
inline constexpr const char* kLastReplayName = "last.qvr";
// Called when a match has settled and the running replay `runFile` is on the disk.
void KeepReplay(const std::string& folder, const std::string& runFile, std::string_view mode, bool win,
                const std::string& level, int score);

// Writes a recording as the run goes. Lines of a frame go to the file when the frame ends
// (a run that dies keeps every finished frame); a settled match goes at once.
class ReplayRecorder {
 public:
  ~ReplayRecorder();
  bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
  bool open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Input that came from outside for frame `frame` (call before the frame runs).
  void Pointer(std::int64_t frame, const engine::PointerEvent& e);
  void KeyDown(std::int64_t frame, engine::Key key);
  void ScreenSize(std::int64_t frame, int width, int height);
  void Pause(std::int64_t frame, bool paused);
  // The length of a windowed frame, in kReplayFrameTimeUnit.
  void FrameTime(std::int64_t frame, std::uint32_t units);
  void Answer(std::int64_t frame, std::string_view what, std::string_view answer);
  void Digest(std::int64_t frame, std::uint64_t digest);
  void MatchSettled(std::int64_t frame);
  // After each frame: the frame's lines go to the file.
  void EndFrame();
  // The closing line; the file is complete.
  void Close(std::int64_t frames);

 private:
  void FlushTimes();
  void FlushMoves();
  void Write();
  int fd_ = -1;
  std::string path_;
  std::string pending_;
  std::int64_t timesFrom_ = -1;
  std::vector<std::uint32_t> times_;
  std::string moves_;  // ",x,y" per move of the run being gathered
  std::int64_t movesFrom_ = 0;
  int movesPointer_ = 0, movesCount_ = 0;
};

// Plays a recording back into a runtime: before each frame it pushes the frame's input and
// says how long the frame is; after it, it checks the state against the recorded digests.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay);
  const Replay& replay() const { return replay_; }

  // True once every recorded frame has run.
  bool Done(std::int64_t frame) const { return frame >= replay_.endFrame; }
  // Pushes frame `frame`'s recorded input into the runtime (size, focus, pointers, keys).
  void BeforeFrame(engine::Runtime& rt, std::int64_t frame);
  // The recorded length of frame `frame` in seconds (1/60 when the run had fixed frames).
  double FrameSeconds(std::int64_t frame) const;
  // An answer the replayed game got; compared with the recording's.
  void Answer(std::int64_t frame, std::string_view what, std::string_view answer);
  // After frame `frame`: compares the state with the recorded digest, if one is due.
  void AfterFrame(engine::Runtime& rt, std::int64_t frame);
  // The first way the replay left the recorded game, or "".
  const std::string& divergence() const { return divergence_; }

 private:
  Replay replay_;
  std::size_t next_ = 0;  // next event to push
  std::vector<std::size_t> answers_, digests_;  // event indices, in order
  std::size_t nextAnswer_ = 0, nextDigest_ = 0;
  std::vector<std::pair<std::int64_t, std::size_t>> times_;  // first frame -> FrameTimes event
  std::string divergence_;
};

}  // namespace app
