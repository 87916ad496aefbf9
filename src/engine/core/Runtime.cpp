#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// The runtimes alive, the active one last (then the one active before it, and so on), so that
// destroying them in any order never leaves a dead one active.
std::vector<Runtime*>& LiveRuntimes() {
  static std::vector<Runtime*> live;
  return live;
}
}  // namespace

Runtime* Runtime::TryCurrent() {
  const auto& live = LiveRuntimes();
  return live.empty() ? nullptr : live.back();
}

Runtime& Runtime::Current() {
  Runtime* rt = TryCurrent();
  if (!rt) {
    std::fprintf(stderr, "quorvel: no runtime exists\n");
    std::abort();
  }
  return *rt;
}

void Runtime::Activate() {
  auto& live = LiveRuntimes();
  if (!live.empty() && live.back() == this) return;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  live.push_back(this);
}

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)) {
  LiveRuntimes().push_back(this);
  screenWidth_ = options_.screenWidth;
  screenHeight_ = options_.screenHeight;
  random_.Seed(options_.seed);
  if (options_.clockStartTicks) clock_ = Clock::Simulated(*options_.clockStartTicks);

  std::string logFile;
  if (!options_.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    logFile = (std::filesystem::path(options_.dataDir) / "quorvel.log").string();
  }
  logger_ = MakeLogger("quorvel", options_.logToStderr, logFile, options_.logCapture,
                       options_.quietStderr ? spdlog::level::warn : spdlog::level::debug);

  if (!options_.dataDir.empty() && !options_.inMemoryPreferences)
    prefs_ = Preferences::OpenSqlite((std::filesystem::path(options_.dataDir) / "prefs.sqlite3").string());
  else
    prefs_ = Preferences::InMemory();
  input_ = std::make_unique<Input>();
  sprites_ = std::make_unique<SpriteLibrary>(*this);
  physics_ = std::make_unique<Physics2D>(*this);
  audio_ = std::make_unique<AudioSystem>(*this);
  graphics_ = std::make_unique<Graphics>(*this);
  ui_ = std::make_unique<UISystem>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
  // The objects' last hooks act on this runtime, whichever was active; the one active before
  // is again afterwards.
  Activate();
  // Every object goes first, while the services its components use still exist.
  std::vector<GameObject*> roots = RootObjects();
  for (GameObject* r : roots) DestroyObjectTree(r);
  objects_.clear();
  components_.clear();
  for (auto& list : phaseLists_) list.clear();
  services_.clear();
  scenes_.reset();
  ui_.reset();
  graphics_.reset();
  audio_.reset();
  physics_.reset();
  sprites_.reset();
  input_.reset();
  prefs_.reset();
  logger_->flush();
  auto& live = LiveRuntimes();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// ---- objects ------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  if (parent) raw->transform().SetParent(parent, false);
  return raw;
}

GameObject* Runtime::Instantiate(const Prefab& prefab, std::string name, Vector3 position, float rotation,
                                 Transform* parent, bool positionIsLocal) {
  // Inside the batch, components only queue for Awake, so the first hook runs with the whole
  // prefab built and the root placed. Nested calls share the outer batch.
  BeginBatch();
  GameObject* root = CreateGameObject(std::move(name), parent);
  if (parent && positionIsLocal) {
    root->transform().SetLocalPosition(position);
    root->transform().SetLocalRotation(rotation);
  } else {
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  }
  if (prefab) prefab(*root);
  EndBatch();
  return root;
}

void Runtime::EndBatch() {
  if (instantiateDepth_ == 0) return;
  if (--instantiateDepth_ > 0) return;
  // Wake in creation order; a hook may build more, which then wakes at once.
  std::vector<Component*> wake;
  // Swapped out because hooks can add to pendingAwake_ through a batch of their own while this
  // loop runs.
  wake.swap(pendingAwake_);
  // A component deactivated by an earlier Awake of the batch is left for its next activation.
  for (Component* c : wake)
    if (c && !c->destroyed_ && !c->awoken_ && c->gameObject().activeInHierarchy()) WakeComponent(c);
}

