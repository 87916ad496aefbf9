/*
 * Turns a run of the game into a text file of one JSON value per line, and such a file back into
 * input for another run. ReplayRecorder gathers events as text in pending_ and Write puts whole
 * lines in the file: the header first, then event arrays, then a closing line if the run ended
 * normally. ParseReplay checks the text line by line and builds a Replay. ReplayPlayer takes that
 * and, frame by frame, pushes the input in, supplies the frame length and compares the game's
 * answers and state digests with the recorded ones, keeping the first difference in divergence_.
 * KeepReplay manages a folder of finished runs.
 */
#include "app/Replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"

namespace app {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Continues from `h`, so hashing two pieces in a row gives the same result as hashing them joined.
// The bytes are taken as unsigned char because a negative char would be sign-extended and flip the
// upper bits of `h` too.
std::uint64_t Fnv(std::uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * kFnvPrime;
  return h;
}

// Zero-padded to 16 digits, so 42 gives "000000000000002a". ReadEvent refuses a digest of another
// length, and 17 bytes hold the digits and the terminator.
std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// A float as the shortest text that reads back to the same float through a double (what the
// reader does), so a recorded position is the one the game saw, to the bit.
void AppendFloat(std::string& out, float v) {
  // JSON has no text for infinity or NaN, and the line would not parse again, so such a value is
  // written as 0.
  if (!std::isfinite(v)) v = 0;
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // The shortest float text can, read as a double and then narrowed, round twice and land on a
  // neighbouring float. When it does, the digits of the exact double are written instead, which
  // narrow back to `v`.
  if (static_cast<float>(std::strtod(std::string(buf, r.ptr).c_str(), nullptr)) != v)
    r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
  out.append(buf, r.ptr);
}

// The longest value, the lowest 64-bit number, takes 20 characters, so the buffer cannot be too
// small and the result needs no check.
void AppendInt(std::string& out, std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Going through the JSON library gives the quotes and escapes. A newline inside the text becomes
// \n in two characters, so it cannot split the line that ParseReplay looks for.
void AppendString(std::string& out, std::string_view s) { out += json(std::string(s)).dump(); }

// This is far enough below the 64-bit limit that adding a line's number of moves or frame lengths
// to a frame cannot overflow.
constexpr std::int64_t kMaxFrame = std::int64_t{1} << 40;  // ~580 years of frames
constexpr int kMaxScreen = 100000;
// Counted in bytes, not characters.
constexpr std::size_t kMaxText = 4096;

std::string LineError(std::size_t line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Fills `h` as it goes, so after a false return it may be half filled; ParseReplay then drops the
// whole replay.
bool ReadHeader(const json& j, ReplayHeader& h, std::string& error) {
  auto need = [&](const char* key, json::value_t type) -> const json* {
    auto it = j.find(key);
    // The parser stores a whole number without a minus sign as unsigned, which is another type
    // than number_integer. Without the second test an ordinary seed or clock would be refused.
    bool ok =
        it != j.end() && (it->type() == type || (type == json::value_t::number_integer && it->is_number_integer()));
    if (!ok) {
      error = std::string("the header has no valid \"") + key + "\"";
      return nullptr;
    }
    return &*it;
  };
  const json* format = need("quorvel-replay", json::value_t::number_integer);
  if (!format) {
    // Replaces the message `need` has just set: without this key the file is probably something
    // else altogether, and a missing key would be a misleading complaint.
    error = "not a replay (the first line is no replay header)";
    return false;
  }
  h.format = format->get<int>();
  // Checked before the other fields, since a different format may have different ones and would be
  // reported as damaged instead of as another format.
  if (h.format != kReplayFormat) {
    error = "replay format " + std::to_string(h.format) + " is not the one this build reads (" +
            std::to_string(kReplayFormat) + ")";
    return false;
  }
  const json *version = need("version", json::value_t::string), *content = need("content", json::value_t::string);
  if (!version || !content) return false;
  h.version = version->get<std::string>();
  h.content = content->get<std::string>();
  const json* seed = need("seed", json::value_t::number_integer);
  const json* clock = need("clock", json::value_t::number_integer);
  const json* window = need("window", json::value_t::array);
  const json* headless = need("headless", json::value_t::boolean);
  const json* launch = need("launch", json::value_t::object);
  const json* profile = need("profile", json::value_t::object);
  const json* files = need("files", json::value_t::object);
  // All the lookups above have run by now and each failure overwrites `error`, so with several
  // keys missing the message names the last one: without "seed" and "files" it names "files".
  if (!seed || !clock || !window || !headless || !launch || !profile || !files) return false;
  // A seed uses all 64 bits, so values above the signed maximum have to be read as unsigned. A
  // negative one wraps: -1 becomes 18446744073709551615.
  h.seed =
      seed->is_number_unsigned() ? seed->get<std::uint64_t>() : static_cast<std::uint64_t>(seed->get<std::int64_t>());
  h.clockTicks = clock->get<std::int64_t>();
  if (h.clockTicks < 0) {
    error = "the header's clock is before the year 1";
    return false;
  }
  // The size is tested first because the tests after it index both elements.
  if (window->size() != 2 || !(*window)[0].is_number_integer() || !(*window)[1].is_number_integer() ||
      (*window)[0].get<std::int64_t>() < 1 || (*window)[0].get<std::int64_t>() > kMaxScreen ||
      (*window)[1].get<std::int64_t>() < 1 || (*window)[1].get<std::int64_t>() > kMaxScreen) {
    error = "the header's window is not [width, height]";
    return false;
  }
  h.width = (*window)[0].get<int>();
  h.height = (*window)[1].get<int>();
  h.headless = headless->get<bool>();
  h.launch = *launch;
  // RestoreProfile reads these values without testing their types, and a wrong type would throw
  // there, so a wrong one is refused here. A missing group is fine and restores nothing.
  for (const char* kind : {"i", "f", "t"}) {
    auto it = profile->find(kind);
    if (it == profile->end()) continue;
    if (!it->is_object()) {
      error = std::string("the header's profile \"") + kind + "\" is not an object";
      return false;
    }
    for (auto& [key, value] : it->items()) {
      bool ok = kind[0] == 'i' ? value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
                                     value.get<std::int64_t>() <= INT32_MAX
                : kind[0] == 'f' ? value.is_number()
                                 : value.is_string();
      if (!ok) {
        error = "the header's profile value \"" + key + "\" is not a " +
                (kind[0] == 'i'   ? "32-bit integer"
                 : kind[0] == 'f' ? "number"
                                  : "text");
        return false;
      }
    }
  }
  h.profile = *profile;
  // Just the names listed in kReplayDataFiles are accepted; one other name, or content that is not
  // text, refuses the whole header.
  for (auto& item : files->items()) {
    const std::string& name = item.key();
    const json& value = item.value();
    bool known =
        std::any_of(std::begin(kReplayDataFiles), std::end(kReplayDataFiles), [&](const char* f) { return name == f; });
    if (!known || !value.is_string()) {
      error = "the header names a file \"" + name.substr(0, 80) + "\" that replays do not carry";
      return false;
    }
    h.files[name] = value.get<std::string>();
  }
  return true;
}

bool ReadFloat(const json& v, float& out) {
  // Accepts whole numbers as well: AppendFloat writes 640.0 as "640", which parses as an integer.
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The bound comes before the narrowing, so the cast cannot overflow the float. `out` keeps its
  // old value on refusal.
  if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadInt(const json& v, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  if (!v.is_number_integer()) return false;
  // Such a number would turn negative in the signed conversion below and could then pass for a
  // small one.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
  out = v.get<std::int64_t>();
  // `out` is already written when the range test fails, so callers use it after a true return
  // only.
  return out >= lo && out <= hi;
}

bool ReadText(const json& v, std::string& out) {
  if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxText) return false;
  out = v.get<std::string>();
  return true;
}

// One event line, already parsed as an array whose first element is the frame; false with
// `error` set when it is not a known event of the right shape. Sets `end` for the closing line.
bool ReadEvent(const json& a, ReplayEvent& e, bool& end, std::string& error) {
  std::string tag;
  // Catches a line such as [5] before its second element is read.
  if (a.size() < 2 || !a[1].is_string()) {
    error = "an event needs a frame and a kind";
    return false;
  }
  tag = a[1].get<std::string>();
  // `n` counts the whole array, frame and kind included. A "d" line must have 5 elements, and the
  // message says it takes 3 values.
  auto arity = [&](std::size_t n) {
    if (a.size() == n) return true;
    error = "\"" + tag + "\" takes " + std::to_string(n - 2) + " value(s)";
    return false;
  };
  end = false;
  // A lone move is "m". The packed "M" form does not come here, as it makes several events;
  // ParseReplay expands it.
  if (tag == "d" || tag == "m" || tag == "u") {
    if (!arity(5)) return false;
    std::int64_t id = 0;
    if (!ReadInt(a[2], 0, 1000000, id) || !ReadFloat(a[3], e.pointer.position.x) ||
        !ReadFloat(a[4], e.pointer.position.y)) {
      error = "a pointer event needs a pointer number and a position";
      return false;
    }
    e.kind = ReplayEventKind::Pointer;
    e.pointer.pointerId = static_cast<int>(id);
    e.pointer.phase = tag == "d"   ? engine::PointerPhase::Down
                      : tag == "m" ? engine::PointerPhase::Move
                                   : engine::PointerPhase::Up;
    return true;
  }
  if (tag == "k") {
    if (!arity(3)) return false;
    std::string name;
    // A name this build does not know refuses the replay. Skipping the key press would let the
    // game run on with different input.
    if (!ReadText(a[2], name) || (e.key = engine::KeyFromName(name)) == engine::Key::Unknown) {
      error = "unknown key";
      return false;
    }
    e.kind = ReplayEventKind::Key;
    return true;
  }
  if (tag == "s") {
    if (!arity(4)) return false;
    std::int64_t w = 0, h = 0;
    if (!ReadInt(a[2], 1, kMaxScreen, w) || !ReadInt(a[3], 1, kMaxScreen, h)) {
      error = "a screen size needs a width and a height";
      return false;
    }
    e.kind = ReplayEventKind::ScreenSize;
    e.width = static_cast<int>(w);
    e.height = static_cast<int>(h);
    return true;
  }
  if (tag == "z") {
    if (!arity(3)) return false;
    std::int64_t p = 0;
    if (!ReadInt(a[2], 0, 1, p)) {
      error = "a focus change is 0 or 1";
      return false;
    }
    e.kind = ReplayEventKind::Pause;
    e.paused = p == 1;
    return true;
  }
  if (tag == "t") {
    // The upper limit keeps one line from asking for an unbounded list. Each length is at most
    // 10000000, which fits the 32-bit element it is stored in.
    if (a.size() < 3 || a.size() > 2 + 100000) {
      error = "frame lengths need at least one value";
      return false;
    }
    e.kind = ReplayEventKind::FrameTimes;
    e.frameTimes.reserve(a.size() - 2);
    for (std::size_t i = 2; i < a.size(); ++i) {
      std::int64_t t = 0;
      if (!ReadInt(a[i], 0, 10000000, t)) {  // up to 1000 s: a frame after a long stall
        error = "a frame length is a whole number of 0.1 ms";
        return false;
      }
      e.frameTimes.push_back(static_cast<std::uint32_t>(t));
    }
    return true;
  }
  if (tag == "a") {
    if (!arity(4)) return false;
    if (!ReadText(a[2], e.what) || !ReadText(a[3], e.answer)) {
      error = "an answer needs a question and an answer";
      return false;
    }
    e.kind = ReplayEventKind::Answer;
    return true;
  }
  if (tag == "h") {
    if (!arity(3)) return false;
    std::string hex;
    if (!ReadText(a[2], hex) || hex.size() != 16) {
      error = "a digest is 16 hex digits";
      return false;
    }
    auto r = std::from_chars(hex.data(), hex.data() + hex.size(), e.digest, 16);
    // The conversion stops at the first character that is no hex digit and still reports success,
    // so "12zz" and twelve more characters would be read as 0x12. Testing the end pointer catches
    // that.
    if (r.ec != std::errc() || r.ptr != hex.data() + hex.size()) {
      error = "a digest is 16 hex digits";
      return false;
    }
    e.kind = ReplayEventKind::Digest;
    return true;
  }
  if (tag == "e") {
    if (!arity(2)) return false;
    e.kind = ReplayEventKind::Match;
    return true;
  }
  if (tag == "end") {
    if (!arity(2)) return false;
    // The event is left without a kind; ParseReplay looks at `end` first and does not store it.
    end = true;
    return true;
  }
  error = "unknown event \"" + tag.substr(0, 40) + "\"";
  return false;
}

}  // namespace

// Works in two passes: the loop checks each line by itself and against the lines before it, then
// the code after the loop settles endFrame, the number of frames to play, and checks the events
// against it. A refusal returns nothing, with the reason in `error`.
std::optional<Replay> ParseReplay(std::string_view text, std::string& error) {
  Replay r;
  std::size_t lineNo = 0, pos = 0;
  bool haveHeader = false;
  std::int64_t lastFrame = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    ++lineNo;
    if (nl == std::string_view::npos) {
      // Lines go to the file whole, so a line without its newline was cut off (a copy that
      // stopped short, a disk that filled): what follows it is unknown.
      error = LineError(lineNo, "cut short (the file ends inside it)");
      return std::nullopt;
    }
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (r.complete) {
      error = LineError(lineNo, "comes after the closing line");
      return std::nullopt;
    }
    // The last argument turns exceptions off, so bad text comes back as a discarded value. An
    // empty line counts as bad text too.
    json j = json::parse(line.begin(), line.end(), nullptr, false);
    if (j.is_discarded()) {
      error = LineError(lineNo, haveHeader ? "is not JSON" : "not a replay (the first line is no replay header)");
      return std::nullopt;
    }
    if (!haveHeader) {
      std::string why;
      if (!j.is_object() || !ReadHeader(j, r.header, why)) {
        error = LineError(lineNo, why.empty() ? "not a replay (the first line is no replay header)" : why);
        return std::nullopt;
      }
      haveHeader = true;
      continue;
    }
    if (!j.is_array() || j.empty()) {
      error = LineError(lineNo, "an event is an array [frame, kind, ...]");
      return std::nullopt;
    }
    std::int64_t frame = 0;
    if (!ReadInt(j[0], 0, kMaxFrame, frame)) {
      error = LineError(lineNo, "the frame is not a whole number from 0");
      return std::nullopt;
    }
    // Frame lengths go out a block at a time, after the other lines of the frames they cover;
    // they are checked for following on from each other instead.
    const bool timesLine = j.size() >= 2 && j[1].is_string() && j[1].get_ref<const std::string&>() == "t";
    // Equal frames are allowed, as one frame can have several events. Order matters because the
    // player walks the list forwards once.
    if (frame < lastFrame && !timesLine) {
      error = LineError(lineNo, "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
      return std::nullopt;
    }
    if (j.size() >= 2 && j[1].is_string() && j[1].get_ref<const std::string&>() == "M") {
      // Moves of one pointer on consecutive frames: [F,"M",P,x0,y0,x1,y1,...].
      std::int64_t id = 0;
      // For [120,"M",0,10,20,11,21,12,22] there are 9 elements, so count is (9 - 3) / 2 = 3 and
      // the moves get frames 120, 121 and 122. The test guards the unsigned subtraction, which
      // would wrap for a shorter line.
      const std::size_t count = j.size() >= 3 ? (j.size() - 3) / 2 : 0;
      if (j.size() < 7 || (j.size() - 3) % 2 != 0 || !ReadInt(j[2], 0, 1000000, id)) {
        error = LineError(lineNo, "moves need a pointer number and two or more positions");
        return std::nullopt;
      }
      for (std::size_t i = 0; i < count; ++i) {
        ReplayEvent m;
        m.frame = frame + static_cast<std::int64_t>(i);
        m.kind = ReplayEventKind::Pointer;
        m.pointer.pointerId = static_cast<int>(id);
        m.pointer.phase = engine::PointerPhase::Move;
        if (!ReadFloat(j[3 + 2 * i], m.pointer.position.x) || !ReadFloat(j[4 + 2 * i], m.pointer.position.y)) {
          error = LineError(lineNo, "a move's position is not a number in range");
          return std::nullopt;
        }
        r.events.push_back(m);
      }
      // The line's last move sets the limit: after the example above, 122. Otherwise a following
      // line at frame 121 would be stored after the move of 122.
      lastFrame = frame + static_cast<std::int64_t>(count) - 1;
      continue;
    }
    ReplayEvent e;
    e.frame = frame;
    bool end = false;
    std::string why;
    if (!ReadEvent(j, e, end, why)) {
      error = LineError(lineNo, why);
      return std::nullopt;
    }
    // A block of lengths carries its first frame, which may lie well behind. Taking it over would
    // move the limit back and let later lines go backwards.
    if (!timesLine) lastFrame = frame;
    if (end) {
      r.complete = true;
      r.endFrame = frame;
      continue;
    }
    if (e.kind == ReplayEventKind::FrameTimes) {
      if (!r.events.empty()) {
        // Blocks of frame lengths follow each other without a gap or an overlap.
        for (auto it = r.events.rbegin(); it != r.events.rend(); ++it)
          if (it->kind == ReplayEventKind::FrameTimes) {
            // With a previous block from frame 0 holding 60 lengths, this one must start at 60.
            // Comparing with the latest block is enough, since each earlier one was checked the
            // same way.
            if (it->frame + static_cast<std::int64_t>(it->frameTimes.size()) != frame) {
              error = LineError(lineNo, "frame lengths do not follow on from the previous block");
              return std::nullopt;
            }
            break;
          }
      }
    }
    r.events.push_back(std::move(e));
  }
  if (!haveHeader) {
    error = "empty file (no replay header)";
    return std::nullopt;
  }
  if (!r.complete) {
    // The last frame the file shows the run reached: events go into a frame before it runs,
    // digests and match lines are written after.
    r.endFrame = 0;
    // For example, a key at frame 90, a digest at 120 and a block of 60 lengths from 60 give 90,
    // 121 and 120, so endFrame becomes 121.
    for (auto& e : r.events) {
      std::int64_t reached = e.frame;
      if (e.kind == ReplayEventKind::Digest || e.kind == ReplayEventKind::Match) reached = e.frame + 1;
      if (e.kind == ReplayEventKind::FrameTimes) reached = e.frame + static_cast<std::int64_t>(e.frameTimes.size());
      r.endFrame = std::max(r.endFrame, reached);
    }
  } else {
    // endFrame is a count, so with 600 the last frame an event may have is 599.
    for (auto& e : r.events)
      if (e.frame >= r.endFrame && e.kind != ReplayEventKind::FrameTimes) {
        error = "an event at frame " + std::to_string(e.frame) + " lies past the end (" + std::to_string(r.endFrame) +
                " frames)";
        return std::nullopt;
      }
  }
  if (!r.header.headless) {
    // A windowed run's frames have their own lengths: every frame that runs needs one.
    std::int64_t covered = 0;
    // The blocks join without gaps, so the end of the last one, together with a first block at
    // frame 0, shows that every frame up to there has a length.
    for (auto& e : r.events)
      if (e.kind == ReplayEventKind::FrameTimes) covered = e.frame + static_cast<std::int64_t>(e.frameTimes.size());
    bool startsAtZero = true;
    for (auto& e : r.events)
      if (e.kind == ReplayEventKind::FrameTimes) {
        startsAtZero = e.frame == 0;
        break;
      }
    if (!startsAtZero || covered < r.endFrame) {
      if (r.complete) {
        error = "the lengths of a windowed run's frames are missing";
        return std::nullopt;
      }
      // An unfinished run is shortened to the frames whose lengths are known instead of being
      // refused. With no usable lengths, nothing is left to play.
      r.endFrame = startsAtZero ? covered : 0;
    }
  }
  return r;
}

std::optional<Replay> ReadReplayFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  // The whole file is read at once, since the parser works on one text. An empty file gives an
  // empty text, which ParseReplay reports as having no header.
  std::stringstream ss;
  ss << in.rdbuf();
  auto r = ParseReplay(ss.str(), error);
  if (!r) error = path + ": " + error;
  return r;
}

// An empty result means that both match. The comparison is exact, and when both differ the two
// reasons are joined with "; ".
std::string ReplayMismatch(const ReplayHeader& recorded, const std::string& version, const std::string& contentHash) {
  std::string out;
  if (recorded.version != version) out = "version: recorded with " + recorded.version + ", this is " + version;
  if (recorded.content != contentHash) {
    if (!out.empty()) out += "; ";
    out += "content: recorded with " + recorded.content + ", this content is " + contentHash;
  }
  return out;
}

// Grouped by stored type, so RestoreProfile can call the setter of that same type for each value.
json ProfileJson(engine::Runtime& rt) {
  json i = json::object(), f = json::object(), t = json::object();
  for (const std::string& key : rt.prefs().Keys()) {
    auto v = rt.prefs().Get(key);
    if (!v) continue;
    if (auto* n = std::get_if<std::int32_t>(&*v)) i[key] = *n;
    // Every finite float is exact as a double, so narrowing it again in RestoreProfile gives the
    // same value.
    if (auto* x = std::get_if<float>(&*v)) f[key] = static_cast<double>(*x);
    if (auto* s = std::get_if<std::string>(&*v)) t[key] = *s;
  }
  return json{{"i", i}, {"f", f}, {"t", t}};
}

// Sets the profile's keys and removes none. A key that is already in the store but not in the
// profile stays there and counts in StateDigest, which goes over all keys. The values must have
// passed ReadHeader's type checks.
void RestoreProfile(engine::Runtime& rt, const json& profile) {
  engine::Preferences::Transaction tx(rt.prefs());
  auto each = [&](const char* kind, auto apply) {
    if (auto it = profile.find(kind); it != profile.end())
      for (auto& [key, value] : it->items()) apply(key, value);
  };
  each("i", [&](const std::string& k, const json& v) { rt.prefs().SetInt(k, v.get<std::int32_t>()); });
  each("f", [&](const std::string& k, const json& v) { rt.prefs().SetFloat(k, static_cast<float>(v.get<double>())); });
  each("t", [&](const std::string& k, const json& v) { rt.prefs().SetString(k, v.get<std::string>()); });
  tx.Commit();
}

// Covers the random generator's state, the number of objects and the preferences. Recording and
// playback must use the same steps in the same order, so a change here makes the digests of
// existing replays differ.
std::uint64_t StateDigest(engine::Runtime& rt) {
  std::uint64_t h = Fnv(kFnvOffset, Hex(rt.random().StateDigest()));
  h = Fnv(h, std::to_string(rt.objectCount()));
  // Preferences in any order: the replay's store was filled in another order than the
  // recorded one, so each key's hash is summed.
  std::uint64_t prefs = 0;
  for (const std::string& key : rt.prefs().Keys()) {
    auto v = rt.prefs().Get(key);
    if (!v) continue;
    // Each key starts from the same offset, so its hash does not depend on its neighbours; the
    // sum, which may wrap, is then the same in whatever order the keys come.
    std::uint64_t k = Fnv(kFnvOffset, key);
    std::visit(
        [&](auto&& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) {
            k = Fnv(k, x);
          } else {
            // Numbers are hashed by their bytes in memory, so floats must agree to the last bit,
            // and the byte order of the machine matters.
            k = Fnv(k, std::string_view(reinterpret_cast<const char*>(&x), sizeof x));
          }
        },
        *v);
    prefs += k;
  }
  return Fnv(h, Hex(prefs));
}

