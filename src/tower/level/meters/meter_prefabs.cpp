/*
 * Assembles the meters in code: the Build functions create the node tree, give it pictures, and
 * motions where needed, and add the meter's component with references to the nodes it will drive.
 * Node names and motion names matter, since the components look some of them up by string, such as
 * "icon-state" or "on". Parts that appear later are created and then hidden, to be activated when
 * their moment comes. The free-skin and piggy-bank builders also make a popup under popupParent
 * and return it beside the component.
 */
#include "tower/level/meters/meter_prefabs.h"

#include <string>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tower/level/meters/castle_milestone.h"
#include "tower/level/meters/free_skin_progress.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/level_milestone.h"
#include "tower/level/meters/piggy_bank_progress.h"
#include "tower/level/meters/process_unlock_boss_girl.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "ui/widget_animation.h"
#include "ui/widgets.h"

namespace kf {

namespace {

namespace GC = GameConstant;
using namespace ui;

// Makes a background and a fill at the same position and returns the fill, empty, for a meter to
// drive with SetFillAmount. The fill is 16 units smaller each way, so a 220 by 30 bar gets a 204
// by 14 fill inside its border.
Image& Bar(Object& parent, std::string name, Vec2 position, Vec2 size, std::string fill) {
  // The name is read here before the front node takes it by move below; swapping the two would
  // lose it.
  Object& back = AddNode(parent, name + "-bg", position, size);
  SetPicture(back, "ui/bar-bg").SetPreserveAspect(false);
  Object& front = AddNode(parent, std::move(name), position, size - Vec2{16.0f, 16.0f});
  Image& image = SetPicture(front, std::move(fill));
  image.SetPreserveAspect(false);
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillAmount(0.0f);
  return image;
}

// Returns its argument so that a node can be created and hidden in one expression.
Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

}  // namespace

KeyCount& BuildKeyCountMeter(Object& parent, Vec2 position) {
  Object& meter = AddNode(parent, "key-count", position, {300.0f, 90.0f});
  meter.SetTag(std::string(GC::TAG_KEY_COUNT));
  // The row is a node of its own, so KeyCount::Hide switches off the row while the meter object,
  // with its tag and component, stays active.
  Object& row = AddNode(meter, "layout", {}, {300.0f, 90.0f});
  row.AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{10.0f, {}, Alignment::Center, false});
  row.AddComponent<WidgetAnimation>().Set("show", motion::Punch(0.25f));
  // All start off; KeyCount::Start sets them from the saved count.
  for (int i = 0; i < GC::MAX_KEY_COUNT; ++i) SetPicture(AddNode(row, "key-" + std::to_string(i), {}, {80.0f, 80.0f}), "ui/meter-key-off");
  KeyCount& keys = meter.AddComponent<KeyCount>("ui/meter-key-on", "ui/meter-key-off");
  keys.SetLayout(row);
  return keys;
}

CastleMilestone& BuildCastleMilestone(Object& parent, Vec2 position) {
  Object& meter = AddNode(parent, "castle-milestone", position, {520.0f, 80.0f});
  meter.AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{12.0f, {}, Alignment::Center, false});
  // Doubles as the first mark and the template: CastleMilestone::Init puts its copies into this
  // same meter, so the layout group lines them up, and each copy brings its own "on" motion.
  Object& mark = AddNode(meter, "milestone", {}, {64.0f, 64.0f});
  SetPicture(mark, "ui/milestone-off");
  mark.AddComponent<WidgetAnimation>().Set("on", motion::Punch(0.3f));
  return meter.AddComponent<CastleMilestone>(mark, "ui/milestone-on");
}

