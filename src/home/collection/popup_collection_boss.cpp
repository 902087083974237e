/*
 * Builds the scrolling list of boss girls and fills it from the store. BuildPopupCollectionBoss
 * makes the lasting part: panel, scroll view, grid and close button. The frames are made each time
 * the popup is enabled, when Rebuild drops the old ones and adds one per boss girl, then the
 * placeholders, through AddFrame and BuildItemBoss. Unlocking after a video is handled here as
 * well, by a subscription made in Awake.
 */
#include "home/collection/popup_collection_boss.h"

#include <string>

#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "home/collection/boss_girl_collection.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/collection/boss_ui.h"
#include "home/collection/item_boss.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/level/meters/meter_prefabs.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {
namespace {

namespace GC = GameConstant;

// The panel ends above the advert banner.
constexpr Vec2 kPanelSize{1000.0f, 1590.0f};
// Leaves 200 of the panel's 1590 height free.
constexpr float kViewHeight = 1390.0f;
// The room's floor, where the boss girl's feet are and how far she may walk.
constexpr float kFloorY = -118.0f;
// BossUi takes its limits from this width: 380 to either side of the middle, less half of her own
// width.
constexpr float kFloorWidth = 760.0f;

// Makes one frame, hung from the top middle of its parent, so a negative y places it further down.
// Which girl it shows is set afterwards with SetBoss or SetEmpty; until then the label holds only
// a sample text.
ItemBoss& BuildItemBoss(Object& parent, Vec2 position) {
  const Vec2 size = PopupCollectionBoss::kFrameSize;
  Object& frame = ui::AddNode(parent, "item-boss", position, size);
  frame.Transform().anchorMin = frame.Transform().anchorMax = {0.5f, 1.0f};
  ui::AddPicture(frame, "room", "collection/frame", {}, size);
  Object& floor = ui::AddNode(frame, "floor", {0.0f, kFloorY}, {kFloorWidth, 20.0f});

  // Small enough that hats and halos stay inside the room.
  UpdateSkinGirl& skin = AddBossGirlFigure(frame, "boss-girl", {0.0f, size.y * 0.5f + kFloorY}, 0.88f);
  auto& figure = *skin.GetObject().GetComponent<SkeletonAnimation>();
  // She is measured against the floor and not against the whole room picture, which keeps her walk
  // within the floor's width.
  BossUi& wander = skin.GetObject().AddComponent<BossUi>(Ref<SkeletonAnimation>(&figure), Ref<Object>(floor));
  // Stays off until ItemBoss::Display finds her unlocked; a girl still in shadow must not walk.
  wander.SetEnabled(false);

  // Beside her, where the watch button stands once she is pending, never over her head.
  Text& unlock = ui::AddLabel(frame, "text-unlock-level", "Unlock at level 6", {250.0f, 100.0f}, {320.0f, 60.0f},
                              {.size = 38.0f, .outline = 6.0f, .shrinkToFit = true});
  Button& watch = ui::AddWideButton(frame, "btn-watch", "green", "UNLOCK", {300.0f, 100.0f}, {250.0f, 96.0f});
  ui::AddPicture(watch.GetObject(), "icon-ads", "icons/ads", {-92.0f, 4.0f}, {60.0f, 60.0f});
  // The icon, 60 wide and centred at -92, covers -122 to -62 of the button, so the caption moves
  // right to make room for it.
  if (Object* caption = watch.GetObject().Find("text")) caption->Transform().anchoredPosition.x = 30.0f;
  watch.GetObject().SetActive(false);

  return frame.AddComponent<ItemBoss>(ItemBossParts{.skeleton = Ref<SkeletonAnimation>(figure),
                                                    .skinGirl = Ref<UpdateSkinGirl>(skin),
                                                    .bossUI = Ref<BossUi>(wander),
                                                    .buttonWatch = Ref<Button>(watch),
                                                    .textUnlockLevel = Ref<Text>(unlock)});
}

}  // namespace

