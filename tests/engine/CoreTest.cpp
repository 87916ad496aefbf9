// The object model, routines, events, time and clock: the semantics the game relies on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace {

// Records every lifecycle hook it receives, in order, into a shared log.
struct Probe : Component {
  // Stays null until the test assigns it. AddComponent outside a batch wakes the component before
  // it returns, so Awake and OnEnable can run with no log to write to.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  int updates = 0, fixedUpdates = 0;
  // Drops the event when no log is attached, which is why tests that leave log unset can still use
  // the counters below.
  void Note(const char* what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// Runs a routine that counts its resumptions.
struct Counter : Component {
  int count = 0;
  bool finished = false;
  // Each lap waits on scaled time, so a time scale of 0 holds the count where it is. finished
  // turns true only after the last wait, and a routine stopped early leaves it false.
  Coroutine CountSeconds(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds{seconds};
      ++count;
    }
    finished = true;
  }
  // Has no end of its own: it goes on until it is stopped, or its object is deactivated or
  // destroyed. The same holds for the two endless routines below.
  Coroutine CountSteps() {
    while (true) {
      co_await WaitForFixedUpdate{};
      ++count;
    }
  }
  Coroutine CountFrames() {
    while (true) {
      co_await NextFrame{};
      ++count;
    }
  }
  // Waits on unscaled time, the counterpart of CountSeconds for showing that a time scale of 0
  // does not hold it.
  Coroutine CountRealtime(float seconds) {
    while (true) {
      co_await WaitForSecondsRealtime{seconds};
      ++count;
    }
  }
};

struct RuntimeTest : ::testing::Test {
  std::vector<std::string> log;  // declared first: outlives the runtime's final OnDisable calls
  // Built before the test body runs, so it is the active runtime until a test makes another one.
  Runtime rt;
};

}  // namespace

TEST_F(RuntimeTest, LifecycleOrderAndStartBeforeFirstUpdate) {
  GameObject* go = rt.CreateGameObject("probe");
  Probe* p = go->AddComponent<Probe>();
  // AddComponent outside a batch wakes at once (before the fields below are set).
  EXPECT_EQ(p->updates, 0);
  p->log = &log;
  p->tag = "p";
  rt.Frame();
  // Only Start shows: Awake and OnEnable ran inside AddComponent, while log was still null. Start
  // waited for the first frame, by which time the fields were set.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Start"}));
  EXPECT_EQ(p->updates, 1);
  go->SetActive(false);
  rt.Frame();
  EXPECT_EQ(p->updates, 1);
  go->SetActive(true);
  rt.Destroy(go);
  // The handle is taken after the Destroy call and is still valid, because the object lives on
  // until the frame ends.
  Ref<GameObject> ref(go);
  EXPECT_TRUE(ref);  // deferred to the end of the frame
  rt.Frame();
  // Switching off and on adds OnDisable and OnEnable but no second Awake or Start. Destroying an
  // enabled component then adds OnDisable before OnDestroy.
  EXPECT_EQ(log, (std::vector<std::string>{"p:Start", "p:OnDisable", "p:OnEnable", "p:OnDisable", "p:OnDestroy"}));
  EXPECT_EQ(rt.Find("probe"), nullptr);
}