void Runtime::RegisterComponent(Component* c) {
  c->serial_ = nextComponentSerial_++;
  components_.push_back(c);
  if (!c->gameObject().activeInHierarchy()) return;  // wakes when first activated
  if (instantiateDepth_ > 0)
    pendingAwake_.push_back(c);
  else
    WakeComponent(c);
}

void Runtime::WakeComponent(Component* c) {
  if (c->awoken_ || c->destroyed_) return;
  if (instantiateDepth_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  // Set before the hook, so that activating the object inside Awake does not call it again.
  c->awoken_ = true;
  c->Awake();
  if (!c->destroyed_ && c->enabled_ && c->gameObject().activeInHierarchy()) ComponentActivated(c);
}

void Runtime::ComponentActivated(Component* c) {
  if (c->enabledCalled_ || c->destroyed_) return;
  // enabledCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and neither runs twice
  // in a row.
  c->enabledCalled_ = true;
  JoinPhases(c);
  c->OnEnable();
  // This can queue a component twice if it is switched off and on before its Start;
  // RunPendingStarts checks started_ for that reason.
  if (!c->started_) pendingStart_.push_back(c);
}

void Runtime::ComponentDeactivated(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  LeavePhases(c);
  c->OnDisable();
}

// The list is in creation order apart from null slots (components that left it while its pass
// ran), which the search steps over: a pooled object's components leave and rejoin lists of
// hundreds every time it is parked and taken out again.
std::size_t Runtime::SerialLowerBound(const std::vector<Component*>& list, std::uint64_t serial) {
  // With serials 2, null, null, 9 and a search for 5, mid 2 steps on to the 9 and hi becomes 2;
  // mid 1 finds only a null, so hi becomes 1; the 2 is smaller, so the answer is 1. That can be a
  // null slot, so callers looking for a component must step over nulls.
  std::size_t lo = 0, hi = list.size();
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    std::size_t m = mid;
    while (m < hi && !list[m]) ++m;
    if (m == hi)
      hi = mid;  // only null slots from mid on
    else if (list[m]->serial_ < serial)
      lo = m + 1;
    else
      hi = mid;
  }
  return lo;
}

void Runtime::JoinPhases(Component* c) {
  for (int p = 0; p < kPhaseCount; ++p) {
    const auto bit = static_cast<unsigned char>(1u << p);
    // A hook the component is known not to override, or a list it is already in, needs no entry.
    if ((c->unusedPhases_ & bit) || (c->listedPhases_ & bit)) continue;
    c->listedPhases_ |= bit;
    // In creation order, as if every component stayed in the list: one enabled during a pass
    // runs in that pass exactly when the pass has not yet gone by its place.
    auto& list = phaseLists_[p];
    const std::size_t index = SerialLowerBound(list, c->serial_);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), c);
    // An insertion at or before the cursor shifts the running component by one. With the cursor at
    // 3 and an insertion at 1 it moves to 4; if the cursor stayed behind, it would run twice.
    if (phaseCursor_[p] != kNoCursor && index <= phaseCursor_[p]) ++phaseCursor_[p];
  }
}

void Runtime::LeavePhases(Component* c) {
  for (int p = 0; p < kPhaseCount; ++p) {
    const auto bit = static_cast<unsigned char>(1u << p);
    if (!(c->listedPhases_ & bit)) continue;
    c->listedPhases_ &= static_cast<unsigned char>(~bit);
    auto& list = phaseLists_[p];
    // Serials are unique: it is the first component left at or after its lower bound (the
    // full search only guards against a broken order, which would leave a dangling entry).
    std::size_t k = SerialLowerBound(list, c->serial_);
    while (k < list.size() && !list[k]) ++k;
    if (k == list.size() || list[k] != c)
      k = static_cast<std::size_t>(std::find(list.begin(), list.end(), c) - list.begin());
    if (k == list.size()) continue;
    if (phaseCursor_[p] == kNoCursor) {
      // Outside its pass the slot goes at once, keeping the searches short (a pool parking
      // hundreds of instances while a match loads would otherwise leave as many holes).
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      list[k] = nullptr;  // the pass is walking this list: compacted at the frame's end
      listsDirty_ = true;
    }
  }
}

