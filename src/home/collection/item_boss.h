#pragma once
// One frame of the boss-girl collection. A boss girl still ahead stands frozen in shadow under
// "Unlock at level N"; a pending one (filled on the win screen, not yet unlocked) stands in
// shadow with a watch button that unlocks her for a rewarded video; an unlocked one is in colour
// and lives in her frame (BossUi). A placeholder frame holds a black, frozen figure and nothing
// else. The frame refreshes itself when the collection hub says its boss girl changed.

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/render/draw_list.h"

namespace kf {

class BossUi;
class Button;
class SkeletonAnimation;
class Text;
class UpdateSkinGirl;

struct ItemBossParts {
  Ref<SkeletonAnimation> skeleton;
  Ref<UpdateSkinGirl> skinGirl;
  Ref<BossUi> bossUI;
  Ref<Button> buttonWatch;
  Ref<Text> textUnlockLevel;
  Color colorEnable = Color::White();
  Color colorDisable = Color::Hex(0x2b2145, 0.9f);
};

class ItemBoss final : public Cloneable<ItemBoss> {
 public:
  static constexpr std::string_view FORMAT_UNLOCK_LEVEL = "Unlock at level {0}";

  ItemBoss() = default;
  explicit ItemBoss(ItemBossParts parts) : parts_(std::move(parts)) {}

  /// The boss girl `skin` at collection `position` (from 1); set before the frame starts.
  void SetBoss(int32_t skin, int position, bool unlocked);
  /// A placeholder frame.
  void SetEmpty();

  void WatchOnClick();
  int32_t Skin() const { return m_skin; }
  bool Empty() const { return m_empty; }
  bool Unlocked() const { return m_unlock; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Display();
  void OnUpdateCollectionBoss(int32_t skin);

  ItemBossParts parts_;
  bool m_empty = false;
  int32_t m_skin = -1;
  int m_position = 0;
  bool m_unlock = false;
  ConnectionSet connections_;
};

}  // namespace kf