TEST_F(RuntimeTest, InstantiateWakesAfterTheHierarchyIsBuiltAndPlaced) {
  Vector3 seenAtAwake;
  struct Placed : Component {
    Vector3* seen = nullptr;
    // Writes through seen without a null check. The pointer is assigned only after AddComponent
    // returns, so this relies on Instantiate holding Awake back until the builder has finished.
    void Awake() override { *seen = transform().position(); }
  };
  GameObject* root = rt.Instantiate(
      [&](GameObject& g) {
        auto* a = g.AddComponent<Probe>();
        a->log = &log;
        a->tag = "root";
        GameObject* child = rt.CreateGameObject("child", &g.transform());
        auto* b = child->AddComponent<Probe>();
        b->log = &log;
        b->tag = "child";
        child->AddComponent<Placed>()->seen = &seenAtAwake;
        // Both probes already have their log here, so a hook that ran too early would be recorded
        // and caught.
        EXPECT_TRUE(log.empty()) << "nothing wakes while the prefab is being built";
      },
      "thing", {3, 4, 0});
  // Waking goes object by object, parent first, with each component's OnEnable directly after its
  // own Awake rather than after all the Awakes.
  EXPECT_EQ(log, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
  // The child has no offset of its own, so its world position is the one passed to Instantiate.
  // Seeing it in Awake proves the placing comes before the waking.
  EXPECT_EQ(seenAtAwake, Vector3(3, 4, 0));
  EXPECT_EQ(root->transform().childCount(), 1);
}

TEST_F(RuntimeTest, InactiveObjectWakesWhenFirstActivated) {
  GameObject* parent = rt.CreateGameObject("parent");
  parent->SetActive(false);
  GameObject* child = rt.CreateGameObject("child", &parent->transform());
  auto* p = child->AddComponent<Probe>();
  // Under an inactive parent AddComponent does not wake the probe, so the log can be attached
  // afterwards without missing Awake.
  p->log = &log;
  p->tag = "c";
  EXPECT_FALSE(child->activeInHierarchy());
  rt.Frame();
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  // No frame has run since SetActive, so the hooks came from the call itself. Start is absent
  // because it waits for a frame.
  EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
}

TEST_F(RuntimeTest, RefTestsFalseAfterDestroyAndSlotReuseDoesNotResurrectIt) {
  GameObject* a = rt.CreateGameObject("a");
  Probe* comp = a->AddComponent<Probe>();
  Ref<GameObject> ra(a);
  Ref<Probe> rc(comp);
  rt.Destroy(a);
  EXPECT_TRUE(ra);  // still there until the end of the frame
  rt.Frame();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
  EXPECT_EQ(ra.get(), nullptr);
  // New objects reuse the freed slots with a new generation.
  for (int i = 0; i < 4; ++i) rt.CreateGameObject("new")->AddComponent<Probe>();
  // The four new objects, each with a Probe, are more than enough to take the freed slots. A
  // handle that compared slots alone could now point at one of them.
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rc);
}

TEST_F(RuntimeTest, DelayedDestroyRunsOnScaledTime) {
  GameObject* go = rt.CreateGameObject("late");
  Ref<GameObject> ref(go);
  rt.Destroy(go, 0.5f);
  // Scaled time reaches 0.45 s of the 0.5 s delay. The two seconds at scale 0 add nothing, and the
  // last 0.1 s brings the total to about 0.55 s, past the due time.
  rt.RunFor(0.45);
  EXPECT_TRUE(ref);
  rt.time().SetTimeScale(0);
  rt.RunFor(2.0);
  EXPECT_TRUE(ref) << "a time scale of 0 holds delayed destroys";
  rt.time().SetTimeScale(1);
  rt.RunFor(0.1);
  EXPECT_FALSE(ref);
}

TEST_F(RuntimeTest, DestroyingParentDestroysChildren) {
  GameObject* parent = rt.CreateGameObject("parent");
  GameObject* child = rt.CreateGameObject("child", &parent->transform());
  Ref<GameObject> rc(child);
  rt.Destroy(parent);
  rt.Frame();
  EXPECT_FALSE(rc);
  // Counts the whole runtime, so it also shows that the child did not stay behind as a root
  // object.
  EXPECT_EQ(rt.objectCount(), 0u);
}

TEST_F(RuntimeTest, WaitsTable) {
  struct Case {
    const char* name;
    float timeScale;
    float fixedDelta;
    double runSeconds;
    int expected;
  };
  // WaitForSeconds(0.2) five times takes a second; steps at 1/60 and 1/120.
  const Case cases[] = {
      {"seconds at scale 1", 1.f, 1 / 60.f, 1.0, 5},
      {"seconds at scale 0", 0.f, 1 / 60.f, 3.0, 0},
      {"seconds at scale 0.5", 0.5f, 1 / 60.f, 1.0, 2},
  };
  for (const Case& c : cases) {
    // A fresh runtime per case keeps the time scale, the fixed step and the elapsed time of one
    // case out of the next.
    Runtime local;
    local.time().SetTimeScale(c.timeScale);
    local.time().SetFixedDeltaTime(c.fixedDelta);
    auto* counter = local.CreateGameObject("c")->AddComponent<Counter>();
    counter->StartCoroutine(counter->CountSeconds(0.2f, 5));
    // The fifth 0.2 s wait falls due right at 1.0 s, so the run asks for a hair more than the
    // round length. At scale 0.5 one second gives 0.5 s of scaled time: waits end at 0.2 and 0.4,
    // the third would need 0.6, hence 2.
    local.RunFor(c.runSeconds + 1e-6);
    EXPECT_EQ(counter->count, c.expected) << c.name;
  }
}

