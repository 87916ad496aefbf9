#pragma once
// Today's try over the menu (menus/TodayTryUI): the lent outfit and bow, the free and video
// buttons, the tries left, the day's chest and the close button; the back key closes it.
namespace engine {
class GameObject;
}

namespace game {

// Built under `overlays`, hidden; returns the overlay's object.
engine::GameObject* BuildTodayTryOverlay(engine::GameObject& overlays);

}  // namespace game