void PopupCollectionBoss::Awake() {
  // Kept for the popup's life, not only while it shows: a video may end after it closed.
  connections_ += MainController::onWatchCollectionBoss.Subscribe([](int32_t skin) { UnlockBossGirl(skin); });
  if (parts_.btnClose) connections_ += ui::OnTap(*parts_.btnClose, [this] { CloseOnClick(); });
}

void PopupCollectionBoss::OnDestroy() { connections_.Clear(); }

void PopupCollectionBoss::OnEnable() { Rebuild(); }

void PopupCollectionBoss::Rebuild() {
  // The old frames go first; otherwise each opening would add another full set on top of the last.
  for (const Ref<ItemBoss>& frame : frames_)
    if (frame) frame->GetObject().Destroy();
  frames_.clear();
  Object* content = parts_.rectContent.Get();
  // Only real boss girls add to the height. Placeholders do not, so whatever room they get in the
  // scrolled area must come from m_sizeBase.
  float height = m_sizeBase;
  for (int i = 0; i < GC::COLLECT_BOSS_COUNT; ++i) {
    const int32_t skin = GC::COLLECT_BOSS_GIRL[size_t(i)];
    // Positions count from 1 while the loop counts from 0: the first girl gets position 1 and
    // reads "Unlock at level 6". The state is set right after building, before the frame's Start
    // draws it.
    AddFrame(i).SetBoss(skin, i + 1, !MainModel::IsCollectionBossGirl(skin));
    height += kFramePitch;
  }
  // Placeholders carry on the numbering after the last boss girl, which puts them below her
  // without a gap.
  for (int i = 0; i < kPlaceholders; ++i) AddFrame(GC::COLLECT_BOSS_COUNT + i).SetEmpty();
  if (content) {
    content->Transform().sizeDelta.y = height;
    // Every opening starts at the top of the list.
    content->Transform().anchoredPosition.y = 0.0f;
  }
}

ItemBoss& PopupCollectionBoss::AddFrame(int index) {
  Object& grid = parts_.grid ? *parts_.grid : GetObject();
  // The half pitch centres a frame in its slot: index 0 sits 0.5 pitches below kContentTop, index
  // 2 sits 2.5 pitches below it.
  ItemBoss& frame = BuildItemBoss(grid, {0.0f, -(kContentTop + kFramePitch * (float(index) + 0.5f))});
  frames_.emplace_back(frame);
  return frame;
}

void PopupCollectionBoss::CloseOnClick() { MainController::ClosePopup(PopupType::CollectionBoss); }

void PopupCollectionBoss::RemapReferences(const CloneMap& map) {
  parts_.grid = map.Map(parts_.grid);
  parts_.rectContent = map.Map(parts_.rectContent);
  parts_.btnClose = map.Map(parts_.btnClose);
  // Frames already built are remapped too; a clone still holding the source's frames would destroy
  // them in its first Rebuild.
  for (Ref<ItemBoss>& frame : frames_) frame = map.Map(frame);
}

Object& BuildPopupCollectionBoss(Object& parent) {
  PopupFrame shell = BuildPopupFrame(parent, {.name = "PopupCollectionBoss", .title = "BOSS GIRLS",
                                              .panelSize = kPanelSize, .panelPosition = {0.0f, 15.0f}});
  Object& panel = *shell.content;
  Object& scrolled = ui::AddScrollView(panel, "scroll-view", {0.0f, -85.0f}, {kPanelSize.x - 60.0f, kViewHeight}).content;
  Object& grid = ui::AddNode(scrolled, "grid", {}, {});
  // The grid has no size of its own and hangs from the content's top middle, so the frames'
  // offsets count down from the top edge however tall Rebuild makes the content.
  grid.Transform().anchorMin = grid.Transform().anchorMax = {0.5f, 1.0f};

  shell.popup->AddComponent<PopupCollectionBoss>(PopupCollectionBossParts{
      .grid = Ref<Object>(grid), .rectContent = Ref<Object>(scrolled), .btnClose = Ref<Button>(*shell.close)});
  return *shell.popup;
}

}  // namespace kf