LevelMilestone& BuildLevelMilestone(Object& parent, Vec2 position) {
  Object& meter = AddNode(parent, "level-milestone", position, {900.0f, 259.0f});
  meter.AddComponent<WidgetAnimation>(std::map<std::string, WidgetAnimation::Motion, std::less<>>{
      {"level-milestones-scale-up", motion::ScaleTo(1.1f)},
      {"level-milestones-scale-down", motion::ScaleTo(1.0f)},
      {"level-milestones-in", motion::PopIn()},
      {"default", motion::ScaleTo(1.0f)},
  });
  Image& bg1 = SetPicture(AddNode(meter, "bg-1", {-360.0f, 40.0f}, {150.0f, 150.0f}), "bgs/bg-0");
  Image& bg2 = SetPicture(AddNode(meter, "bg-2", {360.0f, 40.0f}, {150.0f, 150.0f}), "bgs/bg-1");
  Object& layout = AddNode(meter, "layout", {0.0f, -70.0f}, {860.0f, 90.0f});
  layout.AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{4.0f, {}, Alignment::Center, false});

  // A template outside the layout node, so it takes no place in the row. BuildItems copies it into
  // the layout and activates the copy.
  Object& item = Hidden(AddNode(meter, "item", {}, {60.0f, 60.0f}));
  SetPicture(item, "ui/stage-small-off");
  item.AddComponent<WidgetAnimation>(std::map<std::string, WidgetAnimation::Motion, std::less<>>{
      {"on", motion::Punch(0.3f)}, {"item-milestone-blind", motion::Blink()}});
  // BuildItems finds this child by name, so renaming it would leave the items without icons or
  // ticks.
  SetPicture(Hidden(AddNode(item, "icon-state", {0.0f, 50.0f}, {60.0f, 60.0f})), "icons/level-hard");

  Object& star = Hidden(AddNode(meter, "effect-star", {}, {120.0f, 120.0f}));
  SetPicture(star, "ui/star");

  LevelMilestoneParts parts{Ref<Object>(item), Ref<Object>(layout), Ref<Image>(bg1), Ref<Image>(bg2), Ref<Object>(star)};
  return meter.AddComponent<LevelMilestone>(std::move(parts));
}

FreeSkinMeter BuildFreeSkinProgress(Object& parent, Vec2 position, Object& popupParent) {
  Object& meter = AddNode(parent, "free-skin-progress", position, {600.0f, 120.0f});
  SetPicture(AddNode(meter, "icon", {-260.0f, 0.0f}, {100.0f, 100.0f}), "icons/skin");
  Image& fill = Bar(meter, "progress", {60.0f, 0.0f}, {460.0f, 60.0f}, "ui/bar-fill-blue");

  Object& popup = AddPopup(popupParent, "popup-free-skin", {860.0f, 1100.0f});
  Object& content = *popup.Find("content");
  AddLabel(content, "title", "A new hero!", {0.0f, 440.0f}, {760.0f, 110.0f}, 80.0f);
  Object& effect = Hidden(AddNode(content, "effect-get-free-skin", {0.0f, 60.0f}, {620.0f, 620.0f}));
  SetPicture(effect, "ui/rays");
  SkeletonGraphic& preview = AddFigure(content, "skin", "hero", "idle", {0.0f, -160.0f}, {300.0f, 460.0f});
  Button& get = AddLabelledButton(content, "button-get", "ui/button-green", "Get", {0.0f, -400.0f}, {420.0f, 150.0f});
  SetPicture(AddNode(get.GetObject(), "icon", {-150.0f, 0.0f}, {70.0f, 70.0f}), "icons/ads");
  Button& close = AddLabelledButton(content, "button-close", "ui/close-x", "", {370.0f, 490.0f}, {110.0f, 110.0f});
  // FreeSkinProgress::IShowClose shows it kCloseDelaySeconds, 2 seconds, after the popup opens.
  Hidden(close.GetObject());

  FreeSkinParts parts{Ref<Image>(fill), Ref<SkeletonAnimation>(preview), Ref<Object>(effect), Ref<Button>(get), Ref<Button>(close)};
  FreeSkinProgress& progress = meter.AddComponent<FreeSkinProgress>(std::move(parts));
  return {progress, popup};
}

