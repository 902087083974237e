#pragma once
// The mode choice: the arena (from the level that unlocks it), the link mode and the merge mode,
// each a fade out and then the mode's scene, which gets the game screen's banner. Also opened
// from a level's win screen.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Object;
class SceneFader;

struct PopupSelectModeParts {
  Ref<Button> arena;
  Ref<Button> link;
  Ref<Button> merge;
  Ref<Button> close;
  Ref<SceneFader> fading;
};

class PopupSelectMode final : public Cloneable<PopupSelectMode> {
 public:
  PopupSelectMode() = default;
  explicit PopupSelectMode(PopupSelectModeParts parts) : parts_(std::move(parts)) {}

  void ArenaOnClick();
  void LinkOnClick();
  void MergeOnClick();
  void CloseOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  /// The arena is offered from the level that unlocks it.
  void OnEnable() override;

 private:
  void Leave(std::string_view scene, void (*open)());

  PopupSelectModeParts parts_;
  ConnectionSet taps_;
};

/// The popup under `parent`, hidden, with its component; register it as SelectMode.
Object& BuildPopupSelectMode(Object& parent);

}  // namespace kf