// ---- kept replays ----------------------------------------------------------------------------

namespace {

// A copy that is whole or absent: written beside, then renamed over.
bool CopyWhole(const fs::path& from, const fs::path& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  const fs::path tmp = to.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // Copying from an empty file sets the stream's fail state, so an empty source counts as a
    // failed copy and an existing target is left alone.
    out << in.rdbuf();
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(tmp, to, ec);
  return !ec;
}

}  // namespace

// Copies the run to the "last" file, then perhaps to a "best" file for its mode and level, and
// then trims the folder. If the first copy fails nothing else is touched; later failures are
// passed over silently, as the function reports none.
void KeepReplay(const std::string& folder, const std::string& runFile, std::string_view mode, bool win,
                const std::string& level, int score) {
  const fs::path dir(folder);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!CopyWhole(runFile, dir / kLastReplayName)) return;
  // The scores of the kept bests, so a weaker win does not replace a better one.
  const fs::path indexPath = dir / "kept.json";
  json index = json::object();
  {
    std::ifstream in(indexPath);
    if (in) index = json::parse(in, nullptr, false);
    // A missing or damaged index starts afresh. The files it listed then have no known score, so
    // the next win on such a level replaces its file.
    if (!index.is_object()) index = json::object();
  }
  if (win && (mode == "campaign" || mode == "survival")) {
    std::string name = "best-" + std::string(mode) + "-";
    // Keeps path separators and other special characters out of the file name: level "a/b" gives
    // "a_b". Levels that differ just in replaced characters therefore share one file. The cast is
    // needed because isalnum is undefined for negative values.
    for (char c : level) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    name += ".qvr";
    const auto it = index.find(name);
    // A tie goes to the newer run: with 500 kept, 500 replaces it and 499 does not. A score whose
    // file is gone does not count.
    const bool better = it == index.end() || !it->is_number_integer() || score >= it->get<int>() ||
                        !fs::exists(dir / name, ec);
    // The score is stored after the copy succeeded, so the index does not credit an old file with
    // the new score.
    if (better && CopyWhole(runFile, dir / name)) index[name] = score;
  }
  // At most kMaxKeptReplays kept files: the oldest go.
  std::vector<std::pair<fs::file_time_type, fs::path>> kept;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path p = it->path();
    if (p.extension() != ".qvr" || p.filename() == kLastReplayName || p == fs::path(runFile)) continue;
    // Trimming touches "best-" files alone; other replays in the folder are neither counted nor
    // removed.
    if (p.filename().string().rfind("best-", 0) != 0) continue;
    kept.emplace_back(fs::last_write_time(p, ec), p);
  }
  std::sort(kept.begin(), kept.end());
  // If the limit were 10 with 12 best files, `i` would run from 0 to 2 and 9 would stay beside the
  // last run's. Adding on the left avoids subtracting from an unsigned size, which would wrap when
  // there are few files.
  for (std::size_t i = 0; i + kMaxKeptReplays - 1 < kept.size(); ++i) {  // last.qvr counts too
    fs::remove(kept[i].second, ec);
    index.erase(kept[i].second.filename().string());
  }
  std::ofstream(indexPath, std::ios::trunc) << index.dump(1) << "\n";
}

