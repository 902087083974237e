#pragma once
// The tap duel's screen parts in the level scene: the panel with the tug-of-war bar (the
// hero's blue share over the boss's red bar, the crossed-swords marker where they meet), the
// overlay that invites the first tap, and the full-screen tap catcher. All hidden until the
// hero opens a duel; the ActionTapBattle that plays them sits on the returned holder.

namespace kf {

class ActionTapBattle;
class Object;

ActionTapBattle& BuildTapBattlePanel(Object& parent);

}  // namespace kf