TEST_F(RuntimeTest, FixedUpdateWaitResumesOncePerStepAndStepsFollowFixedDelta) {
  struct Case {
    float fixedDelta;
    float timeScale;
    int expectedSteps;  // over one second of frames
  };
  // Expected steps are the scaled second divided by the fixed step: at scale 0.5 with steps of
  // 1/120 s that is 0.5 × 120 = 60. At scale 0 no scaled time passes and no step runs.
  const Case cases[] = {{1 / 60.f, 1.f, 60}, {1 / 120.f, 1.f, 120}, {1 / 120.f, 0.5f, 60}, {1 / 60.f, 0.f, 0}};
  for (const Case& c : cases) {
    Runtime local;
    local.time().SetFixedDeltaTime(c.fixedDelta);
    local.time().SetTimeScale(c.timeScale);
    GameObject* go = local.CreateGameObject("c");
    auto* counter = go->AddComponent<Counter>();
    auto* probe = go->AddComponent<Probe>();
    counter->StartCoroutine(counter->CountSteps());
    local.RunFrames(60);
    // The routine is already waiting before the first frame, so its count must match exactly,
    // unlike the FixedUpdate count below.
    EXPECT_EQ(counter->count, c.expectedSteps) << "dt " << c.fixedDelta << " scale " << c.timeScale;
    // FixedUpdate starts after Start, so it may miss the very first step.
    EXPECT_NEAR(probe->fixedUpdates, c.expectedSteps, c.expectedSteps ? 2 : 0);
  }
}

TEST_F(RuntimeTest, NextFrameResumesOncePerFrameAndRealtimeIgnoresTimeScale) {
  GameObject* go = rt.CreateGameObject("c");
  auto* frames = go->AddComponent<Counter>();
  auto* real = go->AddComponent<Counter>();
  frames->StartCoroutine(frames->CountFrames());
  real->StartCoroutine(real->CountRealtime(0.25f));
  rt.time().SetTimeScale(0);
  rt.RunFrames(60);
  EXPECT_EQ(frames->count, 60);
  // Sixty frames of 1/60 s make one real second, which holds four waits of 0.25 s even though
  // scaled time stands still.
  EXPECT_EQ(real->count, 4);
}

TEST_F(RuntimeTest, RoutinesStopWithTheirObject) {
  GameObject* go = rt.CreateGameObject("c");
  auto* counter = go->AddComponent<Counter>();
  counter->StartCoroutine(counter->CountFrames());
  rt.RunFrames(3);
  EXPECT_EQ(counter->count, 3);
  go->SetActive(false);
  rt.RunFrames(3);
  go->SetActive(true);
  // These three frames run with the object active again. Together with the three inactive ones
  // they would raise the count if the old routine had only been suspended.
  rt.RunFrames(3);
  EXPECT_EQ(counter->count, 3) << "deactivation stops routines for good";
  counter->StartCoroutine(counter->CountFrames());
  rt.RunFrames(2);
  // Three from before plus two from the new routine. A revived old routine would have added two
  // more.
  EXPECT_EQ(counter->count, 5);
  EXPECT_EQ(rt.scheduler().activeCount(), 1u);
  rt.Destroy(go);
  rt.Frame();
  EXPECT_EQ(rt.scheduler().activeCount(), 0u);
}

TEST_F(RuntimeTest, RoutineMayDestroyOrDeactivateItsOwnObjectAndStopItself) {
  struct SelfDestruct : Component {
    int after = 0;
    // The mode picks how the routine pulls the ground from under itself: 0 destroys its object, 1
    // deactivates it, 2 stops all routines on the component.
    Coroutine Run(int mode) {
      co_await NextFrame{};
      if (mode == 0) runtime().Destroy(&gameObject());
      if (mode == 1) gameObject().SetActive(false);
      if (mode == 2) StopAllCoroutines();
      ++after;  // still runs to the next suspension point
      co_await NextFrame{};
      ++after;  // never reached in any mode
    }
  };
  for (int mode = 0; mode < 3; ++mode) {
    Runtime local;
    auto* c = local.CreateGameObject("s")->AddComponent<SelfDestruct>();
    // In mode 0 the component is gone after the first frame, so the raw pointer must not be read
    // then. The handle tells whether it still exists.
    Ref<SelfDestruct> ref(c);
    c->StartCoroutine(c->Run(mode));
    // The first frame resumes the routine and runs the chosen action. The remaining frames give
    // the second wait every chance to resume wrongly.
    local.RunFrames(4);
    if (mode == 0) {
      EXPECT_FALSE(ref);
    } else {
      ASSERT_TRUE(ref);
      EXPECT_EQ(ref->after, 1) << mode;
    }
    EXPECT_EQ(local.scheduler().activeCount(), 0u) << mode;
  }
}

