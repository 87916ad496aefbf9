/*
 * Draws a store's purchase sheet and reports a single answer for it. Of finds or creates the one
 * sheet component of a runtime, Show takes a request and builds the view, and Answer tears it down
 * and calls the request's callback. sheet_ marks whether a view is up, which is what refuses a
 * second Show and ignores a second Answer. In headless runs Update gives the answer itself after
 * the requested time.
 */
#include "services/LocalStoreSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIGamePause.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "services/LocalAdArt.h"
#include "services/LocalUIKit.h"

namespace game {

using namespace engine;

namespace {

constexpr int kSheetPanelDepth = 1050;  // above the local ads (1000), below the consent form
constexpr float kCardWidth = 1240, kCardHeight = 560;

struct SheetHandle {
  Ref<LocalStoreSheet> sheet;
};

const Color kWhite{1, 1, 1, 1};
const Color kLine{0.88f, 0.89f, 0.92f, 1};

}  // namespace

LocalStoreSheet& LocalStoreSheet::Of(Runtime& rt) {
  auto& handle = rt.Service<SheetHandle>();
  // The handle is kept as a runtime service; when the component it refers to is gone, a new one is
  // made and stored.
  if (LocalStoreSheet* s = handle.sheet.get()) return *s;
  LocalAdArt::Register(rt.sprites());
  UIRoot* root = UIFactory::Root(rt, "LocalStore");
  rt.DontDestroyOnLoad(&root->gameObject());
  auto* sheet = root->gameObject().AddComponent<LocalStoreSheet>();
  handle.sheet = sheet;
  return *sheet;
}

bool LocalStoreSheet::Show(LocalStoreSheetRequest request) {
  // A refused request is dropped with its callback uncalled, so the caller must deal with false
  // itself.
  if (sheet_) return false;
  request_ = std::move(request);
  shownFor_ = 0;
  Build();
  return true;
}

void LocalStoreSheet::Answer(bool bought) {
  if (!sheet_) return;
  if (GameObject* s = sheet_.get()) runtime().Destroy(s);
  sheet_.Reset();
  // The view, the handle and request_ are cleared before the callback runs, so it may call Show
  // for another purchase at once. Taking the callback out first also keeps it alive while request_
  // is reset.
  auto done = std::move(request_.onAnswered);
  request_ = LocalStoreSheetRequest{};
  if (done) done(bought);
}

void LocalStoreSheet::Update() {
  if (!sheet_ || !runtime().headless()) return;
  // Unscaled time, since the sheet pauses the game behind it. With a wait of 1 second, the first
  // frame that brings the sum to 1 or more answers.
  shownFor_ += runtime().time().unscaledDeltaTime();
  if (shownFor_ >= request_.headlessAnswerSeconds) Answer(request_.headlessBuys);
}

// A store's bottom sheet: the app and the account on top, the product with its price, the
// payment method, and the two buttons.
void LocalStoreSheet::Build() {
  Runtime& rt = runtime();
  rt.BeginBatch();
  LocalUIKit kit(rt);
  UIPanel* panel = UIFactory::Panel(gameObject(), "Sheet", kSheetPanelDepth);
  panel->overlay = true;
  GameObject& p = panel->gameObject();
  // From here on the sheet counts as shown: Show refuses and Answer works.
  sheet_ = &p;
  // A store's sheet stops the game behind it, as a full-screen ad does.
  p.AddComponent<UIGamePause>();
  // Back on a phone closes a store's sheet without buying; nothing below it hears the key.
  Ref<LocalStoreSheet> self(this);
  UIBackHandler::Add(
      p,
      [self] {
        if (self) self->Cancel();
      },
      UIBackHandler::Layer::Blocking);
  kit.Blocker(p);
  UISprite* dim =
      kit.Picture(p, "Dim", "white", {kit.screenWidth() + 400, 1200}, {0, 0}, Color{0.02f, 0.03f, 0.08f, 0.6f}, 0);
  auto* fade = dim->gameObject().AddComponent<TweenAlpha>();
  fade->from = 0;
  // The same 0.6 as the alpha in the colour above, so the fade ends at the picture's own darkness.
  fade->to = 0.6f;
  fade->duration = 0.2f;
  fade->ignoreTimeScale = true;
  fade->PlayForward();

  // -540 + 280 - 30 = -290. The card is 620 high, so it rests from -600 to 20: 60 units, with the
  // lower round corners, lie below -540 and kCardHeight is what remains above it.
  const float restY = -540 + kCardHeight / 2 - 30;
  UISprite* card = kit.Rounded(p, "Card", {kCardWidth, kCardHeight + 60}, 44, {0, restY}, kWhite, 2);
  GameObject& c = card->gameObject();
  auto* slide = c.AddComponent<TweenPosition>();
  // Starts at -290 - 560 = -850, where the card's top edge is at -850 + 310 = -540, so it slides
  // in from just below the edge.
  slide->from = {0, restY - kCardHeight, 0};
  slide->to = {0, restY, 0};
  slide->duration = 0.25f;
  slide->method = UITweener::Method::EaseOut;
  slide->ignoreTimeScale = true;
  slide->PlayForward();

  // Offsets from the card's centre: top is 310 and left is -560, a margin of 60 inside the edge.
  // Rows are placed down from top, and -left serves as the right margin for the price.
  const float top = (kCardHeight + 60) / 2, left = -kCardWidth / 2 + 60;
  kit.Rounded(c, "Handle", {90, 10}, 5, {0, top - 26}, kLine, 3);
  // The centre is half the icon's 72 units right of `left`, which lines its edge up with the texts
  // below; the two lines beside it start 20 units after it.
  UISprite* icon = kit.Rounded(c, "Icon", {72, 72}, 16, {left + 36, top - 86}, Color{0.98f, 0.52f, 0.18f, 1}, 3, true);
  // Falls back to the arrow from LocalAdArt, registered in Of, when the game's sprites have no
  // "bow3".
  kit.Picture(icon->gameObject(), "Bow", rt.sprites().Has("bow3") ? "bow3" : LocalAdArt::kArrow, {60, 60}, {0, 0},
              kWhite, 4);
  kit.Text(c, "App", "Quorvel", 32, {left + 92, top - 70}, LocalAdArt::kInk, true, UIPivot::Left, 3);
  kit.Text(c, "Account", "player@quorvel.local", 26, {left + 92, top - 106}, LocalAdArt::kGrey, false, UIPivot::Left,
           3);
  kit.Picture(c, "HeaderLine", "white", {kCardWidth, 2}, {0, top - 150}, kLine, 3);

  kit.Text(c, "Title", request_.title, 42, {left, top - 210}, LocalAdArt::kInk, true, UIPivot::Left, 3);
  kit.Text(c, "Price", request_.price, 42, {-left, top - 210}, LocalAdArt::kInk, true, UIPivot::Right, 3);
  kit.Text(c, "Kind", "In-app purchase  \xC2\xB7  one-time payment", 26, {left, top - 258}, LocalAdArt::kGrey, false,
           UIPivot::Left, 3);
  kit.Rounded(c, "Payment", {kCardWidth - 120, 96}, 18, {0, top - 350}, Color{0.95f, 0.96f, 0.98f, 1}, 3);
  kit.Text(c, "Card", "\xE2\x96\xA0  Visa \xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7 4242", 30, {left + 30, top - 350},
           LocalAdArt::kInk, false, UIPivot::Left, 4);

  kit.RoundedButton(
      c, "Cancel", {420, 100}, 50, {-250, top - 480}, LocalAdArt::kBlue, "Cancel", 36, LocalAdArt::kBlue,
      [this] { Cancel(); }, 4, false, 3);
  // Centred at 310 - 480 = -170 and 100 high, the buttons end at -220 in the card, which is -510
  // at rest and so still above -540.
  kit.RoundedButton(
      c, "Buy", {420, 100}, 50, {250, top - 480}, LocalAdArt::kGreen, "Buy", 40, kWhite, [this] { Buy(); }, 4);
  rt.EndBatch();
}

}  // namespace game
