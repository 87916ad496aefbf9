#include "menus/SettingUI.h"

#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "menus/MenuBridge.h"
#include "menus/PanelsController.h"
#include "profile/PlayerData.h"

namespace game {

std::optional<std::string_view> SettingUI::BloodText(int value) {
  switch (value) {
    case 0: return "Blood: LOW";
    case 1: return "Blood: MEDIUM";
    case 2: return "Blood: HIGH";
    default: return std::nullopt;
  }
}

void SettingUI::OnEnable() {
  ShowSound();
  ShowMusic();
  ShowBlood();
  if (lbLanguage) lbLanguage->SetText("ENG");
  if (gdprBtn) gdprBtn->SetActive(MenuBridge::PORS());
}

void SettingUI::ShowSound() {
  int v = PlayerData::Sound();
  if (sprSound) sprSound->SetSpriteName(ToggleSprite(v));
  if (lbSound) lbSound->SetText(ToggleText(v));
  if (iconSound) iconSound->SetSpriteName(v == 1 ? "icon_sound_on" : "icon_sound_off");
}

void SettingUI::ShowMusic() {
  int v = PlayerData::Music();
  if (sprMusic) sprMusic->SetSpriteName(ToggleSprite(v));
  if (lbMusic) lbMusic->SetText(ToggleText(v));
  if (iconMusic) iconMusic->SetSpriteName(v == 1 ? "icon_music_on" : "icon_music_off");
}

void SettingUI::ShowBlood() {
  // A stored value outside 0..2 leaves the label as it was.
  if (auto text = BloodText(PlayerData::Blood()); text && lbBlood) lbBlood->SetText(*text);
}

void SettingUI::Sound() {
  PlayerData::SetSound(PlayerData::Sound() == 0 ? 1 : 0);
  ShowSound();
}

void SettingUI::Music() {
  // The write raises OnMusicChange: the background music stops or starts at once.
  PlayerData::SetMusic(PlayerData::Music() == 0 ? 1 : 0);
  ShowMusic();
}

void SettingUI::Blood() {
  PlayerData::SetBlood(NextBlood(PlayerData::Blood()));
  ShowBlood();
}

void SettingUI::Language() {
  PlayerData::SetLanguage(0);
  if (lbLanguage) lbLanguage->SetText("ENG");
}

void SettingUI::ShowPrivacyOptionsForm() {
  // The consent component logs the form's showing and any error of its dismissal.
  MenuBridge::ShowPrivacyOptionsForm();
}

void SettingUI::Close() {
  if (controller) controller->ShowOutMenu();
}

}  // namespace game