TEST_F(RuntimeTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  // Each body pushes its own numbers, so the order vector shows exactly when control passes
  // between parent and child.
  struct Nested : Component {
    std::vector<int> order;
    Coroutine Child() {
      order.push_back(2);
      co_await WaitForSeconds{0.1f};
      order.push_back(3);
    }
    Coroutine Immediate() {
      order.push_back(10);
      co_return;
    }
    Coroutine Parent() {
      order.push_back(1);
      co_await Child();
      order.push_back(4);
      co_await Immediate();
      order.push_back(5);
    }
  };
  auto* n = rt.CreateGameObject("n")->AddComponent<Nested>();
  CoroutineHandle h = n->StartCoroutine(n->Parent());
  // StartCoroutine runs at once up to the first real wait, straight through the parent into the
  // child, so 1 and 2 are there before any frame.
  EXPECT_EQ(n->order, (std::vector<int>{1, 2}));
  rt.RunFor(0.2);
  // The child's 0.1 s wait ends within the 0.2 s run and 3 hands control back to the parent for 4.
  // Immediate has no wait in it, so 10 lands between 4 and 5.
  EXPECT_EQ(n->order, (std::vector<int>{1, 2, 3, 4, 10, 5}));
  EXPECT_FALSE(rt.scheduler().IsRunning(h));

  // Stopping the parent stops the child too.
  n->order.clear();
  h = n->StartCoroutine(n->Parent());
  n->StopCoroutine(h);
  rt.RunFor(0.2);
  // Had the child survived its parent, its wait would have ended during the run and added a 3.
  EXPECT_EQ(n->order, (std::vector<int>{1, 2}));
  EXPECT_EQ(rt.scheduler().activeCount(), 0u);
}

TEST(EventTest, OrderAndUnsubscribeDuringInvoke) {
  Event<int> ev;
  std::vector<std::string> calls;
  // Declared before the first listener because that lambda captures it by reference. The id is
  // filled in only once the second listener has been subscribed.
  ListenerId second = 0;
  ev.Subscribe([&](int v) {
    calls.push_back("a" + std::to_string(v));
    ev.Unsubscribe(second);  // the running invocation still finishes over its snapshot
  });
  second = ev.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  ev.Invoke(1);
  ev.Invoke(2);
  // The first round still reaches b through the snapshot and the second does not. The second round
  // also unsubscribes the same id again, which must do nothing and leave c in place.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST_F(RuntimeTest, EventListenerWithDestroyedOwnerIsSkipped) {
  Event<> ev;
  int calls = 0;
  GameObject* owner = rt.CreateGameObject("owner");
  // Passing the owner ties the listener to that object's life: nobody unsubscribes it, yet the
  // Invoke after the owner's destruction must pass it by.
  ev.Subscribe(owner, [&] { ++calls; });
  ev.Invoke();
  rt.Destroy(owner);
  rt.Frame();
  ev.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST(RandomTest, RangesFollowTheGameRules) {
  RandomGenerator rng(42);
  bool sawLow = false, sawHighInt = false;
  for (int i = 0; i < 20000; ++i) {
    int v = rng.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6) << "integer ranges exclude the upper end";
    sawLow |= v == 3;
    // 5 is the largest value Range(3, 6) may return. Together with the 3 above it shows that both
    // ends of the range are reached, not merely respected.
    sawHighInt |= v == 5;
    float f = rng.Range(-1.f, 1.f);
    ASSERT_GE(f, -1.f);
    // Float ranges may return their upper end, so this check is inclusive where the integer one is
    // strict.
    ASSERT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawLow && sawHighInt);
  // An empty or reversed range gives back its lower argument: 7 for (7, 7) and also for (7, 2).
  EXPECT_EQ(rng.Range(7, 7), 7);
  EXPECT_EQ(rng.Range(7, 2), 7);
  // Two generators with one seed must give the same stream, or anything replayed from a seed would
  // drift.
  RandomGenerator a(9), b(9);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
}

TEST(MathTest, RoundHalfToEven) {
  struct Case {
    double in, out;
  };
  // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2, 792.5 to 792. Other values
  // round to the nearest. A result of -0.0 for -0.5 passes too, since it compares equal to 0.
  for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {792.5, 792}, {0.49, 0}, {3.7, 4}})
    EXPECT_EQ(Mathf::RoundHalfEven(c.in), c.out) << c.in;
  // Zero counts as positive, negative zero included, so code that multiplies by the sign never
  // gets 0 from it.
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
}

