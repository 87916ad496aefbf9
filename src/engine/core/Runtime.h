#pragma once
// The runtime owns everything a running game has: the objects of the current scene and the
// persistent ones, time, routines, physics, random numbers, the clock, preferences, audio,
// input, the UI system and the renderer. Tests build a fresh one each; nothing global
// survives it.
//
// Everything an object or component does goes to the runtime that owns it (Object::runtime(),
// handed over when the object adopts the component). Only the static entry points without an
// object at hand -- the game's static facades (PlayerData, InventorySystem, GameUtils, ...),
// the singletons' instance(), and the engine's static helpers (GameObject::Find, Random,
// Camera::main, Log) -- act on the *active* runtime, `Runtime::Current()`. A runtime becomes
// the active one when it is made, when it runs a frame (so the app loop keeps its runtime
// active), when it is destroyed (its objects' last hooks act on it) and on Activate() (a test
// with two runtimes alive switches with it); it stays active until another one is. When the
// active one is gone, the most recently active one still alive takes over.
//
// Frame order (Frame()):
//   1. input collected for this frame; pointer events dispatched to the UI
//   2. pending Start calls
//   3. fixed steps, as many as the accumulator holds (at most maximumDeltaTime worth):
//        FixedUpdate -> physics step (kinematic bodies follow transforms, dynamic bodies write
//        back, trigger contacts delivered to both objects) -> routines waiting for the step
//   4. pending Start calls (objects made during the steps)
//   5. Update -> routines waiting for a frame or for seconds -> LateUpdate -> PostLateUpdate
//      (tweens, UI layout)
//   6. render (only when a backend wants pixels)
//   7. due delayed destroys, deferred destroys, then a requested scene switch
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Physics2D;
class Graphics;
class UISystem;
class Input;
class AudioSystem;
class Preferences;
class SceneManager;
class SpriteLibrary;

struct RuntimeOptions {
  // Where preferences, the log, screenshots and other player files go. Empty: no files at all
  // (preferences in memory, log to stderr/capture only), which is what most tests want.
  std::string dataDir;
  // The game's content folder (templates, level map, art). Empty: none needed.
  std::string contentDir;
  // Fixed 1/60 s frames, no window, silent audio.
  bool headless = true;
  std::uint64_t seed = 1;
  // Start the clock here and run it with the game; unset: the real local clock.
  std::optional<std::int64_t> clockStartTicks;
  // Preferences in memory even when dataDir is set.
  bool inMemoryPreferences = false;
  bool logToStderr = true;
  // Only warnings and errors on stderr (the log file keeps everything): a player's terminal.
  bool quietStderr = false;
  std::shared_ptr<LogCapture> logCapture;
  // Size of the screen in pixels (window or offscreen picture).
  int screenWidth = 1280;
  int screenHeight = 720;
};