// ---- recorder --------------------------------------------------------------------------------

ReplayRecorder::~ReplayRecorder() {
  // Reached with an open file when Close was not called. What is held back is still written, but
  // without the closing line, so ParseReplay treats the run as unfinished.
  if (fd_ >= 0) {
    FlushMoves();
    FlushTimes();
    Write();
    ::close(fd_);
  }
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& h, std::string& error) {
  std::error_code ec;
  // A failure here is not reported by itself, because opening the file then fails as well and
  // gives the error.
  if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = "cannot write the replay " + path;
    return false;
  }
  path_ = path;
  json j;
  j["quorvel-replay"] = h.format;
  j["version"] = h.version;
  j["content"] = h.content;
  j["seed"] = h.seed;
  j["clock"] = h.clockTicks;
  j["window"] = {h.width, h.height};
  j["headless"] = h.headless;
  j["launch"] = h.launch;
  j["profile"] = h.profile;
  j["files"] = h.files;
  // Compact output keeps the header on one line, as the parser needs. The replace handler turns
  // invalid UTF-8 into a substitute character, where the default would throw.
  pending_ = j.dump(-1, ' ', false, json::error_handler_t::replace);
  pending_ += '\n';
  Write();
  return true;
}

void ReplayRecorder::Pointer(std::int64_t frame, const engine::PointerEvent& e) {
  if (e.phase == engine::PointerPhase::Move) {
    // A drag moves once a frame: those moves share one line, which keeps a minute of aiming
    // to a few kilobytes.
    if (movesCount_ > 0 && e.pointerId == movesPointer_ && frame == movesFrom_ + movesCount_ && movesCount_ < 60) {
      ++movesCount_;
    } else {
      FlushMoves();
      movesFrom_ = frame;
      movesPointer_ = e.pointerId;
      movesCount_ = 1;
    }
    // Every number brings its own leading comma, so FlushMoves can append the text right behind
    // the pointer number.
    moves_ += ',';
    AppendFloat(moves_, e.position.x);
    moves_ += ',';
    AppendFloat(moves_, e.position.y);
    return;
  }
  // The held moves are older than this event and must come first. The other methods that add an
  // event line flush for the same reason; otherwise the reader would see frames going backwards.
  FlushMoves();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += e.phase == engine::PointerPhase::Down   ? ",\"d\","
              : e.phase == engine::PointerPhase::Move ? ",\"m\","
                                                      : ",\"u\",";
  AppendInt(pending_, e.pointerId);
  pending_ += ',';
  AppendFloat(pending_, e.position.x);
  pending_ += ',';
  AppendFloat(pending_, e.position.y);
  pending_ += "]\n";
}

