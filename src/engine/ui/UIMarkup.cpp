/*
 * Turns marked-up label text into plain text plus byte runs that each carry one colour. Parse
 * makes a single pass with a stack of suspended colours for nesting; ParseColor decides whether a
 * bracket holds a colour, and Strip runs the same pass and keeps only the text.
 */
#include "engine/ui/UIMarkup.h"

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct ColorState {
  bool custom = false;
  Color32 color;
  bool operator==(const ColorState&) const = default;
};
}  // namespace

bool UIMarkup::ParseColor(std::string_view hex, Color32& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Alpha stays 255 when only six digits are given: FF8000 gives 255, 128, 0, 255.
  std::uint8_t v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

void UIMarkup::Parse(std::string_view text, std::string& plain, std::vector<UIColorRun>& runs) {
  plain.clear();
  runs.clear();
  std::vector<ColorState> stack;  // colours to go back to
  ColorState current;
  std::size_t runStart = 0;

  // Ends the run with the colour in force, so it must be called before current changes.
  // a[FF0000]b[-]c gives 0-1 in the label's colour, 1-2 red, 2-3 in the label's colour.
  auto closeRun = [&]() {
    if (plain.size() == runStart) return;
    // In a[FF0000][-]b no text lies between the two tags, so the second stretch extends the first
    // into one run, 0-2.
    if (!runs.empty() && runs.back().custom == current.custom && runs.back().color == current.color &&
        runs.back().end == runStart) {
      runs.back().end = plain.size();
    } else {
      runs.push_back({runStart, plain.size(), current.custom, current.color});
    }
    runStart = plain.size();
  };

  // A colour tag at `i`: "[" + 6 or 8 hex digits + "]". Returns its length, or 0.
  auto colorTag = [&](std::size_t i, Color32& c) -> std::size_t {
    for (std::size_t digits : {std::size_t{6}, std::size_t{8}}) {
      std::size_t close = i + 1 + digits;
      if (close < text.size() && text[close] == ']' && ParseColor(text.substr(i + 1, digits), c)) return digits + 2;
    }
    return 0;
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '[') {
      if (text.substr(i, 3) == "[-]") {
        closeRun();
        // A surplus [-] finds the stack empty: the tag is still dropped from the text and the
        // colour stays.
        if (!stack.empty()) {
          current = stack.back();
          stack.pop_back();
        }
        i += 3;
        continue;
      }
      Color32 c;
      if (std::size_t len = colorTag(i, c)) {
        closeRun();
        stack.push_back(current);
        current = {true, c};
        i += len;
        continue;
      }
    }
    plain.push_back(text[i]);
    ++i;
  }
  closeRun();
}

std::string UIMarkup::Strip(std::string_view text) {
  std::string plain;
  std::vector<UIColorRun> runs;
  Parse(text, plain, runs);
  return plain;
}

}  // namespace engine
