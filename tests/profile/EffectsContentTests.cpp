// The effects content: the repository's file gives every effect the game builds, and a broken
// entry is named in one line and fails the content check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ProfileTestSupport.h"
#include "app/CheckContent.h"
#include "profile/ContentLoader.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string RepositoryContent() { return std::string(QUORVEL_SOURCE_DIR) + "/content"; }

// The ASSERT lines guard what follows: the catalogue, each effect and each particle system are
// dereferenced right after they are looked up, so a failed lookup has to end the test there. The
// streamed names tell which entry of the loop failed.
TEST(EffectsContent, TheRepositoryFileGivesEveryEffectTheGameBuilds) {
  std::string error;
  auto c = ContentLoader::LoadAll(RepositoryContent(), error);
  ASSERT_TRUE(c) << error;
  const auto& expected = EffectCatalogue::ExpectedEffects();
  // Equal counts, together with a hit for each expected name below, leave no room for an extra
  // effect in the file. The same pairing is used for the systems inside an effect.
  ASSERT_EQ(c->effects.effects.size(), expected.size());
  for (const auto& x : expected) {
    const EffectTemplate* fx = c->effects.Find(x.effect);
    ASSERT_NE(fx, nullptr) << x.effect;
    EXPECT_EQ(fx->systems.size(), x.systems.size()) << x.effect;
    for (std::string_view s : x.systems) {
      const EffectParticles* p = fx->Find(s);
      ASSERT_NE(p, nullptr) << x.effect << " " << s;
      // The sprite is held twice, on the entry and in its particle config, and the two must agree.
      EXPECT_EQ(p->config.sprite, p->sprite);
      EXPECT_TRUE(p->config.colorOverLifetime);
    }
  }

  // What the defaults and the derived fields come to.
  const EffectParticles& droplets = *c->effects.Find("Hit_Blood")->Find("Droplets");
  // 1 / (1 - 0.6) is 2.5, and a straight line from 2.5 down to 0 passes 1 at 60% of the life.
  // These float comparisons are exact, so the expected values are spelled as the sums that produce
  // them.
  EXPECT_EQ(droplets.config.colorStart.a, 1.f / (1.f - 0.6f));  // held for 60% of the life
  EXPECT_EQ(droplets.config.colorEnd.r, 0.75f);
  EXPECT_TRUE(droplets.config.randomStartColor);
  EXPECT_EQ(droplets.config.simulationSpace, engine::ParticleSpace::World);
  EXPECT_EQ(droplets.config.rateOverTime, 0.f);
  EXPECT_EQ(droplets.art, "");
  const EffectParticles& sparkles = *c->effects.Find("Shield")->Find("Sparkles");
  EXPECT_EQ(sparkles.config.simulationSpace, engine::ParticleSpace::Local);
  EXPECT_TRUE(sparkles.config.looping);
  // The radius comes to 4.75, a little inside a bubble of radius 5.
  EXPECT_EQ(sparkles.config.radius, 5.f * 0.95f);  // on the bubble's rim
  EXPECT_EQ(sparkles.art, "fx_spark");
  EXPECT_EQ(sparkles.sprite, "feedback_spark");
  const EffectParticles& fountain = *c->effects.Find("Tear_Blood")->Find("Fountain");
  ASSERT_EQ(fountain.config.bursts.size(), 7u);  // the heartbeats, weakening
  EXPECT_EQ(fountain.config.bursts[1].time, 0.45f);
  EXPECT_EQ(fountain.config.bursts[1].count, 28);
  const EffectParticles& shatter = *c->effects.Find("Freeze")->Find("Shatter");
  EXPECT_EQ(shatter.config.startDelay, 2.72f);
  EXPECT_EQ(shatter.position.x, 0.f);
  // Written as a float sum because -3.f + 0.3f need not have the same bits as a typed -2.7f.
  EXPECT_EQ(c->effects.Find("Freeze")->Find("Mist")->position.y, -3.f + 0.3f);
}