void ReplayRecorder::FlushMoves() {
  if (movesCount_ == 0) return;
  pending_ += '[';
  AppendInt(pending_, movesFrom_);
  // The reader requires at least two positions for "M", so a single move uses the plain form.
  pending_ += movesCount_ == 1 ? ",\"m\"," : ",\"M\",";
  AppendInt(pending_, movesPointer_);
  pending_ += moves_;
  pending_ += "]\n";
  moves_.clear();
  movesCount_ = 0;
}

void ReplayRecorder::KeyDown(std::int64_t frame, engine::Key key) {
  FlushMoves();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += ",\"k\",";
  // Stored by name, which ReadEvent turns back with KeyFromName, so the file does not depend on
  // the numbers behind the keys.
  AppendString(pending_, engine::KeyName(key));
  pending_ += "]\n";
}

void ReplayRecorder::ScreenSize(std::int64_t frame, int width, int height) {
  FlushMoves();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += ",\"s\",";
  AppendInt(pending_, width);
  pending_ += ',';
  AppendInt(pending_, height);
  pending_ += "]\n";
}

void ReplayRecorder::Pause(std::int64_t frame, bool paused) {
  FlushMoves();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += paused ? ",\"z\",1]\n" : ",\"z\",0]\n";
}

// Must be called once for each frame in turn. A block stores just its first frame, so a skipped
// call inside a block would shift the later lengths to the wrong frames without notice.
void ReplayRecorder::FrameTime(std::int64_t frame, std::uint32_t units) {
  if (times_.empty()) timesFrom_ = frame;
  times_.push_back(units);
  // A line a second keeps the file short and loses at most a second of a dying run.
  if (times_.size() >= 60) FlushTimes();
}

