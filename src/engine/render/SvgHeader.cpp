/*
 * Reads an SVG's natural size, nine-slice borders and raster scale by scanning its text, without
 * building an XML tree. Parse first cuts out the root tag's attribute text, then searches that
 * text afresh for each attribute it wants. The string_views passed between the helpers point into
 * the caller's text, so they are usable only while it lives, whereas the resulting SvgHeader holds
 * plain numbers. A missing size makes the parse fail, but unusable borders or an unusable raster
 * scale just leave the defaults.
 */
#include "engine/render/SvgHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Numbers separated by spaces and/or commas.
std::vector<float> Numbers(std::string_view s) {
  std::vector<float> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
    if (i >= s.size()) break;
    float v = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    // One bad item discards the whole list, so "4 4 x 4" gives an empty vector rather than two
    // values, and callers need only test the count.
    if (ec != std::errc{}) return {};
    out.push_back(v);
    i = static_cast<std::size_t>(end - s.data());
  }
  return out;
}

// The text between "<svg" and its closing '>', skipping comments, the XML declaration and
// doctype.
std::optional<std::string_view> RootTag(std::string_view t) {
  std::size_t i = 0;
  while ((i = t.find('<', i)) != std::string_view::npos) {
    if (t.compare(i, 4, "<!--") == 0) {
      std::size_t e = t.find("-->", i + 4);
      if (e == std::string_view::npos) return std::nullopt;
      i = e + 3;
      continue;
    }
    // The character after the name is checked so that a longer element name such as "<svgfoo" does
    // not match. An XML declaration or doctype fails this test too and is stepped over by the ++i
    // below.
    if (t.compare(i, 4, "<svg") == 0 && i + 4 < t.size() && (IsSpace(t[i + 4]) || t[i + 4] == '>' || t[i + 4] == '/')) {
      std::size_t start = i + 4;
      // '>' inside a quoted value does not end the tag.
      char quote = 0;
      for (std::size_t j = start; j < t.size(); ++j) {
        char c = t[j];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          return t.substr(start, j - start);
        }
      }
      return std::nullopt;
    }
    ++i;
  }
  return std::nullopt;
}

// Walks the name=value pairs from the start of the tag, so a name that appears inside a quoted
// value is not matched, and the first of duplicate attributes wins. Names compare
// case-sensitively, and an unclosed quote ends the search with null.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
    std::size_t nameStart = i;
    while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=') ++i;
    std::string_view attr = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      if (attr.empty()) ++i;
      continue;
    }
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size()) break;
    char quote = tag[i];
    std::string_view value;
    if (quote == '"' || quote == '\'') {
      std::size_t end = tag.find(quote, i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      value = tag.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      std::size_t start = i;
      while (i < tag.size() && !IsSpace(tag[i])) ++i;
      value = tag.substr(start, i - start);
    }
    if (attr == name) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<float> SvgHeader::ParseLength(std::string_view value) {
  value = Trim(value);
  if (value.empty()) return std::nullopt;
  float v = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc{}) return std::nullopt;
  std::string_view unit = Trim(value.substr(static_cast<std::size_t>(end - value.data())));
  float k;
  if (unit.empty() || unit == "px")
    k = 1;
  else if (unit == "pt")
    k = 96.f / 72.f;
  else if (unit == "pc")
    k = 16.f;
  else if (unit == "mm")
    k = 96.f / 25.4f;
  else if (unit == "cm")
    k = 96.f / 2.54f;
  else if (unit == "in")
    k = 96.f;
  else
    return std::nullopt;
  // from_chars also accepts "inf" and "nan", which must not become a size.
  if (!std::isfinite(v)) return std::nullopt;
  // For "9pt" this is 9 * 96 / 72 = 12 pixels.
  return v * k;
}

std::optional<SvgHeader> SvgHeader::Parse(std::string_view text) {
  std::optional<std::string_view> tag = RootTag(text);
  if (!tag) return std::nullopt;
  SvgHeader h;
  std::optional<float> w, hh;
  if (auto a = Attribute(*tag, "width")) w = ParseLength(*a);
  if (auto a = Attribute(*tag, "height")) hh = ParseLength(*a);
  float vbw = 0, vbh = 0;
  if (auto a = Attribute(*tag, "viewBox")) {
    std::vector<float> n = Numbers(*a);
    if (n.size() == 4 && n[2] > 0 && n[3] > 0) {
      vbw = n[2];
      vbh = n[3];
    }
  }
  // A zero or negative length counts as absent, so the viewBox can still supply the size.
  if (w && !(*w > 0)) w.reset();
  if (hh && !(*hh > 0)) hh.reset();
  if (w && hh) {
    h.width = *w;
    h.height = *hh;
  } else if (vbw > 0) {
    if (w) {
      h.width = *w;
      h.height = *w * vbh / vbw;
    } else if (hh) {
      h.height = *hh;
      // With height 50 and a viewBox of 200 by 100, the width becomes 50 * 200 / 100 = 100.
      h.width = *hh * vbw / vbh;
    } else {
      h.width = vbw;
      h.height = vbh;
    }
  } else {
    return std::nullopt;
  }
  if (auto a = Attribute(*tag, "data-border")) {
    std::vector<float> n = Numbers(*a);
    if (n.size() == 1) n = {n[0], n[0], n[0], n[0]};
    // A list of any other length leaves all four borders at 0.
    if (n.size() == 4) {
      h.borderLeft = std::max(0.f, n[0]);
      h.borderBottom = std::max(0.f, n[1]);
      h.borderRight = std::max(0.f, n[2]);
      h.borderTop = std::max(0.f, n[3]);
    }
  }
  if (auto a = Attribute(*tag, "data-raster-scale")) {
    std::vector<float> n = Numbers(*a);
    // Outside the range above 0 and up to 8, the scale stays 1.
    if (n.size() == 1 && n[0] > 0 && n[0] <= 8) h.rasterScale = n[0];
  }
  return h;
}

}  // namespace engine
