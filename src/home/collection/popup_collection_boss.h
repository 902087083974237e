#pragma once
// The boss-girl collection of the home screen: a scrolling column of frames, one for each of
// the nine boss girls in collection order and two black placeholders after them, rebuilt each
// time the popup opens. Unlocking a boss girl by video (from a pending frame's watch button)
// moves her from the pending list to the unlocked one; her frame refreshes at once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"

namespace kf {

class Button;
class ItemBoss;
class Object;

struct PopupCollectionBossParts {
  Ref<Object> grid;         ///< parent of the frames, in the scrolled content
  Ref<Object> rectContent;  ///< the scrolled content
  Ref<Button> btnClose;
};

class PopupCollectionBoss final : public Cloneable<PopupCollectionBoss> {
 public:
  static constexpr int kPlaceholders = 2;
  static constexpr Vec2 kFrameSize{900.0f, 330.0f};
  static constexpr float kFramePitch = 350.0f;
  static constexpr float kContentTop = 20.0f;

  PopupCollectionBoss() = default;
  explicit PopupCollectionBoss(PopupCollectionBossParts parts) : parts_(std::move(parts)) {}

  void CloseOnClick();
  /// The frames as built, in order (placeholders last).
  const std::vector<Ref<ItemBoss>>& Frames() const { return frames_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Rebuild();
  ItemBoss& AddFrame(int index);

  PopupCollectionBossParts parts_;
  /// Content height with no boss girl's frame: room for the placeholders below the nine.
  float m_sizeBase = kContentTop + kPlaceholders * kFramePitch;
  std::vector<Ref<ItemBoss>> frames_;
  ConnectionSet connections_;
};

/// The popup, hidden, with its "content" panel, for the scene's PopupManager (CollectionBoss).
Object& BuildPopupCollectionBoss(Object& parent);

}  // namespace kf