TEST(ClockTest, CalendarAndSimulatedClock) {
  // 1 January of year 1 is tick 0; a known date and its day count.
  EXPECT_EQ(TicksFromCivil({1, 1, 1, 0, 0, 0}), 0);
  CivilTime t{2026, 12, 23, 13, 45, 7};
  EXPECT_EQ(CivilFromTicks(TicksFromCivil(t)), t);
  EXPECT_EQ(TicksFromCivil({2017, 12, 21}) - TicksFromCivil({2017, 12, 20}), kTicksPerDay);
  // DateTicks drops the time of day and keeps midnight of the same date.
  EXPECT_EQ(DateTicks(TicksFromCivil(t)), TicksFromCivil({2026, 12, 23}));
  // Leap day handled.
  EXPECT_EQ(CivilFromTicks(TicksFromCivil({2024, 2, 28}) + kTicksPerDay).day, 29);
  // 2023 is not a leap year, so 29 February must be refused rather than rolled over to 1 March.
  EXPECT_FALSE(ParseCivil("2023-02-29 00:00:00"));
  EXPECT_FALSE(ParseCivil("2023-13-01"));
  EXPECT_FALSE(ParseCivil("yesterday"));
  // Stops the test here if parsing fails, because the same text is parsed and dereferenced without
  // a check just below.
  ASSERT_TRUE(ParseCivil("2026-12-23 23:59:30"));

  Clock c = Clock::Simulated(TicksFromCivil(*ParseCivil("2026-12-23 23:59:30")));
  c.Advance(45.0);
  // 45 s after 23:59:30 is 00:00:15, so the carry has to pass through minute, hour and day.
  EXPECT_EQ(c.Now(), (CivilTime{2026, 12, 24, 0, 0, 15}));
}

TEST_F(RuntimeTest, SimulatedClockRunsWithTheGame) {
  RuntimeOptions o;
  o.clockStartTicks = TicksFromCivil({2026, 1, 1, 0, 0, 0});
  Runtime local(o);
  local.RunFor(2.0);
  // The clock moves by the two simulated seconds, not by the time the test takes to run.
  EXPECT_EQ(local.clock().Now(), (CivilTime{2026, 1, 1, 0, 0, 2}));
}

TEST_F(RuntimeTest, SceneLoadReplacesSceneObjectsButKeepsPersistentOnes) {
  std::vector<std::string> built;
  rt.scenes().Register("a", [&](Runtime& r) {
    built.push_back("a");
    r.CreateGameObject("inA");
  });
  rt.scenes().Register("b", [&](Runtime& r) {
    built.push_back("b");
    r.CreateGameObject("inB");
  });
  GameObject* keeper = rt.CreateGameObject("keeper");
  // The keeper is made before either scene loads, so without this call the first load would
  // already remove it.
  rt.DontDestroyOnLoad(keeper);
  rt.scenes().LoadScene("a");
  rt.Frame();
  EXPECT_TRUE(rt.Find("inA"));
  auto op = rt.scenes().LoadSceneAsync("b");
  ASSERT_TRUE(op);
  std::vector<float> progress;
  // Each pass samples the progress before stepping a frame, so the first sample is taken before
  // any loading work and the final value is read only after the loop.
  while (!op->isDone()) {
    progress.push_back(op->progress());
    EXPECT_TRUE(rt.Find("inA")) << "the old scene stays until the switch";
    rt.Frame();
  }
  EXPECT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), 0.f);
  // Strictly rising: a frame that brings no progress fails the test as well as one that goes back.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_EQ(op->progress(), 1.f);
  EXPECT_FALSE(rt.Find("inA"));
  EXPECT_TRUE(rt.Find("inB"));
  EXPECT_TRUE(rt.Find("keeper"));
  // Each builder ran exactly once, and the asynchronous load did not build its scene twice on the
  // way to the switch.
  EXPECT_EQ(built, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(rt.scenes().activeScene(), "b");
}

