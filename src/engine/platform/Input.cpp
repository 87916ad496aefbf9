/*
 * Translates keys to names and back, gives fingers small ids, and hands out input one frame at a
 * time. Pushed events gather in pending lists until BeginFrame makes them the current ones, which
 * GetKeyDown and the list getters read until the next call. An event pushed after BeginFrame
 * therefore shows up one frame later. TouchPointers shares no state with Input, so whoever pushes
 * a touch event puts the id into it.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine {

namespace {
struct KeyNameEntry {
  Key key;
  std::string_view name;
};
constexpr KeyNameEntry kKeyNames[] = {
    {Key::Escape, "Escape"}, {Key::Back, "Back"}, {Key::Space, "Space"}, {Key::Return, "Return"}, {Key::F11, "F11"},
    {Key::A, "A"},           {Key::B, "B"},       {Key::C, "C"},         {Key::D, "D"},           {Key::E, "E"},
    {Key::F, "F"},           {Key::G, "G"},       {Key::H, "H"},         {Key::I, "I"},           {Key::J, "J"},
    {Key::K, "K"},           {Key::L, "L"},       {Key::M, "M"},         {Key::N, "N"},           {Key::O, "O"},
    {Key::P, "P"},           {Key::Q, "Q"},       {Key::R, "R"},         {Key::S, "S"},           {Key::T, "T"},
    {Key::U, "U"},           {Key::V, "V"},       {Key::W, "W"},         {Key::X, "X"},           {Key::Y, "Y"},
    {Key::Z, "Z"},           {Key::Num0, "0"},    {Key::Num1, "1"},      {Key::Num2, "2"},        {Key::Num3, "3"},
    {Key::Num4, "4"},        {Key::Num5, "5"},    {Key::Num6, "6"},      {Key::Num7, "7"},        {Key::Num8, "8"},
    {Key::Num9, "9"},        {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"},         {Key::Down, "Down"},
};
bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size check must come first, because std::equal takes its length from a alone and would run
  // past a shorter b. The casts matter too, since tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

Key KeyFromName(std::string_view name) {
  if (EqualsNoCase(name, "Esc")) return Key::Escape;
  for (auto& e : kKeyNames)
    if (EqualsNoCase(e.name, name)) return e.key;
  return Key::Unknown;
}

std::string_view KeyName(Key key) {
  for (auto& e : kKeyNames)
    if (e.key == key) return e.name;
  return "Unknown";
}

int TouchPointers::Find(std::int64_t device, std::int64_t finger) const {
  for (const Held& h : held_)
    if (h.device == device && h.finger == finger) return h.id;
  return -1;
}

int TouchPointers::Press(std::int64_t device, std::int64_t finger) {
  if (int id = Find(device, finger); id >= 0) return id;
  if (count() >= kMaxTouches) return -1;
  // With ids 1 and 3 held, the search stops at 2. Fewer than kMaxTouches are held here, so the id
  // stays within 1 to 10.
  int id = kFirstId;
  while (std::any_of(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; })) ++id;
  held_.push_back({device, finger, id});
  return id;
}

int TouchPointers::Release(std::int64_t device, std::int64_t finger) {
  for (auto it = held_.begin(); it != held_.end(); ++it)
    if (it->device == device && it->finger == finger) {
      const int id = it->id;
      held_.erase(it);
      return id;
    }
  return -1;
}

void Input::BeginFrame() {
  pointers_.clear();
  keys_.clear();
  // The current lists were emptied first, so the swap leaves pending empty; otherwise last frame's
  // events would come back a frame later.
  std::swap(pointers_, pendingPointers_);
  std::swap(keys_, pendingKeys_);
  if (!pointers_.empty()) lastPosition_ = pointers_.back().position;
}

bool Input::GetKeyDown(Key k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

}  // namespace engine
