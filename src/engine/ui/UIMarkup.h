#pragma once
// The labels' colour markup: "[RRGGBBAA]" (or "[RRGGBB]", opaque) starts a colour, "[-]" goes
// back to the colour before it (the label's own colour at the outermost level). Hex digits
// in either case. Any other bracket is ordinary text: "[b]", "[12345]", "[x]" show as written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of the plain text drawn in one colour.
struct UIColorRun {
  std::size_t begin = 0, end = 0;  // byte range in the plain text
  bool custom = false;  // false: the label's own colour
  Color32 color;  // the markup colour when `custom`
  bool operator==(const UIColorRun&) const = default;
};

class UIMarkup {
 public:
  // Splits marked-up text into plain text and the colour runs that cover it, in order.
  // Adjacent runs of one colour are merged; empty runs are left out.
  static void Parse(std::string_view text, std::string& plain, std::vector<UIColorRun>& runs);
  // The text without its markup.
  static std::string Strip(std::string_view text);
  // "FF8000" or "FF8000C0" (6 or 8 hex digits) -> colour; false for anything else.
  static bool ParseColor(std::string_view hex, Color32& out);
};

}  // namespace engine
