// The back key (Esc, a phone's back button) on every screen a new player meets, driven through
// the quorvel binary: each press goes where the screen's own way back goes, the revive offer
// asks before it gives the revive up and never opens the pause screen over itself, the consent
// form of a first start waits for its answer, and the main menu asks before the game ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunQuorvel.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;

namespace {

TEST(BackKeyTest, EveryScreenGoesWhereItsWayBackGoesAndTheMenuAsksBeforeQuitting) {
  const fs::path dir = test::FreshTestDir("quorvel-backkey");
  fs::create_directories(dir / "data");
  // No advertisement fills: nothing covers the screens at a moment the script cannot know.
  const fs::path script = dir / "back.txt";
  std::ofstream(script) << R"(frames 20
expect-active LocalConsent/Form/Card/Consent/Accept true
key Escape
frames 3
expect-active LocalConsent/Form/Card/Consent/Accept true
tap LocalConsent/Form/Card/Consent/Accept
wait 1
expect-active MenuUI/Panels/DailyReward true
key Escape
wait 0.5
expect-active MenuUI/Panels/DailyReward false
expect-active MenuUI/Panels/MainMenu true
wait 1.5
tap SettingsButton
wait 0.5
expect-active MenuUI/Panels/Settings true
tap PrivacyButton
wait 0.5
expect-active LocalConsent/Form true
key Escape
frames 3
expect-active LocalConsent/Form false
expect-active MenuUI/Panels/Settings true
key Escape
wait 0.5
expect-active MenuUI/Panels/Settings false
expect-active MenuUI/Panels/MainMenu true
key Escape
wait 0.5
expect-active MenuUI/Panels/MainMenu/QuitConfirm true
key Escape
wait 0.3
expect-active MenuUI/Panels/MainMenu/QuitConfirm false
expect-active MenuUI/Panels/MainMenu true
wait 1.5
tap DailyRewardButton
wait 1
tap ClaimButton
wait 1.5
expect-active MenuUI/Panels/MainMenu true
tap CampaignButton
wait 0.8
expect-active MenuUI/Panels/CampaignMap true
key Escape
wait 0.5
expect-active MenuUI/Panels/CampaignMap false
expect-active MenuUI/Panels/MainMenu true
tap CampaignButton
wait 0.8
tap Level_0_1
wait 4
expect-active CampaignUI/Pregame true
key Escape
wait 4
expect-active MenuUI/Panels/CampaignMap true
wait 1
tap Level_0_1
wait 4
tap StartButton
wait 1.5
expect-active CampaignUI/Ingame true
key Escape
frames 3
expect-active CampaignUI/Pause true
key Escape
frames 3
expect-active CampaignUI/Pause false
key K
wait 1.5
expect-active CampaignUI/Ingame/Respawn true
key Escape
frames 3
expect-active CampaignUI/Ingame/Respawn/GiveUpConfirm true
expect-active CampaignUI/Pause false
key Escape
frames 3
expect-active CampaignUI/Ingame/Respawn/GiveUpConfirm false
expect-active CampaignUI/Ingame/Respawn true
expect-active CampaignUI/Pause false
key Escape
frames 3
tap GiveUpConfirm/Window/Yes
wait 7
expect-active CampaignUI/PostGame true
key Escape
wait 4
expect-active MenuUI/Panels/CampaignMap true
key Escape
wait 0.5
expect-active MenuUI/Panels/MainMenu true
key Escape
wait 0.5
expect-active MenuUI/Panels/MainMenu/QuitConfirm true
tap QuitConfirm/Window/Yes
frames 5
# Only a game that did not quit gets here, and the dialog has closed: this line fails.
expect-active MenuUI/Panels/MainMenu/QuitConfirm true
)";
  const test::RunResult r =
      test::RunQuorvel("--headless --seed 5 --ads empty --script " + script.string() + " --data-dir " +
                       (dir / "data").string() + " --clock \"2024-03-07 12:00:00\"");
  // A failed expectation names its line and makes the run fail; a "Quit" that did not end the
  // game would leave the script's last line to run out instead of the confirmed quit.
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("script line"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

}  // namespace
