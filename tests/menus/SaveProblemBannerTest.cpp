// The main menu's strip that says progress cannot be saved: shown while the store keeps values
// it could not write, with the reason and what the player can do, and gone once they are saved.
#include <gtest/gtest.h>

#include <string>

#include "MenuTestSupport.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/ui/UILabel.h"
#include "menus/PanelsController.h"
#include "menus/SaveProblemBanner.h"
#include "support/TestDir.h"

namespace game {
namespace {

using test::MenuRuntime;

TEST(SaveProblemBanner, SaysWhyAndWhatToDo) {
  struct Case {
    std::string problem, message;
  };
  const Case cases[] = {
      {"", ""},
      {"the disk is full", "Progress cannot be saved: the disk is full. Free some space on this device."},
      {"the disk refused the write (full or failing)",
       "Progress cannot be saved: the disk refused the write (full or failing). Free some space on this device."},
      {"the save folder is read-only",
       "Progress cannot be saved: the save folder is read-only. Let the game write to its data folder."},
      {"another program is using the save file",
       "Progress cannot be saved: another program is using the save file. Close the other program."},
      {"the save file cannot be written",
       "Progress cannot be saved: the save file cannot be written. Check the device's storage."},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveProblemBanner::MessageFor(c.problem), c.message) << c.problem;
}

// A write fails while the menu is up: the strip shows with the reason; the disk comes back and
// the 30-second retry saves the value, and the strip goes.
TEST(SaveProblemBanner, ShowsWhileAWriteIsUnsavedAndGoesWhenItIsStored) {
  const auto dir = ::test::FreshTestDir("quorvel-save-banner");
  struct HookReset {
    ~HookReset() { engine::SqliteStore::SetWriteHook(nullptr); }
  } hookReset;
  {
    MenuRuntime::Options o;
    o.dataDir = dir.string();
    MenuRuntime m(o);
    m.BootToMenu();
    PanelsController::instance()->ShowOutMenu();  // past today's reward, to the main menu
    m.rt->RunFor(0.5);
    ASSERT_NE(m.Find("SaveProblemStrip"), nullptr);
    EXPECT_FALSE(m.Active("SaveProblemStrip"));

    engine::SqliteStore::SetWriteHook([](int, const char*) { return false; });
    PlayerData::SetCoin(4321);
    m.rt->Frame();
    EXPECT_TRUE(m.Active("SaveProblemStrip"));
    auto* text = m.Find("SaveProblemText")->GetComponent<engine::UILabel>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Progress cannot be saved: the disk is full. Free some space on this device.");
    EXPECT_EQ(PlayerData::Coin(), 4321);  // the game goes on with it

    // The menu is built again (a match's return): the strip is there from its first frame.
    m.ReturnToMenu();
    PanelsController::instance()->ShowOutMenu();
    m.rt->Frame();
    EXPECT_TRUE(m.Active("SaveProblemStrip"));

    engine::SqliteStore::SetWriteHook(nullptr);
    m.rt->RunFor(engine::Preferences::kRetrySeconds + 1);
    EXPECT_FALSE(m.Active("SaveProblemStrip"));
    EXPECT_EQ(m.rt->prefs().unsavedCount(), 0u);
  }
  auto stored = engine::Preferences::OpenSqlite((dir / "prefs.sqlite3").string());
  EXPECT_EQ(stored->GetFloat(PlayerData::Keys::Coin), 4321.f);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
