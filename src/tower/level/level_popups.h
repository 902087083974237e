#pragma once
// The level scene's own popups as scene content, made by code and hidden, each with the
// "content" panel the PopupManager springs open: the bonus-level and challenge-level offers and
// the try-again panel, the weapon choice and the rating request.

namespace kf {

class Image;
class Object;

Object& BuildPopupLevelBonus(Object& parent);
Object& BuildPopupLevelChallenge(Object& parent);
/// `fading` is the level scene's overlay, faded before going home.
Object& BuildPopupTryAgain(Object& parent, Image& fading);
Object& BuildPopupChooseWeapon(Object& parent);
Object& BuildPopupRateUs(Object& parent);

}  // namespace kf