TEST_F(RuntimeTest, TransformHierarchyAndMirroredPhysicsAngle) {
  GameObject* root = rt.CreateGameObject("root");
  GameObject* arm = rt.CreateGameObject("arm", &root->transform());
  root->transform().SetPosition({10, 0, 0});
  arm->transform().SetLocalPosition({2, 1, 0});
  arm->transform().SetLocalRotation(30);
  EXPECT_NEAR(arm->transform().position().x, 12, 1e-5);
  EXPECT_NEAR(arm->transform().rotation(), 30, 1e-5);
  EXPECT_NEAR(arm->transform().physicsAngle(), 30, 1e-4);
  // Facing left: the picture mirrors; the body angle mirrors with it.
  root->transform().SetLocalScale({-1, 1, 1});
  // The root's scale of -1 flips the arm's local x: 10 + (-1 × 2) = 8, where it was 10 + 2 = 12
  // before.
  EXPECT_NEAR(arm->transform().position().x, 8, 1e-5);
  EXPECT_NEAR(arm->transform().physicsAngle(), -30, 1e-4);
  // Re-parenting keeps the world position.
  arm->transform().SetParent(nullptr);
  // With no parent the local position becomes the world position, so the arm's local x has to
  // change from 2 to 8 for it to stay put.
  EXPECT_NEAR(arm->transform().position().x, 8, 1e-5);
  EXPECT_NEAR(arm->transform().position().y, 1, 1e-5);
}

TEST(ServiceTest, OnePerRuntimeAndGoneWithIt) {
  struct State {
    int value = 0;
  };
  {
    Runtime a;
    // No registration is needed: asking for the type supplies an instance with its default value,
    // and later calls on the same runtime return that instance.
    a.Service<State>().value = 5;
    EXPECT_EQ(a.Service<State>().value, 5);
    {
      Runtime b;
      EXPECT_EQ(b.Service<State>().value, 0);
      EXPECT_EQ(&Runtime::Current(), &b);
    }
    // When the inner runtime goes, the outer one becomes the active one again.
    EXPECT_EQ(&Runtime::Current(), &a);
  }
  Runtime c;
  EXPECT_EQ(c.Service<State>().value, 0);
}

// Two runtimes alive together: a component lives in the runtime of the object it was added
// to, not in whichever runtime happens to be active, and keeps working after the other goes.
TEST(RuntimeOwnershipTest, AComponentBelongsToItsObjectsRuntimeWhicheverIsActive) {
  struct Last : Component {
    // Points at a variable outside the component, because the component no longer exists when the
    // test looks at the result.
    Runtime** sawOnDestroy = nullptr;
    void OnDestroy() override { *sawOnDestroy = &Runtime::Current(); }
  };
  Runtime* seen = nullptr;
  // Held by pointer so that it can be destroyed at a chosen moment near the end, while a runtime
  // made later is still alive.
  auto a = std::make_unique<Runtime>();
  Ref<Probe> probe;
  {
    Runtime b;
    ASSERT_EQ(&Runtime::Current(), &b);
    // Taken before anything is added to the other runtime, so any growth means that an object
    // landed in the wrong registry.
    const std::size_t bObjects = b.registry().liveCount();
    GameObject* go = a->CreateGameObject("InA");
    Probe* p = go->AddComponent<Probe>();
    go->AddComponent<Last>()->sawOnDestroy = &seen;
    probe = p;
    EXPECT_EQ(&p->runtime(), a.get());
    EXPECT_EQ(b.registry().liveCount(), bObjects) << "the component was registered with the active runtime";
    EXPECT_EQ(a->FindObjectOfType<Probe>(), p);
    EXPECT_EQ(b.FindObjectOfType<Probe>(), nullptr);
    a->RunFrames(2);
    b.RunFrames(3);
    // Two frames of a and three of b: a count of 3 or 5 would mean that b had stepped the
    // component.
    EXPECT_EQ(p->updates, 2) << "stepped by its own runtime only";
  }
  ASSERT_TRUE(probe) << "the other runtime took the component's handle with it";
  a->RunFrames(1);
  EXPECT_EQ(probe->updates, 3);
  // A later runtime is active; the objects' last hooks still act on their own one.
  Runtime c;
  // Kept only to compare addresses. It must not be dereferenced once a has been reset.
  const Runtime* first = a.get();
  a.reset();
  // While a's objects were torn down, Current() named a although c was active. The check after
  // this one shows that c is active again afterwards.
  EXPECT_EQ(seen, first);
  EXPECT_EQ(&Runtime::Current(), &c);
}

