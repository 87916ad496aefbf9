// The settings panel: the toggles and the blood cycle as stored and shown, music following at
// once, and the privacy options entry.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "menus/AnimatedBackgroundController.h"
#include "menus/PanelsController.h"
#include "menus/SettingUI.h"
#include "services/VelmoraBridge.h"

namespace game {
namespace {

using test::MenuRuntime;

// Starts each test on a booted menu with the first reward already claimed. The checks inside Tap
// are fatal only to Tap itself, so after a failed tap the calling test still runs on and may
// report follow-up failures.
struct SettingsFixture : ::testing::Test {
  MenuRuntime m;
  void SetUp() override {
    m.BootToMenu();
    m.Tap("ClaimButton");
    m.rt->RunFor(1.5);
  }
  // ShowOutMenu returns to the main menu first, so this works both after the claim and after the
  // panel was closed. The wait lets that change finish, because Tap fails when something else
  // covers the button.
  void Open() {
    PanelsController::instance()->ShowOutMenu();
    m.rt->RunFor(1.5);
    m.Tap("SettingsButton");
  }
};

TEST(SettingsRules, DisplayTable) {
  EXPECT_EQ(SettingUI::ToggleSprite(1), "Green_Button");
  EXPECT_EQ(SettingUI::ToggleText(1), "ON");
  // Just 1 reads as on; 0 and out-of-range values such as 2 and -1 all show as OFF.
  for (int v : {0, 2, -1}) {
    EXPECT_EQ(SettingUI::ToggleSprite(v), "Red_Button");
    EXPECT_EQ(SettingUI::ToggleText(v), "OFF");
  }
  EXPECT_EQ(SettingUI::BloodText(0), "Blood: LOW");
  EXPECT_EQ(SettingUI::BloodText(1), "Blood: MEDIUM");
  EXPECT_EQ(SettingUI::BloodText(2), "Blood: HIGH");
  // A value outside 0 to 2 has no text at all, which lets the panel keep its old label.
  EXPECT_FALSE(SettingUI::BloodText(3));
  // HIGH wraps to LOW, and an out-of-range 5 also goes to 0, so one tap brings a bad value back
  // into range.
  EXPECT_EQ(SettingUI::NextBlood(2), 0);
  EXPECT_EQ(SettingUI::NextBlood(5), 0);
}

TEST_F(SettingsFixture, TogglesAndTheBloodCycleAreStoredAndShown) {
  // MenuRuntime stored music as off when it was built. It is turned on here so that the
  // MusicButton tap below switches it off.
  PlayerData::SetMusic(1);
  Open();
  EXPECT_EQ(m.Text("SoundButton"), "ON");
  EXPECT_EQ(m.SpriteOf("SoundButton"), "Green_Button");
  EXPECT_EQ(m.Text("BloodButton"), "Blood: HIGH");
  EXPECT_EQ(m.Text("LanguageButton"), "ENG");

  m.Tap("SoundButton");
  EXPECT_EQ(PlayerData::Sound(), 0);
  EXPECT_EQ(m.Text("SoundButton"), "OFF");
  EXPECT_EQ(m.SpriteOf("SoundButton"), "Red_Button");
  EXPECT_EQ(m.SpriteOf("SoundRow/Icon"), "icon_sound_off");
  m.Tap("SoundButton");
  EXPECT_EQ(PlayerData::Sound(), 1);
  EXPECT_EQ(m.Text("SoundButton"), "ON");

  m.Tap("MusicButton");
  EXPECT_EQ(PlayerData::Music(), 0);
  EXPECT_EQ(m.Text("MusicButton"), "OFF");
  EXPECT_EQ(m.SpriteOf("MusicRow/Icon"), "icon_music_off");

  // The cycle starts from HIGH (2), so three taps store 0, 1, 2 and end on HIGH again.
  std::vector<std::string> shown;
  std::vector<int> stored;
  for (int i = 0; i < 3; ++i) {
    m.Tap("BloodButton");
    shown.push_back(m.Text("BloodButton"));
    stored.push_back(PlayerData::Blood());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Blood: LOW", "Blood: MEDIUM", "Blood: HIGH"}));
  EXPECT_EQ(stored, (std::vector<int>{0, 1, 2}));

  PlayerData::SetLanguage(3);
  m.Tap("LanguageButton");
  EXPECT_EQ(PlayerData::Language(), 0);

  // An edited blood value leaves the label as it was when the panel opens.
  PlayerData::SetBlood(9);
  // The third blood tap left the label at HIGH. Since 9 has no text, reopening must show that same
  // label.
  m.Tap("Settings/Window/CloseButton");
  EXPECT_EQ(PanelsController::instance()->currentPanel(), PanelsController::kMainMenu);
  Open();
  EXPECT_EQ(m.Text("BloodButton"), "Blood: HIGH");
  EXPECT_EQ(m.Text("SoundButton"), "ON");
  EXPECT_EQ(m.Text("MusicButton"), "OFF");
}

TEST_F(SettingsFixture, PrivacyOptionsOnlyWhenTheConsentServiceAsks) {
  Open();
  EXPECT_FALSE(m.Active("PrivacyButton"));
  // The flag changes while the panel is up, so the panel is closed and opened again before the
  // button is looked for.
  m.bridge->pors = true;
  m.Tap("Settings/Window/CloseButton");
  Open();
  ASSERT_TRUE(m.Active("PrivacyButton"));
  m.Tap("PrivacyButton");
  EXPECT_EQ(m.bridge->privacyForms, 1);

  // The boot scene's own consent component: its report decides, its form opens and logs.
  auto& hooks = MenuBridge::hooks();
  hooks.privacyOptionsRequired = nullptr;
  hooks.showPrivacyOptionsForm = nullptr;
  ASSERT_NE(VelmoraBridge::instance(), nullptr);
  VelmoraBridge::instance()->PORS = false;
  m.Tap("Settings/Window/CloseButton");
  Open();
  EXPECT_FALSE(m.Active("PrivacyButton"));
  VelmoraBridge::instance()->PORS = true;
  m.Tap("Settings/Window/CloseButton");
  Open();
  ASSERT_TRUE(m.Active("PrivacyButton"));
  m.Tap("PrivacyButton");
  EXPECT_TRUE(m.Logged("Showing privacy options form."));
}

// Music: fake clips named after what they stand for, so the test sees which track plays.
struct MusicFixture : ::testing::Test {
  // Music has to be on from construction, as the default options would store it as off.
  MenuRuntime m{[] {
    MenuRuntime::Options o;
    o.music = true;
    return o;
  }()};
  // The samples are all zero; the tests need only the clip's name, which Playing() reads back.
  static std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(44100, 0.f));
  }
  // Boots step by step instead of through BootToMenu, which would run the menu for 1.5 seconds
  // before the fake clips could be put in.
  void SetUp() override {
    m.rt->scenes().LoadScene("boot");
    m.RunUntilScene("menu");
    auto* bg = AnimatedBackgroundController::instance();
    ASSERT_NE(bg, nullptr);
    for (std::size_t i = 0; i < bg->MainBGAudio.size(); ++i) {
      // The name is captured by value because the stored function outlives this loop pass.
      std::string name = "world" + std::to_string(i);
      bg->MainBGAudio[i] = [name] { return Clip(name); };
    }
    bg->CampainMapAudio = [] { return Clip("map"); };
    m.rt->RunFor(1.5);
    if (m.Active(MenuRuntime::kConsentAccept)) m.Tap(MenuRuntime::kConsentAccept);
    m.Tap("ClaimButton");
    m.rt->RunFor(1.5);
  }
  // A missing source, a stopped one and one without a clip all give "silence", so a test can
  // compare one string.
  std::string Playing() {
    auto* src = AnimatedBackgroundController::instance()->mainBG.get();
    return src && src->isPlaying() && src->clip ? src->clip->name() : "silence";
  }
};

TEST_F(MusicFixture, MusicOffOnTheMapStopsItAndOnPlaysTheMapTrack) {
  auto* bg = AnimatedBackgroundController::instance();
  // Picks a background other than the one showing, so a real change takes place: 2 goes to 3, and
  // any other goes to 2 and expects "world2".
  bg->ShowBackground(bg->showingBG == 2 ? 3 : 2);
  std::string menuTrack = "world" + std::to_string(bg->showingBG);
  EXPECT_EQ(Playing(), menuTrack);
  m.Tap("CampaignButton");
  EXPECT_EQ(Playing(), "map");
  // The map's settings are reached through the main menu; the setting itself is what counts.
  auto* settings = m.Get<SettingUI>("Settings");
  // Called on the component directly, since its button is out of reach while the map is open. The
  // first call turns music off and the second turns it on.
  settings->Music();
  EXPECT_EQ(Playing(), "silence");
  settings->Music();
  EXPECT_EQ(Playing(), "map");
  m.Tap("BackButton");
  EXPECT_EQ(Playing(), menuTrack);
}

}  // namespace
}  // namespace game
