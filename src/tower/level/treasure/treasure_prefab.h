#pragma once
// The treasure popup as scene content, made by code: a hidden popup tagged "Treasure" with a
// "content" panel holding the best prize, nine chests in three rows, the key meter, the money
// box, and the back and free-keys buttons. The level scene registers it with its PopupManager as
// PopupType::Treasure and passes the win screen it returns to.

namespace kf {

class Object;
class PopupTreasure;

PopupTreasure& BuildPopupTreasure(Object& parent, Object& winScreen);

}  // namespace kf
