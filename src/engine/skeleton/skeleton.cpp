/*
 * Keeps one figure's changeable pose beside the shared data it was made from, and derives world
 * transforms from local ones on demand. Bones and slots sit at the same indices as in the data,
 * and parent links, aims and skin lookups rely on that. World transforms are stale after a local
 * change until UpdateWorldTransform runs again. Attachments are looked up at the moment of asking,
 * so a skin change needs no other update here.
 */
#include "engine/skeleton/skeleton.h"

#include <cmath>
#include <numbers>

namespace kf {

// Bones and slots keep raw pointers into the data, which data_ holds alive. A copied skeleton
// shares that data, so its pointers stay good too.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->Bones().size());
  for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->Bones()[i];
  slots_.resize(data_->Slots().size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->Slots()[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  for (Bone& bone : bones_)
    if (bone.Name() == name) return &bone;
  data_->ReportUnknown("bone", name);
  return nullptr;
}

SkeletonSlot* Skeleton::FindSlot(std::string_view name) {
  for (SkeletonSlot& slot : slots_)
    if (slot.Name() == name) return &slot;
  data_->ReportUnknown("slot", name);
  return nullptr;
}

SkeletonSlot* Skeleton::FindSlotContaining(std::string_view part) {
  for (SkeletonSlot& slot : slots_)
    if (slot.Name().find(part) != std::string::npos) return &slot;
  data_->ReportUnknown("slot containing", part);
  return nullptr;
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& bone : bones_) {
    bone.position = bone.data->position;
    bone.rotation = bone.data->rotation;
    bone.scale = bone.data->scale;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  drawOrder_.resize(slots_.size());
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data->color;
    slots_[i].attachment = slots_[i].data->attachment;
    drawOrder_[i] = int(i);
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  const Skin* skin = data_->FindSkin(name);
  if (!skin) {
    data_->ReportUnknown("skin", name);
    return false;
  }
  // The skin is copied, so attachment pointers found through the worn skin lead into skin_ and end
  // at the next skin change.
  skin_ = *skin;
  return true;
}

void Skeleton::SetSkin(Skin skin) { skin_ = std::move(skin); }

bool Skeleton::SetCombinedSkin(std::string name, const std::vector<std::string>& parts) {
  Skin combined(std::move(name));
  bool allFound = true;
  for (const std::string& part : parts) {
    if (const Skin* skin = data_->FindSkin(part)) {
      combined.AddSkin(*skin);
    } else {
      data_->ReportUnknown("skin", part);
      allFound = false;
    }
  }
  skin_ = std::move(combined);
  return allFound;
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (skin_)
    if (const Attachment* attachment = skin_->Find(slot, name)) return attachment;
  if (const Skin* fallback = data_->DefaultSkin()) return fallback->Find(slot, name);
  return nullptr;
}

// The index is worked out from the slot's address, so the slot must be an element of this
// skeleton's slots_, not a copy of one.
const Attachment* Skeleton::AttachmentOf(const SkeletonSlot& slot) const {
  return FindAttachment(int(&slot - slots_.data()), slot.attachment);
}

void Skeleton::UpdateBone(size_t index) {
  Bone& bone = bones_[index];
  const Affine local = Affine::Compose(bone.position, bone.rotation, bone.scale);
  // Only root bones take the figure scale directly. The others inherit it through their parent,
  // whose world transform must already be current.
  bone.world = bone.Parent() < 0 ? Affine::Compose({}, 0.0f, scale) * local : bones_[size_t(bone.Parent())].world * local;
}

void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < bones_.size(); ++i) UpdateBone(i);
  for (const AimData& aim : data_->Aims()) {
    Bone& bone = bones_[size_t(aim.bone)];
    const Vec2 to = bones_[size_t(aim.target)].WorldPosition() - bone.WorldPosition();
    // A target on top of the bone gives no direction to turn to, so the bone keeps its pose.
    if (to.Length() < 1e-4f) continue;
    // Turn the bone by the angle between where its x axis points and where the target lies.
    const float wanted = std::atan2(to.y, to.x) * 180.0f / std::numbers::pi_v<float>;
    float turn = wanted - bone.WorldRotation();
    if (std::signbit(bone.world.a * bone.world.d - bone.world.b * bone.world.c)) turn = -turn;
    bone.rotation += turn;
    UpdateBone(size_t(aim.bone));
    // Bones are listed parents first, so the aimed bone's descendants all come after it.
    for (size_t i = size_t(aim.bone) + 1; i < bones_.size(); ++i) UpdateBone(i);
    // The aim stays in the world transforms only. With the turn left in, the next update would
    // start from the aimed pose instead of the one that was set.
    bone.rotation -= turn;
  }
}

// For a root bone only the figure scale is undone: at scale (2, 2) the world point (10, 4) becomes
// (5, 2).
Vec2 Skeleton::WorldToLocal(const Bone& bone, Vec2 world) const {
  const Affine parent = bone.Parent() < 0 ? Affine::Compose({}, 0.0f, scale) : bones_[size_t(bone.Parent())].world;
  return parent.Inverse().Apply(world);
}

}  // namespace kf
