#pragma once
// The card album of the level scene: a card for each of the nine boss girls, three a row. An
// unlocked boss girl shows in colour; a locked one is a black figure under a lock, titled
// "Unlock level N" while the player has not reached her level. Opened from the win screen's
// boss-girl meter, and once in a player's life after the first free boss-girl offer.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Object;
class SkeletonAnimation;
class Text;
class UpdateSkinGirl;

struct ItemCardParts {
  Ref<Text> textTitle;
  Ref<UpdateSkinGirl> skinGirl;
  Ref<SkeletonAnimation> skeleton;
  Ref<Object> unlockObject;  ///< the lock mark
};

class ItemCard final : public Cloneable<ItemCard> {
 public:
  ItemCard() = default;
  explicit ItemCard(ItemCardParts parts) : parts_(std::move(parts)) {}

  /// The boss girl `skin` at collection `position` (from 1); shown at once.
  void Show(int32_t skin, int position);
  int32_t Skin() const { return m_skin; }

  void RemapReferences(const CloneMap& map) override;

 private:
  ItemCardParts parts_;
  int32_t m_skin = -1;
};

class PopupMyCards final : public Cloneable<PopupMyCards> {
 public:
  PopupMyCards() = default;
  PopupMyCards(Ref<Object> content, Ref<Button> close) : m_content(std::move(content)), btnClose_(std::move(close)) {}

  void CloseOnClick();
  const std::vector<Ref<ItemCard>>& Cards() const { return m_itemCards; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Rebuild();

  Ref<Object> m_content;
  Ref<Button> btnClose_;
  std::vector<Ref<ItemCard>> m_itemCards;
  bool shown_ = false;
  ConnectionSet connections_;
};

/// The popup, hidden, with its "content" panel, for the level scene's PopupManager (MyCards).
Object& BuildPopupMyCards(Object& parent);

}  // namespace kf
