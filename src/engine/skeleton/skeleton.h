#pragma once
// One figure's pose: its bones with local transforms (set by animations or by game code every
// frame) and world transforms, its slots with colour and shown attachment, its draw order and
// the skin it wears. Attachments are looked up by name in the worn skin, then in the figure's
// "default" skin, so changing the skin changes every part at once.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_data.h"

namespace kf {

struct Bone {
  const BoneData* data = nullptr;
  // Local transform, relative to the parent bone.
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
  /// Bone space to figure space; valid after Skeleton::UpdateWorldTransform.
  Affine world;

  const std::string& Name() const { return data->name; }
  int Parent() const { return data->parent; }
  Vec2 WorldPosition() const { return {world.tx, world.ty}; }
  float WorldRotation() const { return world.RotationDegrees(); }
};

struct SkeletonSlot {
  const SlotData* data = nullptr;
  Color color = Color::White();
  std::string attachment;  ///< Empty when nothing is shown.

  const std::string& Name() const { return data->name; }
  int BoneIndex() const { return data->bone; }
};

class Skeleton {
 public:
  /// `data` must not be null.
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<SkeletonSlot>& Slots() { return slots_; }
  const std::vector<SkeletonSlot>& Slots() const { return slots_; }
  /// Slot indices, first drawn first.
  const std::vector<int>& DrawOrder() const { return drawOrder_; }

  /// Null, logged once per name, when the figure has no such bone or slot.
  Bone* FindBone(std::string_view name);
  SkeletonSlot* FindSlot(std::string_view name);
  /// The first slot in slot order whose name contains `part` ("ten" finds the arrow slot).
  SkeletonSlot* FindSlotContaining(std::string_view part);

  void SetToSetupPose();
  void SetBonesToSetupPose();
  /// Slot colours, attachments and the draw order back to the set-up pose.
  void SetSlotsToSetupPose();

  /// Wears the figure's skin of that name; an unknown name is logged and the skin is kept.
  bool SetSkin(std::string_view name);
  /// Wears a skin built by the caller (a combination of the figure's skins).
  void SetSkin(Skin skin);
  /// The worn skin, or null before any.
  const Skin* GetSkin() const { return skin_ ? &*skin_ : nullptr; }
  /// Builds a skin named `name` holding each named skin in turn (later ones win where they
  /// overlap) and wears it. Unknown parts are logged and left out; false if any was unknown.
  bool SetCombinedSkin(std::string name, const std::vector<std::string>& parts);

  /// The attachment the slot shows through the worn skin or the default skin, or null.
  const Attachment* AttachmentOf(const SkeletonSlot& slot) const;
  const Attachment* FindAttachment(int slot, std::string_view name) const;

  /// Recomputes every bone's world transform from the local ones, then applies aim constraints.
  void UpdateWorldTransform();
  /// Local position that puts `bone` at `world` (figure space); the bone's parent must be current.
  Vec2 WorldToLocal(const Bone& bone, Vec2 world) const;

  /// Tints every slot.
  Color color = Color::White();
  /// Figure scale around its origin; a negative x mirrors the figure.
  Vec2 scale{1.0f, 1.0f};

 private:
  void UpdateBone(size_t index);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<SkeletonSlot> slots_;
  std::vector<int> drawOrder_;
  std::optional<Skin> skin_;
};

}  // namespace kf