using Prefab = std::function<void(GameObject& root)>;

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The active runtime (aborts when there is none), or null. Main thread only.
  static Runtime& Current();
  static Runtime* TryCurrent();
  // Makes this the active runtime.
  void Activate();

  const RuntimeOptions& options() const { return options_; }
  const std::string& dataDir() const { return options_.dataDir; }
  const std::string& contentDir() const { return options_.contentDir; }
  bool headless() const { return options_.headless; }

  // ---- objects ----
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds a new object hierarchy with `prefab`, placed at a world position (or at a local
  // position under `parent`), and wakes all its components once it is built and placed.
  GameObject* Instantiate(const Prefab& prefab, std::string name, Vector3 position = {}, float rotation = 0,
                          Transform* parent = nullptr, bool positionIsLocal = false);
  // Destroys at the end of this frame, or `delaySeconds` of scaled time from now.
  void Destroy(Object* obj, float delaySeconds = 0);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(GameObject* obj);
  // A '/'-separated path from a root ("Canvas/Menu/Play"), or else the first object with that
  // name (active ones first), or null.
  GameObject* Find(std::string_view pathOrName) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (!o || o->destroyRequested()) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (!o || o->destroyRequested()) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      o->GetComponents<T>(out);
    }
    return out;
  }
  std::vector<GameObject*> RootObjects() const;
  std::size_t objectCount() const;

  // ---- frame ----
  // Runs one frame. `realDeltaSeconds` is the wall time since the last frame; headless
  // runtimes ignore it and use 1/60 s.
  void Frame(double realDeltaSeconds = 1.0 / 60.0);
  // Runs frames until `seconds` of unscaled time passed (headless tests).
  void RunFor(double seconds);
  void RunFrames(int count);
  // Ends the main loop after this frame; `exitCode` is what the process returns (the first
  // non-zero code asked for wins, so a failure is not hidden by a later ordinary quit).
  void RequestQuit(int exitCode = 0) {
    quitRequested_ = true;
    if (exitCode_ == 0) exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }
  // Focus lost / app minimised (true) and back (false): every component hears it.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return appPaused_; }

  // ---- services ----
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  ObjectRegistry& registry() { return registry_; }
  RandomGenerator& random() { return random_; }
  Clock& clock() { return clock_; }
  spdlog::logger& logger() { return *logger_; }
  std::unordered_set<std::string>& onceKeys() { return onceKeys_; }
  Physics2D& physics() { return *physics_; }
  Graphics& graphics() { return *graphics_; }
  UISystem& ui() { return *ui_; }
  Input& input() { return *input_; }
  AudioSystem& audio() { return *audio_; }
  Preferences& prefs() { return *prefs_; }
  SceneManager& scenes() { return *scenes_; }
  SpriteLibrary& sprites() { return *sprites_; }

  // Per-runtime state of a static facade (the game's PlayerData events, the inventory list,
  // launch settings...): one default-constructed T per runtime, created on first use and
  // destroyed with the runtime after every object.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it == services_.end())
      it = services_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::make_shared<T>())).first;
    return *static_cast<T*>(it->second.get());
  }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // Called by GameObject/Component when things change; not for game code.
  void RegisterComponent(Component* c);
  void WakeComponent(Component* c);
  void ComponentActivated(Component* c);
  void ComponentDeactivated(Component* c);
  bool instantiating() const { return instantiateDepth_ > 0; }
  // Between BeginBatch and EndBatch new components do not wake; EndBatch wakes them all in
  // creation order, so a scene or prefab builder can wire references before any Awake runs.
  // Batches nest.
  void BeginBatch() { ++instantiateDepth_; }
  void EndBatch();

 private:
  friend class SceneManager;
  void RunPendingStarts();
  void FixedSteps();
  enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPostLatePhase, kPhaseCount };
  void CallPhase(Phase phase);
  void EndOfFrame();
  void DestroyNow(Object* obj);
  void DestroyObjectTree(GameObject* go);
  void DestroyComponentNow(Component* c);
  void UnloadSceneObjects();
  void CompactLists();

  RuntimeOptions options_;
  ObjectRegistry registry_;
  Time time_;
  RandomGenerator random_;
  Clock clock_;
  std::shared_ptr<spdlog::logger> logger_;
  std::unordered_set<std::string> onceKeys_;
  Scheduler scheduler_{*this};

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null slots compacted at frame end
  // Per phase, the enabled components on active objects that may override its hook, in
  // creation order (null slots compacted at frame end): joined when enabled, left when
  // disabled or when the hook turned out to be Component's empty default. A scene holds about
  // a thousand components and a few dozen of them step.
  std::vector<Component*> phaseLists_[kPhaseCount];
  static constexpr std::size_t kNoCursor = static_cast<std::size_t>(-1);
  std::size_t phaseCursor_[kPhaseCount] = {kNoCursor, kNoCursor, kNoCursor, kNoCursor};  // while a pass runs
  std::uint64_t nextComponentSerial_ = 0;
  void JoinPhases(Component* c);
  void LeavePhases(Component* c);
  // The first slot from which every component in `list` has a serial of at least `serial`.
  static std::size_t SerialLowerBound(const std::vector<Component*>& list, std::uint64_t serial);
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;  // components made inside an Instantiate
  std::vector<ObjectId> destroyQueue_;
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  int instantiateDepth_ = 0;
  bool listsDirty_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool appPaused_ = false;
  bool inFrame_ = false;
  int screenWidth_ = 1280, screenHeight_ = 720;

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<Physics2D> physics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<UISystem> ui_;
  std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine
