#pragma once
// The win screen's offer of the free special skin: the hero shown in it, a button that plays a
// rewarded video for it (the reward unlocks the skin and wears it) and closes the offer at once,
// and a close button.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Object;

class PopupFreeSkinMeme final : public Cloneable<PopupFreeSkinMeme> {
 public:
  PopupFreeSkinMeme() = default;
  PopupFreeSkinMeme(Button& get, Button& close) : get_(get), close_(close) {}

  void GetOnClick();
  void CloseOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  Ref<Button> get_;
  Ref<Button> close_;
  ConnectionSet taps_;
};

/// The offer under `parent`, hidden; register it as FreeSkinMeme.
Object& BuildPopupFreeSkinMeme(Object& parent);

}  // namespace kf