// The active runtime, which the static facades act on, whatever order runtimes are made,
// stepped and destroyed in; a destroyed one is never left active.
TEST(RuntimeOwnershipTest, TheActiveRuntimeFollowsMakingSteppingAndActivating) {
  // Needs every runtime of earlier tests to be gone, so a test that leaks one would make this
  // fail.
  EXPECT_EQ(Runtime::TryCurrent(), nullptr);
  auto a = std::make_unique<Runtime>();
  auto b = std::make_unique<Runtime>();
  EXPECT_EQ(Runtime::TryCurrent(), b.get()) << "made last";
  a->Frame();
  EXPECT_EQ(Runtime::TryCurrent(), a.get()) << "stepped last";
  b->Activate();
  EXPECT_EQ(Runtime::TryCurrent(), b.get()) << "activated";
  a.reset();
  EXPECT_EQ(Runtime::TryCurrent(), b.get()) << "an inactive runtime went";
  // A fixture that replaces its runtime makes the new one before the old one goes.
  a = std::make_unique<Runtime>();
  // The right side is built first and the old b is destroyed by the assignment, so for a moment
  // three runtimes are alive. Removing the old one must not take the active place from the new
  // one.
  b = std::make_unique<Runtime>();
  EXPECT_EQ(Runtime::TryCurrent(), b.get()) << "the replacement";
  b.reset();
  EXPECT_EQ(Runtime::TryCurrent(), a.get()) << "the one active before";
  a.reset();
  EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

TEST_F(RuntimeTest, ObjectPoolReusesInstancesAndForgetsDestroyedOnes) {
  struct Dart : Component, PoolListener {
    int spawns = 0, despawns = 0;
    void OnSpawned() override { ++spawns; }
    void OnDespawned() override { ++despawns; }
  };
  auto* pool = rt.CreateGameObject("DartPool")->AddComponent<ObjectPool>();
  // Comes before Prewarm, which needs the builder to make its instances.
  pool->Configure([](GameObject& g) { g.AddComponent<Dart>(); }, "Dart");
  pool->Prewarm(2);
  EXPECT_EQ(pool->parkedCount(), 2);
  // Includes the pool's own object and the two parked darts, so steady reuse must leave this
  // number unchanged.
  std::size_t objectsAfterWarmup = rt.objectCount();

  GameObject* a = pool->Spawn({1, 2, 0});
  GameObject* b = pool->Spawn({3, 4, 0});
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform().position(), Vector3(1, 2, 0));
  EXPECT_EQ(a->GetComponent<Dart>()->spawns, 1);

  // The delayed return is due at 0.5 s: after 0.4 s the dart is still out, and after 0.6 s in
  // total it is parked.
  pool->Despawn(a, 0.5f);
  rt.RunFor(0.4);
  EXPECT_TRUE(a->activeInHierarchy());
  rt.RunFor(0.2);
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(a->GetComponent<Dart>()->despawns, 1);
  // b is still out, so a is the only parked instance and the pool has no other one to give.
  EXPECT_EQ(pool->Spawn({0, 0, 0}), a) << "a parked instance is reused";
  EXPECT_EQ(rt.objectCount(), objectsAfterWarmup) << "no new objects in steady use";

  // An instance destroyed while out (its parent went) is forgotten and replaced.
  GameObject* holder = rt.CreateGameObject("Holder");
  b->transform().SetParent(&holder->transform());
  rt.Destroy(holder);
  rt.Frame();
  pool->Despawn(a);
  // This spawn and the next need two instances while only a is parked, b having gone with its
  // holder. The pool therefore has to build one and must not hand out the dead b.
  GameObject* c = pool->Spawn({0, 0, 0});
  GameObject* d = pool->Spawn({0, 0, 0});
  EXPECT_TRUE(c && d && c != d);
  // Only c and d count as out. The destroyed b, which was never despawned, must not stay in the
  // total.
  EXPECT_EQ(pool->activeCount(), 2);
}

namespace {

// Writes its tag into a shared log on every Update; optionally enables another component or
// disables itself from inside its Update.
struct Stepper : Component {
  // Used without a null check. The Stepper has no wake hooks, and the tests set this before the
  // first frame can call Update.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  Component* enableInUpdate = nullptr;
  bool disableSelfInUpdate = false;
  void Update() override {
    // Logged before the switches below act, so a component that disables itself still shows up in
    // that frame.
    log->push_back(tag);
    if (enableInUpdate) {
      enableInUpdate->SetEnabled(true);
      // Cleared after use, so the effect happens once and later frames run undisturbed.
      enableInUpdate = nullptr;
    }
    if (disableSelfInUpdate) SetEnabled(false);
  }
};

}  // namespace

