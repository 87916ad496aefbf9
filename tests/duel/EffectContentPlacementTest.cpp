// The effect builders and the effects content together: each builder places every particle
// system its entry gives, as the entry says, and a runtime whose effects cannot be read still
// builds the decorative pieces.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "duel/EffectPrefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/EffectCatalogue.h"

namespace game {
namespace {

using namespace engine;
namespace fs = std::filesystem;

using Builder = void (*)(GameObject&);
// Each name is both the key looked up in the catalogue and the name given to the root object, so
// it must match the entry exactly. The list is built on the first call and kept; its string views
// stay valid because they point at literals.
const std::vector<std::pair<std::string_view, Builder>>& Builders() {
  static const std::vector<std::pair<std::string_view, Builder>> kBuilders = {
      {"Creep_Appear", &EffectPrefabs::Creep_Appear},
      {"Boss_Appear", &EffectPrefabs::Boss_Appear},
      {"Hit_Blood", &EffectPrefabs::Hit_Blood},
      {"Tear_Blood", &EffectPrefabs::Tear_Blood},
      {"Fire_Burn", &EffectPrefabs::Fire_Burn},
      {"Poison_Toxic", &EffectPrefabs::Poison_Toxic},
      {"Headshot", &EffectPrefabs::Headshot},
      {"Heal", &EffectPrefabs::Heal},
      {"Freeze", &EffectPrefabs::Freeze},
      {"Shield", &EffectPrefabs::Shield},
      {"Mana", &EffectPrefabs::Mana},
      {"Flash_Out", &EffectPrefabs::Flash_Out},
      {"Flash_In", &EffectPrefabs::Flash_In},
      {"Respawn", &EffectPrefabs::Respawn},
      {"Shield_Break", &EffectPrefabs::Shield_Break}};
  return kBuilders;
}

// The log is shared with the caller, so its entries can still be read after the runtime that wrote
// them is gone.
RuntimeOptions Options(const std::shared_ptr<LogCapture>& log, std::string contentDir) {
  RuntimeOptions o;
  o.inMemoryPreferences = true;
  o.logToStderr = false;
  o.logCapture = log;
  o.contentDir = std::move(contentDir);
  return o;
}

TEST(EffectContentPlacement, EveryBuilderPlacesTheSystemsOfItsEntry) {
  // Catches an effect added to the catalogue's expected list but not to the table above, which the
  // loop below would otherwise skip silently.
  EXPECT_EQ(Builders().size(), EffectCatalogue::ExpectedEffects().size());
  // Without a content folder: the repository's effects and the drawn-from-code pictures; with
  // it: the same effects and the art.
  for (bool art : {false, true}) {
    SCOPED_TRACE(art ? "with the art" : "without the art");
    auto log = std::make_shared<LogCapture>();
    // A new runtime and log for each pass, so neither pictures nor messages carry over from one to
    // the other.
    Runtime rt(Options(log, art ? std::string(QUORVEL_SOURCE_DIR) + "/content" : ""));
    for (const auto& [name, build] : Builders()) {
      SCOPED_TRACE(std::string(name));
      const EffectTemplate* fx = EffectCatalogue::Of(rt).Find(name);
      // A missing entry ends the whole test here, since everything below reads through this
      // pointer.
      ASSERT_NE(fx, nullptr);
      GameObject* root = rt.CreateGameObject(std::string(name));
      build(*root);
      std::vector<ParticleSystem*> systems = root->GetComponentsInChildren<ParticleSystem>(true);
      EXPECT_EQ(systems.size(), fx->systems.size());
      std::set<std::string> placed;
      for (ParticleSystem* ps : systems) {
        const EffectParticles* p = fx->Find(ps->gameObject().name);
        ASSERT_NE(p, nullptr) << ps->gameObject().name;
        // Together with the equal counts above, this rules out one system being built twice in
        // place of another.
        EXPECT_TRUE(placed.insert(p->name).second) << p->name << " placed twice";
        // Systems must hang directly under the root, which makes the local position below relative
        // to the effect itself.
        EXPECT_EQ(&ps->gameObject().transform().parent()->gameObject(), root);
        EXPECT_EQ(ps->sortingOrder, p->order);
        EXPECT_EQ(ps->sortingLayer, SortingLayers::Id("Upper"));
        const Vector3 at = ps->gameObject().transform().localPosition();
        EXPECT_EQ(at.x, p->position.x);
        EXPECT_EQ(at.y, p->position.y);
        const ParticleSystemConfig& c = ps->config();
        // Even with the art, a system whose entry names none falls back to its sprite.
        EXPECT_EQ(c.sprite, art && !p->art.empty() ? p->art : p->sprite);
        EXPECT_TRUE(rt.sprites().Has(c.sprite)) << c.sprite;
        EXPECT_EQ(c.duration, p->config.duration);
        EXPECT_EQ(c.startSpeed.max, p->config.startSpeed.max);
        EXPECT_EQ(c.colorStart.a, p->config.colorStart.a);
        EXPECT_EQ(c.bursts.size(), p->config.bursts.size());
        // The pool holds what can be alive at once.
        int burst = 0;
        for (const auto& b : c.bursts) burst += b.count;
        // Strictly more than all bursts together: bursts of 10 and 20 need room for at least 31,
        // and a system without bursts for at least 1.
        EXPECT_GT(c.maxParticles, burst);
      }
    }
    // Read once per pass, after all the builders have run, so a single warning from any of them
    // fails the pass.
    for (const auto& e : log->entries()) EXPECT_LT(e.level, spdlog::level::warn) << e.text;
  }
}

TEST(EffectContentPlacement, UnreadableEffectsAreLoggedOnceAndThePiecesStillBuild) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("quorvel-fx-broken-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The JSON stops inside its array, so it cannot be parsed. The temporary stream closes at the
  // end of this statement, so the text is on disk before the runtime starts.
  std::ofstream(dir / "effects.json") << "{\"effects\": [";
  auto log = std::make_shared<LogCapture>();
  {
    // The inner block destroys the runtime before the log is counted and the folder removed.
    Runtime rt(Options(log, dir.string()));
    GameObject* heal = rt.CreateGameObject("Heal");
    EffectPrefabs::Heal(*heal);
    GameObject* shield = rt.CreateGameObject("Shield");
    EffectPrefabs::Shield(*shield);
    // Particle systems come from the unreadable file and are absent, while the sprites and the
    // shield's collider are made without it.
    EXPECT_TRUE(heal->GetComponentsInChildren<ParticleSystem>(true).empty());
    EXPECT_FALSE(heal->GetComponentsInChildren<SpriteRenderer>(true).empty());
    EXPECT_NE(shield->FindChild(EffectPrefabs::kShieldColliderName), nullptr);
  }
  // Two effects were built, so reading the file again for each builder would count 2 here. Only
  // errors that name this file's path are counted.
  int errors = 0;
  for (const auto& e : log->entries())
    if (e.level >= spdlog::level::err &&
        e.text.find((dir / "effects.json").string() + ": not valid JSON") != std::string::npos)
      ++errors;
  EXPECT_EQ(errors, 1);
  // Failed expectations above do not return early, so the folder is removed after them too.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game