void Runtime::Destroy(Object* obj, float delaySeconds) {
  if (!obj) return;
  if (delaySeconds > 0) {
    // Stored by id, as the object may be gone when the time comes. The delayed request does not
    // yet set destroyRequested_.
    delayedDestroys_.push_back({obj->instanceId(), time_.timeAsDouble() + delaySeconds});
    return;
  }
  if (obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  destroyQueue_.push_back(obj->instanceId());
}

void Runtime::DestroyImmediate(Object* obj) {
  // Bypasses the queue of EndOfFrame, so pointers to the object must not be used after the call.
  if (obj) DestroyNow(obj);
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // UnloadSceneObjects tests only roots, so the flag goes on the root and keeps its whole tree.
  obj->transform().root()->gameObject().persistent_ = true;
}

void Runtime::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj))
    DestroyObjectTree(go);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponentNow(c);
}

void Runtime::DestroyObjectTree(GameObject* go) {
  // Collect the subtree first: hooks below may change the hierarchy.
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{&go->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(&t->gameObject());
    // Pushed in reverse so that they pop in order: a root with children B and C gives root, B, B's
    // children, C.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  std::vector<ObjectId> ids;
  ids.reserve(tree.size());
  for (GameObject* g : tree) {
    g->destroyRequested_ = true;
    ids.push_back(g->instanceId());
  }
  // Two passes, so that OnDisable has gone through the tree before the first OnDestroy. The
  // objects themselves are released only after both.
  for (GameObject* g : tree) {
    // Indexed because a hook may add components and so reallocate the vector.
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      ComponentDeactivated(c);
      scheduler_.StopAll(c);
    }
  }
  for (GameObject* g : tree) {
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      // Set before the hook: WakeComponent and ComponentActivated then refuse the component.
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
      scheduler_.StopAll(c);  // OnDestroy might have started one
    }
  }
  // Detach the subtree root, then free children before parents.
  Transform& rootT = go->transform();
  // The surviving parent's child list would otherwise keep a dangling pointer.
  if (Transform* p = rootT.parent()) {
    auto& sib = p->children_;
    sib.erase(std::find(sib.begin(), sib.end(), &rootT));
    rootT.parent_ = nullptr;
  }
  // The bare pointers are nulled before the memory goes. The slots themselves stay, so indices
  // held by running loops remain valid.
  for (auto c = components_.begin(); c != components_.end(); ++c)
    if (*c && (*c)->destroyed_) *c = nullptr;
  // Deactivation took the tree out of the per-frame lists; this catches a component that a
  // hook added and enabled during the teardown.
  for (auto& list : phaseLists_)
    for (auto& p : list)
      if (p && p->destroyed_) p = nullptr;
  for (auto& p : pendingStart_)
    if (p && p->destroyed_) p = nullptr;
  for (auto& p : pendingAwake_)
    if (p && p->destroyed_) p = nullptr;
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    g->transform_.children_.clear();
    g->transform_.parent_ = nullptr;
    for (auto& slot : objects_)
      if (slot.get() == g) {
        slot.reset();
        break;
      }
  }
  listsDirty_ = true;
}

void Runtime::DestroyComponentNow(Component* c) {
  if (c->destroyed_) return;
  ComponentDeactivated(c);
  scheduler_.StopAll(c);
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  scheduler_.StopAll(c);
  // (Its deactivation above took it out of the per-frame lists; destroyed, it cannot rejoin.)
  for (auto& p : components_)
    if (p == c) p = nullptr;
  for (auto& p : pendingStart_)
    if (p == c) p = nullptr;
  for (auto& p : pendingAwake_)
    if (p == c) p = nullptr;
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // Erasing the owning pointer frees c, so nothing may touch it afterwards.
      list.erase(it);
      break;
    }
  listsDirty_ = true;
}

