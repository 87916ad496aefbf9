#pragma once
// The settings panel (panel 2 of the menu): sound effects and music on or off, the amount of
// blood in matches, the language, and the consent service's privacy options where it asks for
// them. Every change is stored at once in the player profile; music changes reach the
// background music through PlayerData.OnMusicChange.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class PanelsController;

class SettingUI : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::UILabel> lbSound, lbMusic, lbLanguage, lbBlood;
  engine::Ref<engine::UISprite> sprSound, sprMusic;  // the toggle buttons
  // The row icons, switched with their setting (optional).
  engine::Ref<engine::UISprite> iconSound, iconMusic;
  engine::Ref<engine::GameObject> gdprBtn;  // the privacy options button
  engine::Ref<PanelsController> controller;

  // Display rules: 1 is "Green_Button" / "ON", anything else "Red_Button" / "OFF".
  static std::string_view ToggleSprite(int value) { return value == 1 ? "Green_Button" : "Red_Button"; }
  static std::string_view ToggleText(int value) { return value == 1 ? "ON" : "OFF"; }
  // "Blood: LOW" / "MEDIUM" / "HIGH" for 0 / 1 / 2; nothing for other values.
  static std::optional<std::string_view> BloodText(int value);
  // The next blood value: 0, 1, 2, then 0 again.
  static int NextBlood(int value) { return value + 1 > 2 ? 0 : value + 1; }

  void Sound();
  void Music();
  void Blood();
  void Language();
  // The privacy options button: asks the consent service to show its form.
  void OnCornfirmAds() { ShowPrivacyOptionsForm(); }
  void ShowPrivacyOptionsForm();
  void Close();

  // Panel opening: every label and sprite from the stored settings.
  void OnEnable() override;

 private:
  void ShowSound();
  void ShowMusic();
  void ShowBlood();
};

}  // namespace game