// The per-frame passes visit only enabled components on active objects, always in creation
// order; one enabled during a pass runs in that pass only when the pass has not yet gone by
// its place, as if every component had stayed in one list.
TEST_F(RuntimeTest, UpdatePassesFollowCreationOrderAcrossEnablingAndDisabling) {
  GameObject* go = rt.CreateGameObject("Steppers");
  auto make = [&](const char* tag) {
    auto* s = go->AddComponent<Stepper>();
    s->log = &log;
    s->tag = tag;
    return s;
  };
  Stepper* a = make("a");
  Stepper* b = make("b");
  Stepper* c = make("c");
  Stepper* d = make("d");
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  // b and d disabled: skipped. Then c re-enables d (after c's place: d runs in this pass) and
  // a re-enables b (b's place comes after a: it runs too), all in creation order.
  b->SetEnabled(false);
  d->SetEnabled(false);
  log.clear();
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  c->enableInUpdate = d;
  a->enableInUpdate = b;
  log.clear();
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  // Re-enabling one whose place the pass has already passed: it waits for the next frame.
  c->SetEnabled(false);
  d->enableInUpdate = c;
  log.clear();
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));
  log.clear();
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  // Disabling itself mid-pass, deactivating the object, and coming back.
  b->disableSelfInUpdate = true;
  log.clear();
  rt.Frame();
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "a", "c", "d"}));
  // Cleared before b is enabled again, or its next Update would switch it off once more.
  b->disableSelfInUpdate = false;
  b->SetEnabled(true);
  go->SetActive(false);
  log.clear();
  rt.Frame();
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  rt.Frame();
  // b was re-enabled and the whole object switched off and on, yet the order is still that of
  // creation, not of enabling.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));

  // A destroyed component still steps in the frame that ends with its destruction, never after.
  rt.Destroy(c);
  log.clear();
  rt.Frame();
  rt.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "a", "b", "d"}));
}

namespace {
// A lower layer's view of a higher layer's singleton, as the game declares them.
struct Flasher {
  virtual int Flash() = 0;

 protected:
  // Protected and not virtual, so nobody can delete an object through this view. Its life belongs
  // to the runtime that holds the component.
  ~Flasher() = default;
};
struct Overlay : Component, Flasher {
  int flashes = 0;
  int Flash() override { return ++flashes; }
};
}  // namespace

TEST(EntryPointTest, TheRegisteredObjectAnswersInItsOwnRuntimeUntilItIsDestroyed) {
  Runtime a;
  EXPECT_EQ(EntryPoint<Flasher>(a), nullptr) << "nothing registered yet";
  auto* first = a.CreateGameObject("First")->AddComponent<Overlay>();
  RegisterEntryPoint<Flasher>(first);
  // Overlay has two bases, so its Flasher part may sit at another address than the object itself.
  // The cast gives the adjusted pointer to compare with.
  ASSERT_EQ(EntryPoint<Flasher>(a), static_cast<Flasher*>(first));
  EXPECT_EQ(EntryPoint<Flasher>(a)->Flash(), 1);
  {
    Runtime b;
    EXPECT_EQ(EntryPoint<Flasher>(b), nullptr) << "another runtime sees none of a's";
    // Without an argument the lookup goes to the active runtime, which is b inside this block, so
    // a's registration does not show.
    EXPECT_EQ(EntryPoint<Flasher>(), nullptr) << "the active runtime is b";
  }
  auto* second = a.CreateGameObject("Second")->AddComponent<Overlay>();
  RegisterEntryPoint<Flasher>(second);
  EXPECT_EQ(EntryPoint<Flasher>(a), static_cast<Flasher*>(second)) << "a later registration replaces";
  a.Destroy(&second->gameObject());
  a.Frame();
  EXPECT_EQ(EntryPoint<Flasher>(a), nullptr)
      << "a destroyed object is no entry point, and the earlier one does not come back";
  // Reads first directly to show that it is still alive with its single flash. The lookup returned
  // null because the registration was replaced, not because this object had gone.
  EXPECT_EQ(first->flashes, 1);
}

TEST(LogTest, StoredTextsAreCutAtFiveHundredCharacters) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"0:1-1:2", "0:1-1:2"},
      {"a\tb\r\n\x7f", "a?b???"},
      {std::string(500, 'x'), std::string(500, 'x')},
      {std::string(501, 'x'), std::string(500, 'x') + "... (501 characters)"},
      {std::string(100'000, '\n'), std::string(500, '?') + "... (100000 characters)"},
  };
  // Control characters each become a question mark, so "\r\n\x7f" gives three. Exactly 500
  // characters pass uncut. With 501, the first 500 stay and the note gives the full original
  // length, not the number removed.
  for (const auto& c : cases) EXPECT_EQ(Log::StoredText(c.text), c.shown) << c.text.size();
}