GameObject* Runtime::Find(std::string_view pathOrName) const {
  if (pathOrName.empty()) return nullptr;
  auto slash = pathOrName.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = pathOrName.substr(0, slash);
    std::string_view rest = pathOrName.substr(slash + 1);
    // The first pass takes active roots only, the second inactive ones as well; within a pass the
    // oldest match wins.
    for (int pass = 0; pass < 2; ++pass)
      for (auto& o : objects_) {
        if (!o || o->destroyRequested() || o->transform().parent() || o->name != first) continue;
        if (pass == 0 && !o->activeInHierarchy()) continue;
        if (GameObject* g = o->FindChild(rest)) return g;
      }
    // Not from a root: the path may start at any object.
    for (auto& o : objects_) {
      if (!o || o->destroyRequested() || o->name != first) continue;
      if (GameObject* g = o->FindChild(rest)) return g;
    }
    return nullptr;
  }
  // Remembers the first inactive match while the search goes on for an active one, which wins even
  // if it was created later.
  GameObject* inactive = nullptr;
  for (auto& o : objects_) {
    if (!o || o->destroyRequested() || o->name != pathOrName) continue;
    if (o->activeInHierarchy()) return o.get();
    if (!inactive) inactive = o.get();
  }
  return inactive;
}

std::vector<GameObject*> Runtime::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && !o->transform().parent()) roots.push_back(o.get());
  return roots;
}

std::size_t Runtime::objectCount() const {
  std::size_t n = 0;
  for (auto& o : objects_)
    if (o) ++n;
  return n;
}

void Runtime::UnloadSceneObjects() {
  for (GameObject* r : RootObjects())
    if (!r->persistent_ && !r->destroyRequested_) DestroyObjectTree(r);
  // The second sweep takes the roots already marked for destruction, which the first skipped, and
  // those that hooks made in the meantime.
  for (GameObject* r : RootObjects())
    if (!r->persistent_) DestroyObjectTree(r);
  CompactLists();
}

// ---- frame --------------------------------------------------------------------------

void Runtime::SetScreenSize(int width, int height) {
  if (width > 0) screenWidth_ = width;
  if (height > 0) screenHeight_ = height;
}