void ReplayRecorder::FlushTimes() {
  if (times_.empty()) return;
  pending_ += '[';
  AppendInt(pending_, timesFrom_);
  pending_ += ",\"t\"";
  for (auto t : times_) {
    pending_ += ',';
    AppendInt(pending_, t);
  }
  pending_ += "]\n";
  times_.clear();
}

void ReplayRecorder::Answer(std::int64_t frame, std::string_view what, std::string_view answer) {
  FlushMoves();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += ",\"a\",";
  AppendString(pending_, what.substr(0, kMaxText));
  pending_ += ',';
  AppendString(pending_, answer.substr(0, kMaxText));
  pending_ += "]\n";
}

void ReplayRecorder::Digest(std::int64_t frame, std::uint64_t digest) {
  FlushMoves();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += ",\"h\",\"";
  pending_ += Hex(digest);
  pending_ += "\"]\n";
}

void ReplayRecorder::MatchSettled(std::int64_t frame) {
  FlushMoves();
  // An unfinished windowed replay is cut back to the frames with known lengths, so lengths still
  // held in memory would cost the end of this match.
  FlushTimes();
  pending_ += '[';
  AppendInt(pending_, frame);
  pending_ += ",\"e\"]\n";
  // In the file at once, so a run that dies after its result showed keeps the match. Not
  // synced to the disk: that protects against a machine that loses power, at the price of a
  // disk flush per match, and a replay is evidence, not something the player paid for.
  Write();
}

