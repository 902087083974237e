#pragma once
// The level scene's offer when the win screen's boss-girl meter fills: the new boss girl, a
// button that unlocks her for a rewarded video and, after three seconds, "No thanks", which
// leaves her pending (the collection keeps a watch button for her). Either way, the very first
// time this happens in a player's life the card album opens once this popup has closed.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Button;
class Object;
class UpdateSkinGirl;

struct PopupFreeBossGirlParts {
  Ref<UpdateSkinGirl> skinGirl;
  Ref<Button> btnGet;
  Ref<Button> noThanks;
};

class PopupFreeBossGirl final : public Cloneable<PopupFreeBossGirl> {
 public:
  static constexpr float kNoThanksDelaySeconds = 3.0f;

  PopupFreeBossGirl() = default;
  explicit PopupFreeBossGirl(PopupFreeBossGirlParts parts) : parts_(std::move(parts)) {}

  void GetOnClick();
  void NoThanksOnClick();
  int32_t Skin() const { return m_skin; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Sequence IShowNoThanks();
  void Leave();

  PopupFreeBossGirlParts parts_;
  int32_t m_skin = -1;
  bool shown_ = false;
  ConnectionSet connections_;
};

/// The popup, hidden, with its "content" panel, for the level scene's PopupManager (FreeBossGirl).
Object& BuildPopupFreeBossGirl(Object& parent);

}  // namespace kf