PiggyBankMeter BuildPiggyBank(Object& parent, Vec2 position, Object& popupParent, bool inHome, PiggyBankTargets targets) {
  Object& bank = AddNode(parent, "piggy-bank", position, {240.0f, 260.0f});
  // When not inHome, the whole bank shrinks with its children: 240 by 260 becomes 144 by 156.
  if (!inHome) bank.Transform().localScale = {0.6f, 0.6f};
  PiggyBankParts parts;
  parts.inHome = inHome;
  SkeletonGraphic& pig = AddFigure(bank, "pig", "piggy-bank", std::string(GC::ANIM_PIGGY_BANK_IDLE), {0.0f, 20.0f}, {220.0f, 180.0f});
  // The figure itself carries the button, so it has to receive touches.
  pig.SetRaycastTarget(true);
  parts.pig = Ref<SkeletonAnimation>(pig);
  parts.pigButton = Ref<Button>(pig.GetObject().AddComponent<Button>());
  Object& frame = Hidden(AddNode(bank, "frame", {0.0f, -100.0f}, {220.0f, 70.0f}));
  SetPicture(frame, "ui/frame-money").SetPreserveAspect(false);
  parts.textFrame = Ref<Object>(frame);
  parts.textGoldAccumulated = Ref<Text>(AddLabel(frame, "text", "0", {}, {200.0f, 60.0f}, 40.0f));
  parts.progress = Ref<Image>(Bar(bank, "progress", {0.0f, -140.0f}, {220.0f, 30.0f}, "ui/bar-fill-gold"));
  Object& badge = Hidden(AddNode(bank, "noti", {90.0f, 110.0f}, {50.0f, 50.0f}));
  SetPicture(badge, "ui/notify-dot");
  parts.iconNoti = Ref<Object>(badge);
  Object& coin = Hidden(AddNode(bank, "coin", {0.0f, 260.0f}, {60.0f, 60.0f}));
  SetPicture(coin, "items/coin");
  parts.objectGoldAccumulated = Ref<Object>(coin);
  // Has no picture and no size: it only marks a place, 200 units below where the coin is put.
  parts.objectGoldAccumulatedEndPosition = Ref<Object>(AddNode(bank, "coin-end", {0.0f, 60.0f}, {}));
  Object& burst = Hidden(AddNode(bank, "effect-open", {}, {360.0f, 360.0f}));
  SetPicture(burst, "ui/rays");
  parts.effectOpenPig = Ref<Object>(burst);
  Object& payoutCoin = Hidden(AddNode(bank, "payout-coin", {}, {60.0f, 60.0f}));
  SetPicture(payoutCoin, "items/coin");
  parts.objectGold = Ref<Object>(payoutCoin);
  parts.canvas = Ref<Object>(parent);
  parts.textTotalGold = Ref<Text>(targets.totalGold);
  parts.totalGoldPosition = Ref<Object>(targets.totalGoldPosition);

  Object& popup = AddPopup(popupParent, "popup-piggy-bank", {860.0f, 1000.0f});
  Object& content = *popup.Find("content");
  AddLabel(content, "title", "Piggy bank", {0.0f, 400.0f}, {760.0f, 110.0f}, 80.0f);
  Image& pigPicture = SetPicture(AddNode(content, "pig", {0.0f, 130.0f}, {300.0f, 260.0f}), "ui/piggy-bank");
  parts.pigPopup = Ref<Image>(pigPicture);
  Object& saying = AddNode(content, "content-1", {0.0f, -90.0f}, {760.0f, 100.0f});
  AddLabel(saying, "text", "Win levels to fill the bank", {}, {760.0f, 100.0f}, 46.0f);
  Object& full = Hidden(AddNode(content, "content-2", {0.0f, -90.0f}, {760.0f, 100.0f}));
  AddLabel(full, "text", "The bank is full: break it for 2,000 gold!", {}, {760.0f, 100.0f}, 46.0f);
  parts.content1 = Ref<Object>(saying);
  parts.content2 = Ref<Object>(full);
  Object& sliderObject = AddNode(content, "slider", {0.0f, -200.0f}, {600.0f, 60.0f});
  Image& sliderFill = Bar(sliderObject, "fill", {}, {600.0f, 60.0f}, "ui/bar-fill-gold");
  Slider& slider = sliderObject.AddComponent<Slider>();
  // The bar's fill image serves as the slider's, so the popup hands over a Slider where the bank's
  // own bar hands over a plain Image.
  slider.SetFillImage(sliderFill);
  parts.progressPopup = Ref<Slider>(slider);
  parts.textPopup = Ref<Text>(AddLabel(sliderObject, "text", "0/2000", {}, {600.0f, 60.0f}, 40.0f));
  Button& open = AddLabelledButton(content, "button-open", "ui/button-green", "Open", {0.0f, -360.0f}, {420.0f, 150.0f});
  SetPicture(AddNode(open.GetObject(), "icon", {-150.0f, 0.0f}, {70.0f, 70.0f}), "icons/ads");
  // Shifts the label right to make room for the icon at -150.
  open.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  open.GetObject().AddComponent<WidgetAnimation>().Set("pulse", motion::Punch(0.1f, 0.6f));
  parts.btnOpen = Ref<Button>(open);
  Button& close = AddLabelledButton(content, "button-close", "ui/close-x", "", {370.0f, 440.0f}, {110.0f, 110.0f});
  Hidden(close.GetObject());
  parts.btnClose = Ref<Button>(close);

  // Moves parts away, so every reference must be filled in before this line.
  PiggyBankProgress& progress = bank.AddComponent<PiggyBankProgress>(std::move(parts));
  return {progress, popup};
}