// The fixture content with effects.json edited, in a folder of its own.
struct EffectsCopy {
  // The folder belongs to this object: made in the constructor, deleted in the destructor.
  fs::path dir;
  explicit EffectsCopy(const std::string& tag) {
    // The process id keeps test processes that run side by side apart, and the tag does the same
    // for the cases within one process.
    dir = fs::temp_directory_path() / ("quorvel-effects-" + std::to_string(::getpid()) + "-" + tag);
    // A folder left by an earlier run with the same process id has to go first, since copy_file
    // with default options fails when its target already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(test::FixtureContentDir()))
      fs::copy_file(entry.path(), dir / entry.path().filename());  // follows the effects link
  }
  ~EffectsCopy() {
    // The error_code overload does not throw on a failed delete; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Reads the whole file into memory, lets the caller change the tree and writes it back. The edit
  // gets the root by reference, so it can even replace the top level with another kind of value.
  void Edit(const std::function<void(json&)>& edit) const {
    json j;
    // The temporary stream closes at the end of this statement, before the same file is opened for
    // writing and cut to nothing.
    std::ifstream(dir / "effects.json") >> j;
    edit(j);
    std::ofstream(dir / "effects.json") << j.dump(1);
  }
};

// Each case makes one edit to a fresh copy of the fixture, and the check must then print exactly
// one line. That line gives the path down to the broken entry, by index and by name where there is
// a name.
TEST(EffectsContent, ABrokenEntryIsNamedAndFailsTheCheck) {
  // effects[2] is Hit_Blood: Droplets, Chunks, Mist.
  auto droplets = [](json& j) -> json& { return j["effects"][2]["systems"][0]; };
  struct Case {
    std::function<void(json&)> edit;
    std::string message;  // after "<dir>/effects.json: "
  };
  const std::string hit = "effects[2] (Hit_Blood)";
  const std::string drop = hit + " systems[0] (Droplets)";
  // The indices rest on the fixture's order. An effect added at the end lands at effects[15], so
  // the file must hold 15 effects; effects[7] must be Heal, and Hit_Blood must have exactly three
  // systems. A renamed entry is expected to be reported as unknown, not as the absence of the old
  // name.
  std::vector<Case> cases = {
      // missing fields
      {[&](json& j) { droplets(j).erase("startLifetime"); }, drop + ": missing \"startLifetime\""},
      {[&](json& j) { droplets(j).erase("order"); }, drop + ": missing \"order\""},
      {[](json& j) { j["effects"][2].erase("systems"); }, hit + ": missing \"systems\""},
      {[](json& j) { j["effects"][2]["systems"][0].erase("name"); },
       "effects[2] (Hit_Blood) systems[0]: missing \"name\""},
      // wrong types
      {[&](json& j) { droplets(j)["order"] = "6"; }, drop + ": \"order\" must be a whole number"},
      {[&](json& j) { droplets(j)["startColor"] = "#ff0000"; },
       drop + ": \"startColor\" must be a colour [r, g, b, a]"},
      {[&](json& j) { droplets(j)["startSpeed"] = 7; }, drop + ": \"startSpeed\" must be [min, max]"},
      {[&](json& j) { droplets(j)["looping"] = 1; }, drop + ": \"looping\" must be true or false"},
      {[&](json& j) { droplets(j)["shape"] = "cone2"; },
       drop + ": \"shape\" is \"cone2\", expected \"point\", \"circle\" or \"cone\""},
      {[&](json& j) {
         // The complaint is about the second number, 2.5; the 0 before it is the burst's time.
         droplets(j)["bursts"] = json::array({json::array({0, 2.5})});
       },
       drop + " bursts[0]: the count must be a whole number from 0 to 1000"},
      // out of range
      {[&](json& j) { droplets(j)["order"] = 12; }, drop + ": \"order\" is 12, expected 1 to 8"},
      {[&](json& j) { droplets(j)["duration"] = 0; }, drop + ": \"duration\" is 0, expected more than 0 up to 60"},
      {[&](json& j) { droplets(j)["startColorB"][1] = 1.5; },
       drop + ": \"startColorB\" [r, g, b, a] is 1.5, expected 0 to 1"},
      {[&](json& j) {
         // Only the order of the two numbers is at stake here: the range runs from 17 down to 7.
         droplets(j)["startSpeed"] = json::array({17, 7});
       },
       drop + ": \"startSpeed\" is [17, 7], its minimum above its maximum"},
      {[&](json& j) {
         // The lower bound is exclusive, so a minimum of exactly 0 is refused although the maximum
         // is 1.
         droplets(j)["startLifetime"] = json::array({0, 1});
       },
       drop + ": \"startLifetime\" must stay above 0"},
      {[&](json& j) { droplets(j)["holdThenFade"] = 1; }, drop + ": \"holdThenFade\" is 1, expected 0 to 0.95"},
      {[&](json& j) {
         // Adding colorStart alone is enough for the conflict, because the fixture's Droplets
         // already carry holdThenFade.
         droplets(j)["colorStart"] = json::array({1, 1, 1, 1});
       },
       drop + ": \"holdThenFade\" and \"colorStart\" cannot both be given"},
      {[&](json& j) { droplets(j)["gravityModifer"] = 2; }, drop + ": unknown key \"gravityModifer\""},
      // names
      {[](json& j) { j["effects"][2]["name"] = "Hit_Bloood"; },
       "effects[2] (Hit_Bloood): unknown effect \"Hit_Bloood\""},
      {[](json& j) { j["effects"].push_back(j["effects"][2]); },
       "effects[15] (Hit_Blood): the effect \"Hit_Blood\" is given twice"},
      {[](json& j) { j["effects"].erase(7); }, "effects: the effect \"Heal\" is missing"},
      {[](json& j) { j["effects"][2]["systems"][2]["name"] = "Mists"; },
       hit + " systems[2] (Mists): Hit_Blood places no particle system \"Mists\""},
      {[](json& j) { j["effects"][2]["systems"].push_back(j["effects"][2]["systems"][0]); },
       hit + " systems[3] (Droplets): the particle system \"Droplets\" is given twice"},
      {[](json& j) { j["effects"][2]["systems"].erase(2); }, hit + ": the particle system \"Mist\" is missing"},
      {[](json& j) { j = json::array(); }, "the top level must be an object {\"effects\": [...]}"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The copy lives for one turn of the loop, so no edit reaches the next case.
    EffectsCopy copy("case" + std::to_string(n++));
    copy.Edit(c.edit);
    std::ostringstream err;
    EXPECT_EQ(CheckContent(copy.dir.string(), err), 3) << c.message;
    // The whole output is compared, so a second message, or a path put together differently, fails
    // here as well.
    EXPECT_EQ(err.str(), (copy.dir / "effects.json").string() + ": " + c.message + "\n");
  }
}

}  // namespace
}  // namespace game
