/*
 * Builds a row of items for the levels between two bonus levels and animates the player's progress
 * along it. Show and NextProcess follow the same path: work out the stretch, set the completed
 * count and the two backgrounds, rebuild the items, then restart the animation. The item at index
 * i stands for level firstLevel_ + i, and value_ is both the number of completed levels and the
 * index of the next one.
 */
#include "tower/level/meters/level_milestone.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "ui/widget_animation.h"

namespace kf {

namespace {

namespace GC = GameConstant;

// Wraps round: with five backgrounds, 3 leads to 4 and 4 back to 0.
int32_t NextBackground(int32_t index) { return index >= GC::MAX_BACKGROUND_INGAME - 1 ? 0 : index + 1; }

void Shows(Image* image, const std::string& picture) {
  if (!image) return;
  image->SetPicture(picture);
  image->SetNativeSize();
}

}  // namespace

// Levels past the last one repeat the earlier types: COUNT_TOTAL_LEVEL + 3 has the type of level
// 3.
std::string LevelMilestone::TypeOf(int32_t level) const { return MainModel::GetLevelType(level % GC::COUNT_TOTAL_LEVEL); }

void LevelMilestone::ComputeStretch() {
  const int32_t passed = MainModel::GetLevelBonusPassed();
  firstLevel_ = passed >= 0 ? passed + 1 : 1;
  // Both ends count: after bonus level 10 with the next at 20, the stretch starts at 11 and has 20
  // - 11 + 1 = 10 items. A next level of -1 makes the result negative, which selects the fixed
  // count.
  const int32_t items = MainModel::GetLevelBonusNext() - firstLevel_ + 1;
  nItems_ = items < 0 ? kItemsWithoutBonusAhead : items;
}

void LevelMilestone::ShowBackgrounds() {
  const auto& pictures = pictures_.backgrounds;
  if (parts_.imgBg1) parts_.imgBg1->SetPicture(pictures[size_t(_backgroundIndex1)]);
  if (parts_.imgBg2) parts_.imgBg2->SetPicture(pictures[size_t(_backgroundIndex2)]);
}

void LevelMilestone::Show(int32_t level) {
  _isNextProcess = false;
  ComputeStretch();
  // Winning level 13 in a stretch that starts at 11 gives 3 completed items; a level before the
  // stretch gives 0.
  value_ = std::max(0, level - firstLevel_ + 1);
  _backgroundIndex1 = std::clamp(MainModel::backgroundIndex, 0, GC::MAX_BACKGROUND_INGAME - 1);
  _backgroundIndex2 = NextBackground(_backgroundIndex1);
  ShowBackgrounds();
  if (firstLevel_ > 1) GetObject().Transform().SetSize(kLaterStretchSize);
  ClearItems();
  BuildItems();
  // An earlier run would wake from its wait and index the rebuilt list, so it is stopped before a
  // new one starts.
  StopAllSequences();
  if (IsActiveAndEnabled()) StartSequence(IAnimate());
}

void LevelMilestone::NextProcess() {
  _isNextProcess = true;
  value_ = 0;
  // Reads MainModel again, so the stretch moves on only if the bonus levels there have changed
  // since Show.
  ComputeStretch();
  _backgroundIndex1 = _backgroundIndex2;
  _backgroundIndex2 = NextBackground(_backgroundIndex1);
  ShowBackgrounds();
  ClearItems();
  BuildItems();
  StopAllSequences();
  if (IsActiveAndEnabled()) StartSequence(IAnimate());
  PlayWidgetAnimation(&GetObject(), "level-milestones-in");
}

void LevelMilestone::ClearItems() {
  for (const Ref<Object>& item : _milestones) {
    if (!item) continue;
    item->SetActive(false);  // out of the layout at once; freed at the end of the frame
    item->Destroy();
  }
  _milestones.clear();
  _iconstates.clear();
}

void LevelMilestone::BuildItems() {
  if (!parts_.objectItem || !parts_.layout) return;
  for (int32_t i = 0; i < nItems_; ++i) {
    Object& item = GetWorld().Instantiate(*parts_.objectItem, *parts_.layout);
    item.SetName("item-" + std::to_string(i));
    item.SetActive(true);
    Image* mark = item.GetComponent<Image>();
    Object* iconObject = item.Find("icon-state");
    Image* icon = iconObject ? iconObject->GetComponent<Image>() : nullptr;
    const auto showIcon = [&](const std::string& picture, Vec2 scale) {
      Shows(icon, picture);
      if (!iconObject) return;
      iconObject->Transform().localScale = scale;
      iconObject->SetActive(true);
    };

    const std::string type = TypeOf(i + firstLevel_);
    const bool normal = type == GC::LEVEL_TYPE_NORMAL;
    if (type == GC::LEVEL_TYPE_HARD) showIcon(pictures_.hardLevel, {1.0f, 1.0f});
    if (type == GC::LEVEL_TYPE_SUPERHARD) showIcon(pictures_.hardLevel, {1.8f, 1.6f});
    if (type == GC::LEVEL_TYPE_BONUS) showIcon(pictures_.bonusLevel, {1.1f, 0.8f});
    if (type == GC::LEVEL_TYPE_BOSS) showIcon(pictures_.bossLevel, {1.0f, 0.8f});
    const bool marked = type == GC::LEVEL_TYPE_HARD || type == GC::LEVEL_TYPE_SUPERHARD || type == GC::LEVEL_TYPE_BONUS ||
                        type == GC::LEVEL_TYPE_BOSS;
    // Set first for each special level, then replaced below if the level is completed.
    if (marked) Shows(mark, pictures_.itemHighOff);

    if (i < value_) {
      Shows(mark, normal ? pictures_.itemLowOn : pictures_.itemHighOn);
      // The tick goes on the same icon node, so it replaces the level-type icon.
      if (!normal) {
        // The tick sits on its mark, inside it: above it, at the size of the level-type icons,
        // it ran over its neighbours.
        showIcon(pictures_.done, {kDoneScale, kDoneScale});
        if (iconObject) iconObject->Transform().anchoredPosition = {};
      }
    }
    _milestones.emplace_back(item);
    // Added even when null, so both lists keep the same index per item.
    _iconstates.emplace_back(icon);
  }
}

Sequence LevelMilestone::IAnimate() {
  if (!_isNextProcess) PlayWidgetAnimation(&GetObject(), "level-milestones-scale-up");
  co_await Wait(1.0f);
  const int32_t completed = std::min(value_, nItems_);
  for (int32_t i = 0; i < completed; ++i) {
    PlayWidgetAnimation(_milestones[size_t(i)].Get(), "on");
    co_await Wait(kMarkInterval);
  }
  // With the whole stretch completed there is no next item to highlight, and value_ would index
  // past the list.
  if (value_ >= nItems_) {
    PlayWidgetAnimation(&GetObject(), "default");
    co_return;
  }
  Object* current = _milestones[size_t(value_)].Get();
  PlayWidgetAnimation(current, "on");
  co_await Wait(kMarkInterval);
  if (!current) co_return;
  // A normal level has a small mark, so its yellow highlight is the small one too.
  const bool normal = TypeOf(firstLevel_ + value_) == GC::LEVEL_TYPE_NORMAL;
  Shows(current->GetComponent<Image>(), normal ? pictures_.yellowLow : pictures_.yellowHigh);
  PlayWidgetAnimation(current, "item-milestone-blind");
  if (Object* star = parts_.effectStar.Get()) {
    star->Transform().SetWorldPosition(current->Transform().WorldPosition());
    // Last among its siblings, so the star is drawn over the meter's other children.
    star->SetAsLastSibling();
    star->SetActive(true);
  }
  if (!_isNextProcess) PlayWidgetAnimation(&GetObject(), "level-milestones-scale-down");
}

void LevelMilestone::RemapReferences(const CloneMap& map) {
  parts_.objectItem = map.Map(parts_.objectItem);
  parts_.layout = map.Map(parts_.layout);
  parts_.imgBg1 = map.Map(parts_.imgBg1);
  parts_.imgBg2 = map.Map(parts_.imgBg2);
  parts_.effectStar = map.Map(parts_.effectStar);
  for (Ref<Object>& item : _milestones) item = map.Map(item);
  for (Ref<Image>& icon : _iconstates) icon = map.Map(icon);
}

}  // namespace kf
