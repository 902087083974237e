#pragma once
// The first-run advert consent popup of the boot screen in the game's look: the question, what
// the answer changes, and the agree and disagree buttons (PopupGDPR holds the rules).

namespace kf {

class Object;
class PopupGDPR;

PopupGDPR& BuildPopupGDPR(Object& parent);

}  // namespace kf