void ReplayRecorder::EndFrame() {
  // Writes finished lines only. Moves and frame lengths still being collected stay in memory until
  // they are flushed.
  if (!pending_.empty()) Write();
}

void ReplayRecorder::Close(std::int64_t frames) {
  // Makes a second call harmless, and one after a failed write too. `frames` is the number of
  // frames run, one more than the last frame's number.
  if (fd_ < 0) return;
  // Both flushes have to come before the closing line, because the parser refuses whatever follows
  // it.
  FlushMoves();
  FlushTimes();
  pending_ += '[';
  AppendInt(pending_, frames);
  pending_ += ",\"end\"]\n";
  Write();
  ::close(fd_);
  fd_ = -1;
}

void ReplayRecorder::Write() {
  if (fd_ < 0 || pending_.empty()) return;
  // Whole lines in one write: a run killed between two writes leaves a file of whole lines.
  const char* p = pending_.data();
  std::size_t left = pending_.size();
  while (left > 0) {
    // The system may take just part of the data; the loop then goes on from the first byte not
    // written. An interrupted call is simply repeated.
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::fprintf(stderr, "quorvel: the replay %s could not be written; recording stops\n", path_.c_str());
      ::close(fd_);
      // With no descriptor, later calls to Write and Close return at once and the game runs on
      // without recording.
      fd_ = -1;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  pending_.clear();
}

// ---- player ----------------------------------------------------------------------------------

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {
  // Keeps positions in the event list, so answers, digests and frame lengths can each be followed
  // at their own pace. All three lists are in file order, which for the blocks of lengths is also
  // frame order.
  for (std::size_t i = 0; i < replay_.events.size(); ++i) {
    const auto& e = replay_.events[i];
    if (e.kind == ReplayEventKind::Answer) answers_.push_back(i);
    if (e.kind == ReplayEventKind::Digest) digests_.push_back(i);
    if (e.kind == ReplayEventKind::FrameTimes) times_.emplace_back(e.frame, i);
  }
}

void ReplayPlayer::BeforeFrame(engine::Runtime& rt, std::int64_t frame) {
  auto& events = replay_.events;
  // Call with rising frame numbers before each frame runs. Reading stops at the first event of a
  // later frame and next_ stays there for the next call.
  while (next_ < events.size() && events[next_].frame <= frame) {
    const ReplayEvent& e = events[next_++];
    // Events of frames already past are dropped, not played late. Blocks of lengths usually end
    // here: one that starts at 0 is listed after the events of frame 59.
    if (e.frame < frame) continue;
    switch (e.kind) {
      case ReplayEventKind::Pointer: rt.input().PushPointer(e.pointer); break;
      case ReplayEventKind::Key: rt.input().PushKeyDown(e.key); break;
      case ReplayEventKind::ScreenSize: rt.SetScreenSize(e.width, e.height); break;
      case ReplayEventKind::Pause: rt.SetApplicationPaused(e.paused); break;
      // Answers, digests, frame lengths and match lines are no input; the first three are used
      // through their own lists.
      default: break;
    }
  }
}

double ReplayPlayer::FrameSeconds(std::int64_t frame) const {
  if (replay_.header.headless || times_.empty()) return 1.0 / 60.0;
  // Finds the first block that starts after the frame; the one before it holds the frame. With
  // blocks from 0 and 60, frame 75 gets the second block and index 15.
  auto it = std::upper_bound(times_.begin(), times_.end(), frame,
                             [](std::int64_t f, const std::pair<std::int64_t, std::size_t>& b) { return f < b.first; });
  if (it == times_.begin()) return 1.0 / 60.0;
  --it;
  const auto& block = replay_.events[it->second].frameTimes;
  const auto at = static_cast<std::size_t>(frame - it->first);
  if (at >= block.size()) return 1.0 / 60.0;
  return block[at] * kReplayFrameTimeUnit;
}

void ReplayPlayer::Answer(std::int64_t frame, std::string_view what, std::string_view answer) {
  // Once the game has left the recorded course later differences follow from the first, so the
  // first message is kept.
  if (!divergence_.empty()) return;
  if (nextAnswer_ >= answers_.size()) {
    divergence_ = "at frame " + std::to_string(frame) + " the game asked " + std::string(what) + " and got " +
                  std::string(answer) + ", which the recording never did";
    return;
  }
  const ReplayEvent& e = replay_.events[answers_[nextAnswer_++]];
  // The order, the frame and both texts must match. The recorded answer is compared but not handed
  // back, so the game has to reach it by itself.
  if (e.frame != frame || e.what != what || e.answer != answer)
    divergence_ = "at frame " + std::to_string(frame) + " the game asked " + std::string(what) + " and got " +
                  std::string(answer) + "; the recording has " + e.what + " " + e.answer + " at frame " +
                  std::to_string(e.frame);
}

// Call after the frame has run and its answers have gone through Answer; an answer due by now and
// still waiting means the game did not ask.
void ReplayPlayer::AfterFrame(engine::Runtime& rt, std::int64_t frame) {
  if (!divergence_.empty()) return;
  if (nextAnswer_ < answers_.size() && replay_.events[answers_[nextAnswer_]].frame <= frame) {
    const ReplayEvent& e = replay_.events[answers_[nextAnswer_]];
    divergence_ = "the recording has " + e.what + " " + e.answer + " at frame " + std::to_string(e.frame) +
                  "; the replayed game never asked";
    return;
  }
  while (nextDigest_ < digests_.size() && replay_.events[digests_[nextDigest_]].frame < frame) ++nextDigest_;
  // A digest for a frame that was not checked has been skipped above, so one missed check does not
  // block the later ones.
  if (nextDigest_ < digests_.size() && replay_.events[digests_[nextDigest_]].frame == frame) {
    const ReplayEvent& e = replay_.events[digests_[nextDigest_++]];
    if (StateDigest(rt) != e.digest)
      divergence_ = "after frame " + std::to_string(frame) + " the game's state differs from the recording's";
  }
}

}  // namespace app