UpdateSkinGirl& AddBossGirlFigure(Object& parent, std::string name, Vec2 feet, float scale, Color color) {
  Object& node = parent.CreateChild(std::move(name));
  RectTransform& rect = node.Transform();
  // Anchors and pivot all sit at the bottom middle, so anchoredPosition is where the feet stand
  // and scaling grows the figure upwards from there.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.0f};
  rect.anchoredPosition = feet;
  rect.localScale = {scale, scale};
  SkeletonAnimationDef def;
  def.figure = std::string(UpdateSkinGirl::kFigureOld);
  def.animation = "idle";
  def.color = color;
  // Lets touches pass to what lies beneath, such as the frame button of the boss girl meter.
  def.raycastTarget = false;
  node.AddComponent<SkeletonGraphic>(def);
  return node.AddComponent<UpdateSkinGirl>();
}

// Places the same figure twice on one spot: a dark silhouette without a mask, and a coloured one
// clipped by a mask. Resizing the returned mask changes how much of the coloured figure shows;
// with the pivot at the bottom middle, a growing height uncovers the girl from the feet up while
// the silhouette stays visible above.
BossGirlReveal AddBossGirlReveal(Object& parent, Vec2 feet, float scale) {
  // At scale 0.95 the box worked out from this size is about 208 by 252 units.
  constexpr Vec2 kFigureSize{175.0f, 212.0f};
  // Poses reach a little past the figure's nominal box.
  const Vec2 box = kFigureSize * scale * 1.25f;
  // Added before the mask so that the silhouette lies behind the coloured figure.
  Object& shadowBox = AddNode(parent, "boss-girl-shadow", feet, box);
  shadowBox.Transform().pivot = {0.5f, 0.0f};
  UpdateSkinGirl& silhouette = AddBossGirlFigure(shadowBox, "figure", {}, scale, Color::Hex(0x2b2145, 0.85f));
  Object& mask = AddNode(parent, "boss-girl-mask", feet, box);
  mask.Transform().pivot = {0.5f, 0.0f};
  mask.AddComponent<RectMask>();
  // Zero feet here means the bottom middle of the mask, the same point as the silhouette's.
  UpdateSkinGirl& colour = AddBossGirlFigure(mask, "figure", {}, scale);
  return {colour, silhouette, mask};
}

ProcessUnlockBossGirl& BuildBossGirlMeter(Object& parent, Vec2 position) {
  Object& meter = Hidden(AddNode(parent, "unlock-boss-girl", position, {230.0f, 330.0f}));
  // The button covers the full 230 by 330 meter and comes first, so the girl and the plate lie on
  // top of it.
  Button& frame = AddPictureButton(meter, "frame", "collection/meter-frame", {}, {230.0f, 330.0f});
  const BossGirlReveal girl = AddBossGirlReveal(meter, {0.0f, -110.0f}, 0.95f);
  Object& plate = AddNode(meter, "plate", {0.0f, -140.0f}, {170.0f, 50.0f});
  SetPicture(plate, "ui/frame-money").SetPreserveAspect(false);
  Text& text = AddLabel(plate, "text", "0%", {}, {150.0f, 44.0f}, 34.0f);
  AddLabel(meter, "title", "BOSS GIRL", {0.0f, 140.0f}, {210.0f, 44.0f}, 32.0f);
  return meter.AddComponent<ProcessUnlockBossGirl>(ProcessUnlockBossGirlParts{
      .skinGirl = Ref<UpdateSkinGirl>(girl.colour),
      .silhouetteGirl = Ref<UpdateSkinGirl>(girl.silhouette),
      .mask = Ref<Object>(girl.mask),
      .text = Ref<Text>(text),
      .button = Ref<Button>(frame)});
}

}  // namespace kf
