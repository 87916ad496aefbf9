#pragma once
// The menu scene's offers: the deal of the day overlay (TodayDealUI) and the wiring of the main
// menu's offer column to it and to the shop layer's four pack panels.
//
// Object paths (for scripts): MenuUI/Overlays/TodayDeal/Window/{Close,Price}, .../Window/Buy/Button,
// .../Window/Done, .../Window/Countdown, .../Window/OutfitSlot, .../Window/BowSlot; the offer
// column's buttons StarterPackButton, FirstTimePackButton, XmasPackButton, EternalWarPackButton,
// TodayDealButton.
namespace engine {
class GameObject;
}

namespace game {

class OutMenuUI;
class TodayDealUI;

// The deal of the day overlay alone, hidden, under `overlays`.
TodayDealUI* BuildTodayDeal(engine::GameObject& overlays);
// Builds the overlay under `overlays` (hidden) and binds the menu's offers to it and to the
// shop layer's pack panels; shows the offer column.
TodayDealUI* BuildMenuOffers(engine::GameObject& overlays, engine::GameObject& mainMenu, OutMenuUI& menu);

}  // namespace game