void Runtime::RunPendingStarts() {
  // Indexed because Start may enable further components; they join the end of the list and start
  // in this same call.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // An inactive component drops out here; ComponentActivated queues it again when it is next
    // enabled.
    if (!c || c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void Runtime::CallPhase(Phase phase) {
  static constexpr void (Component::*kHooks[kPhaseCount])() = {&Component::FixedUpdate, &Component::Update,
                                                               &Component::LateUpdate, &Component::PostLateUpdate};
  static_assert(Component::kFixedUpdateBit == 1 << kFixedPhase && Component::kUpdateBit == 1 << kUpdatePhase &&
                Component::kLateUpdateBit == 1 << kLatePhase && Component::kPostLateUpdateBit == 1 << kPostLatePhase);
  auto& list = phaseLists_[phase];
  const auto hook = kHooks[phase];
  const auto bit = static_cast<unsigned char>(1u << phase);
  // The cursor is a member: a component enabled by a hook is inserted in place and may shift it.
  std::size_t& i = phaseCursor_[phase];
  for (i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
    (c->*hook)();
    // Only Component's own empty hook sets the bit, and it destroys nothing.
    if ((c->unusedPhases_ & bit) && list[i] == c) {
      c->listedPhases_ &= static_cast<unsigned char>(~bit);
      list[i] = nullptr;
      listsDirty_ = true;
    }
  }
  i = kNoCursor;
}

void Runtime::FixedSteps() {
  const double kEps = 1e-7;
  time_.accumulator_ += time_.deltaTime_;
  // Whole steps are taken and the rest is carried over: 0.05 s at a step of 0.02 runs two and
  // leaves 0.01. The margin keeps a rounding error from postponing a step that is due.
  while (time_.accumulator_ + kEps >= time_.fixedDeltaTime_) {
    const float step = time_.fixedDeltaTime_;
    time_.accumulator_ -= step;
    time_.fixedTime_ += step;
    ++time_.fixedStepCount_;
    time_.inFixedStep_ = true;
    // FixedUpdate runs before the physics step and the scheduler's fixed pass after it, so the
    // latter finds the step's results.
    CallPhase(kFixedPhase);
    physics_->Step(step);
    scheduler_.RunFixedPass();
    time_.inFixedStep_ = false;
  }
  if (time_.accumulator_ < 0) time_.accumulator_ = 0;
}

void Runtime::Frame(double realDeltaSeconds) {
  Activate();
  inFrame_ = true;
  double dt = options_.headless ? 1.0 / 60.0 : realDeltaSeconds;
  if (dt < 0) dt = 0;
  time_.unscaledDeltaTime_ = static_cast<float>(dt);
  time_.unscaledTime_ += dt;
  double clamped = std::min(dt, static_cast<double>(time_.maximumDeltaTime_));
  time_.deltaTime_ = static_cast<float>(clamped * time_.effectiveTimeScale());
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;
  clock_.Advance(dt);

  input_->BeginFrame();
  ui_->ProcessInput();
  RunPendingStarts();
  FixedSteps();
  RunPendingStarts();
  CallPhase(kUpdatePhase);
  scheduler_.RunFramePass();
  CallPhase(kLatePhase);
  CallPhase(kPostLatePhase);
  audio_->Update(static_cast<float>(dt));
  graphics_->Render();
  EndOfFrame();
  // Values a failing store could not take are tried again now and then, not only on the next
  // change: the player may free space and then only watch the menu.
  prefs_->RetryUnsaved(time_.unscaledTimeAsDouble());
  inFrame_ = false;
}

void Runtime::EndOfFrame() {
  if (!delayedDestroys_.empty()) {
    const double now = time_.timeAsDouble() + 1e-7;
    std::size_t keep = 0;
    for (std::size_t i = 0; i < delayedDestroys_.size(); ++i) {
      auto d = delayedDestroys_[i];
      if (now >= d.due) {
        if (Object* o = registry_.Resolve(d.id); o && !o->destroyRequested_) {
          o->destroyRequested_ = true;
          destroyQueue_.push_back(d.id);
        }
      } else {
        delayedDestroys_[keep++] = d;
      }
    }
    delayedDestroys_.resize(keep);
  }
  // OnDestroy hooks may destroy more; keep going until the queue is empty.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // An object freed along with an earlier tree in the queue no longer resolves.
    Object* o = registry_.Resolve(destroyQueue_[i]);
    if (!o) continue;
    if (auto* c = dynamic_cast<Component*>(o); c && c->destroyed_) continue;
    DestroyNow(o);
  }
  destroyQueue_.clear();
  if (listsDirty_) CompactLists();
  scenes_->EndOfFrame();
}

void Runtime::CompactLists() {
  listsDirty_ = false;
  // std::remove keeps the order of what remains, so the phase lists stay sorted by serial.
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  for (auto& list : phaseLists_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Runtime::RunFor(double seconds) {
  // The slack absorbs rounding: headless, 0.05 s ends after three frames of 1/60 s, without a
  // possible fourth.
  double end = time_.unscaledTime_ + seconds - 1e-9;
  while (time_.unscaledTime_ < end && !quitRequested_) Frame();
}

void Runtime::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Frame();
}

void Runtime::SetApplicationPaused(bool paused) {
  if (appPaused_ == paused) return;
  appPaused_ = paused;
  audio_->SetPaused(paused);  // at once: a paused app may run no more frames
  // Indexed because hooks may add components; destroying one only nulls its slot and shifts
  // nothing.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && !c->destroyed_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
  }
}

}  // namespace engine
