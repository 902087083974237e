/*
 * Runs the skin shop while it is open and builds the object tree it works on. BuildPopupSkin makes
 * the nodes, gathers them in PopupSkinParts and gives them to the component; enabling the popup
 * then builds the tiles and disabling it destroys them. Taps on a tile arrive as MainController
 * events that carry a SkinInfo, which ItemOf turns back into a tile before TrySkin or BuySkin
 * runs. _usedSkin and _curSkinIndex hold the worn skin while the shop is open and have to change
 * together; Close passes the skin on to MainModel.
 */
#include "home/shop/popup_skin.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "core/string_extensions.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/shop/item_skin.h"
#include "ui/money_box.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

namespace GC = GameConstant;

namespace {

constexpr float kGridTop = 10.0f;
constexpr float kColumnPitch = 320.0f;
constexpr float kRowPitch = 230.0f;
constexpr int32_t kTutorialLevel = 2;
constexpr int32_t kTutorialTile = 1;

std::string Money(int32_t amount) { return StringExtensions::FormatBigNumber(std::to_string(amount)); }

void SetContentHeight(Object& content, float height) { content.Transform().sizeDelta.y = height; }

// Gives a tile's centre, measured from the grid's top centre, with three columns around x = 0.
// With a pitch of 230, index 4 is column 1 of row 1: x = 0 and y = -(10 + 230 + 115) = -355.
Vec2 TilePosition(int32_t index, float pitch) {
  const int32_t column = index % 3;
  const int32_t row = index / 3;
  return {float(column - 1) * kColumnPitch, -(kGridTop + float(row) * pitch + pitch * 0.5f)};
}

/// A node pinned to the top centre of its parent, so a growing content keeps it in place.
Object& AddTopNode(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& node = ui::AddNode(parent, std::move(name), position, size);
  // With both anchors on the top edge, y counts down from there, which is why rows and bars use
  // negative values.
  node.Transform().anchorMin = node.Transform().anchorMax = {0.5f, 1.0f};
  return node;
}

Object& AddSeparator(Object& parent, float y) {
  Object& bar = AddTopNode(parent, "bar", {0.0f, y}, {900.0f, 12.0f});
  bar.AddComponent<Image>(ImageDef{.picture = "ui/bar-bg", .raycastTarget = false}).SetAlpha(0.55f);
  return bar;
}

}  // namespace

// The subscriptions last as long as connections_, so they also fire while the shop is closed.
// Close has emptied _itemSkins by then, ItemOf returns null and the skin events do nothing.
void PopupSkin::Awake() {
  if (parts_.btnHome) connections_ += ui::OnTap(*parts_.btnHome, [this] { CloseOnClick(); });
  connections_ += MainController::onTrySkin.Subscribe([this](const SkinInfo& info) {
    if (ItemSkin* item = ItemOf(info)) TrySkin(*item);
  });
  connections_ += MainController::onBuySkin.Subscribe([this](const SkinInfo& info) {
    if (ItemSkin* item = ItemOf(info)) BuySkin(*item);
  });
  connections_ += MainController::onUpdateMoneyBox.Subscribe([this] {
    UpdateMoneyBox();
    for (const Ref<ItemSkin>& item : _itemSkins) {
      if (item) item->DisableButtonBuy();
    }
  });
}

void PopupSkin::OnEnable() { Open(); }

void PopupSkin::OnDisable() { Close(); }

void PopupSkin::Open() {
  _skinInfos = MainModel::skinConfig.skins;
  _usedSkin = MainModel::usedSkin;
  // Finds the catalogue index of the worn skin, so the first UseSkin knows which tile to unmark.
  // Without a match the index keeps its earlier value, 0 at first.
  for (size_t i = 0; i < _skinInfos.size(); ++i) {
    if (_skinInfos[i].skin == _usedSkin) {
      _curSkinIndex = int32_t(i);
      break;
    }
  }
  if (parts_.objectBar && parts_.objectBar2) {
    // The distance between the two built separators is the row pitch: -240 - (-470) = 230. Tiles,
    // added bars and the content height all follow from it.
    _deltaContentHeight =
        parts_.objectBar->Transform().anchoredPosition.y - parts_.objectBar2->Transform().anchoredPosition.y;
  }
  // Puts the scroll position back to the top for each opening. The height set here is provisional,
  // as the final one needs the number of bars.
  if (Object* content = parts_.rectContent.Get()) {
    SetContentHeight(*content, kContentTop);
    content->Transform().anchoredPosition.y = 0.0f;
  }
  if (SkeletonAnimation* character = parts_.character.Get()) {
    // Drops the connection of an earlier opening first, so there is none left over when the figure
    // has no state.
    animComplete_ = {};
    if (AnimationState* state = character->State()) {
      animComplete_ = state->onComplete.Subscribe([this](const TrackEntry& entry) {
        // Idle loops, so its own completions are skipped; otherwise each one would start it again.
        // Any other animation that completes hands over to idle here, which is how "win" and
        // "win2" end.
        if (entry.Name() == "idle") return;
        if (SkeletonAnimation* figure = parts_.character.Get()) figure->SetAnimation(0, "idle", true);
      });
    }
  }
  Dress(_usedSkin);
  if (SkeletonAnimation* character = parts_.character.Get()) character->SetAnimation(0, "idle", true);
  // Has to be set before BuildTiles, which reads it to mark the tutorial's tile.
  tutorial_ = MainModel::level == kTutorialLevel;
  BuildTiles();
  if (Object* content = parts_.rectContent.Get()) {
    // Runs after BuildTiles because each added bar stands for one row beyond the third. 14 skins
    // fill five rows and add two bars: 150 + 2 * 230 + 550 = 1160.
    SetContentHeight(*content, kContentTop + float(_bars.size()) * _deltaContentHeight + kContentBottom);
  }
  UpdateMoneyBox();
}

void PopupSkin::BuildTiles() {
  Object* grid = parts_.grid.Get();
  Object* viewport = parts_.viewport.Get();
  if (!grid || !viewport) return;
  // Without usable separators to measure, the rows fall back to the pitch the popup is built with.
  const float pitch = _deltaContentHeight > 0.0f ? _deltaContentHeight : kRowPitch;
  for (size_t i = 0; i < _skinInfos.size(); ++i) {
    const int32_t index = int32_t(i);
    const bool tutorialTile = tutorial_ && index == kTutorialTile;
    ItemSkin& item = BuildItemSkin(*grid, *viewport, TilePosition(index, pitch), tutorialTile);
    item.Init(index, _skinInfos[i]);
    item.Display();
    // Tiles are appended in catalogue order, so one index fits both _skinInfos and _itemSkins.
    // CurrentItem depends on this.
    _itemSkins.emplace_back(item);
    // True for the first tile of each row from the fourth on: index 9 adds the bar of row 3, index
    // 12 that of row 4. The bars above rows 1 and 2 are part of the built popup.
    if (index > 8 && index % 3 == 0) AddBar(index / 3);
  }
}

void PopupSkin::AddBar(int32_t row) {
  Object* layout = parts_.layoutBars.Get();
  if (!layout || !parts_.objectBar) return;
  const float firstY = parts_.objectBar->Transform().anchoredPosition.y;
  // Row 1 has its bar at firstY, so row 3 lies two pitches lower: -240 - 2 * 230 = -700, the top
  // edge of that row.
  _bars.emplace_back(AddSeparator(*layout, firstY - float(row - 1) * _deltaContentHeight));
}

float PopupSkin::ContentHeight() const {
  const Object* content = parts_.rectContent.Get();
  return content ? content->Transform().sizeDelta.y : 0.0f;
}

// The worn skin goes to MainModel before UpdateMainUI, so the home screen refreshes with the new
// choice. The lists are cleared after their objects are destroyed, as Open appends to them and
// expects them empty.
void PopupSkin::Close() {
  MainModel::UpdateSkinInfo(_usedSkin);
  for (const Ref<ItemSkin>& item : _itemSkins) {
    if (item) item->GetObject().Destroy();
  }
  for (const Ref<Object>& bar : _bars) {
    if (bar) bar->Destroy();
  }
  _itemSkins.clear();
  _bars.clear();
  animComplete_ = {};
  MainController::UpdateMainUI(PopupType::Skin);
  for (const Ref<Object>& effect : {parts_.effectBuySkin, parts_.effectTrySkin}) {
    if (effect) effect->SetActive(false);
  }
  ShowHomeHand(false);
}

void PopupSkin::CloseOnClick() { MainController::ClosePopup(PopupType::Skin); }

// Matches by skin name, as the events carry a catalogue entry and not a tile. Returns null when no
// live tile has that skin.
ItemSkin* PopupSkin::ItemOf(const SkinInfo& info) const {
  for (const Ref<ItemSkin>& item : _itemSkins) {
    if (item && item->Skin() == info.skin) return item.Get();
  }
  return nullptr;
}

// The range check also covers an empty list, where index 0 would already be out of bounds.
ItemSkin* PopupSkin::CurrentItem() const {
  if (_curSkinIndex < 0 || size_t(_curSkinIndex) >= _itemSkins.size()) return nullptr;
  return _itemSkins[size_t(_curSkinIndex)].Get();
}

// Changes the skin and then resets the pose, so callers start their animation after this call, not
// before.
void PopupSkin::Dress(const std::string& skin) {
  SkeletonAnimation* character = parts_.character.Get();
  if (!character) return;
  SkeletonExtensions::SetMixSkin(*character, skin, GC::SKIN_DEFAULT_WEAPON);
  if (Skeleton* skeleton = character->GetSkeleton()) skeleton->SetToSetupPose();
}

void PopupSkin::TrySkin(ItemSkin& item) {
  Dress(item.Skin());
  if (SkeletonAnimation* character = parts_.character.Get()) {
    // The array's size is passed as the upper bound, so Range has to leave that value out: with
    // two entries, only 0 and 1 are valid indexes.
    const auto chosen = _animCharacter[size_t(Rng().Range(0, int(_animCharacter.size())))];
    character->SetAnimation(0, chosen, false);
  }
  // A skin that is not owned is only previewed: _usedSkin stays, and closing the shop reports the
  // skin worn before.
  if (item.State() == ItemSkinState::Bought) UseSkin(item);
  RestartEffect(parts_.effectTrySkin);
}

void PopupSkin::UseSkin(ItemSkin& item) {
  // The old tile is unmarked before _curSkinIndex changes, because CurrentItem looks it up by that
  // index. Choosing the worn tile again unmarks and marks the same one, so it ends up marked.
  if (ItemSkin* worn = CurrentItem()) worn->SetUsed(false);
  _usedSkin = item.Skin();
  _curSkinIndex = item.index();
  item.SetUsed(true);
}

// Takes no payment itself; it is called when the purchase is settled. The skin is unlocked before
// it is worn, and the "win" animation returns to idle through the handler set in Open.
void PopupSkin::BuySkin(ItemSkin& item) {
  Dress(item.Skin());
  if (SkeletonAnimation* character = parts_.character.Get()) character->SetAnimation(0, "win", false);
  MainModel::AddUnlockSkin(item.Skin());
  UseSkin(item);
  RestartEffect(parts_.effectBuySkin);
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_BUY_SKIN);
  if (tutorial_ && item.index() == kTutorialTile) ShowHomeHand(true);
}

void PopupSkin::UpdateMoneyBox() {
  if (parts_.textGold) parts_.textGold->SetText(Money(MainModel::totalGold));
  if (parts_.textDiamond) parts_.textDiamond->SetText(Money(MainModel::totalDiamond));
}

void PopupSkin::RestartEffect(const Ref<Object>& effect) {
  if (!effect) return;
  // Switching off first makes an effect that is already showing go through activation again. It
  // then grows from 0.4 to full size.
  effect->SetActive(false);
  effect->SetActive(true);
  effect->Transform().localScale = {0.4f, 0.4f};
  tween::Scale(*effect, 1.0f, 0.35f).SetEase(Ease::OutBack);
}

void PopupSkin::ShowHomeHand(bool shown) {
  if (!parts_.btnHome) return;
  if (Object* hand = parts_.btnHome->GetObject().Find("tutorial")) hand->SetActive(shown);
}

// Points a clone at its own nodes. The tiles and bars matter as much as the parts, since Close
// destroys whatever these lists refer to.
void PopupSkin::RemapReferences(const CloneMap& map) {
  PopupSkinParts& p = parts_;
  for (Ref<Object>* object : {&p.viewport, &p.rectContent, &p.grid, &p.layoutBars, &p.objectBar, &p.objectBar2,
                              &p.effectBuySkin, &p.effectTrySkin}) {
    *object = map.Map(*object);
  }
  p.character = map.Map(p.character);
  p.textGold = map.Map(p.textGold);
  p.textDiamond = map.Map(p.textDiamond);
  p.btnHome = map.Map(p.btnHome);
  for (Ref<ItemSkin>& item : _itemSkins) item = map.Map(item);
  for (Ref<Object>& bar : _bars) bar = map.Map(bar);
}

// ---- The popup as built ---------------------------------------------------------------------------

namespace {

// The panel ends above the advert banner, so the last row of tiles can be reached.
constexpr Vec2 kPanelSize{1040.0f, 1620.0f};
constexpr float kViewTop = 260.0f;
constexpr float kViewBottom = -790.0f;

Object& AddEffect(Object& content, const char* name, Color tint) {
  Image& rays = ui::AddPicture(content, name, "ui/rays", {0.0f, 490.0f}, {560.0f, 560.0f});
  rays.SetColor(tint);
  // The endless turn is set up once, at build time. A full circle at constant speed makes each
  // restart seamless.
  tween::Rotate(rays.GetObject(), -360.0f, 10.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  rays.GetObject().SetActive(false);
  return rays.GetObject();
}

}  // namespace

Object& BuildPopupSkin(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "PopupSkin", .title = "SKINS", .panelSize = kPanelSize,
                                              .panelPosition = {0.0f, 30.0f}});
  Object& content = *frame.content;
  PopupSkinParts parts;
  parts.btnHome = Ref<Button>(*frame.close);
  // The close button stands in the screen's corner: the hand comes from its left to stay in sight.
  RectTransform& hand = ui::AddTutorialHand(frame.close->GetObject()).Transform();
  hand.localScale.x = -hand.localScale.x;
  hand.anchoredPosition.x = -hand.anchoredPosition.x;

  parts.effectTrySkin = Ref<Object>(AddEffect(content, "effect-try-skin", Color::Hex(0xbfe8ff, 0.6f)));
  parts.effectBuySkin = Ref<Object>(AddEffect(content, "effect-buy-skin", Color::Hex(0xffcc2a, 0.75f)));
  ui::AddPicture(content, "preview-podium", "ui/podium-used", {0.0f, 350.0f}, {360.0f, 168.0f});
  SkeletonGraphic& character = ui::AddFigure(content, "skin-preview", "hero", "idle", {0.0f, 370.0f}, {});
  character.GetObject().Transform().localScale = {1.45f, 1.45f};
  parts.character = Ref<SkeletonAnimation>(character);

  const ui::MoneyBox money =
      ui::AddMoneyBox(content, {.name = "shop-money", .position = {0.0f, 620.0f}, .goldX = -300.0f, .diamondX = 300.0f,
                                .frameSize = {260.0f, 84.0f}, .iconSize = 84.0f, .fontSize = 44.0f});
  parts.textGold = Ref<Text>(money.gold.text);
  parts.textDiamond = Ref<Text>(money.diamond.text);

  // The view is 260 - (-790) = 1050 high and centred at (260 - 790) / 2 = -265.
  const float viewHeight = kViewTop - kViewBottom;
  const ui::ScrollArea scroll = ui::AddScrollView(content, "scroll-view", {0.0f, (kViewTop + kViewBottom) * 0.5f}, {kPanelSize.x - 60.0f, viewHeight});
  Object& viewport = scroll.viewport;
  Object& scrolled = scroll.content;
  scrolled.Transform().sizeDelta = {0.0f, PopupSkin::kContentTop};
  parts.viewport = Ref<Object>(viewport);
  parts.rectContent = Ref<Object>(scrolled);
  // These two bars lie at -(10 + 230) = -240 and -(10 + 460) = -470. Open measures their gap, so
  // moving one of them changes the spacing of the whole grid.
  parts.objectBar = Ref<Object>(AddSeparator(scrolled, -(kGridTop + kRowPitch)));
  parts.objectBar2 = Ref<Object>(AddSeparator(scrolled, -(kGridTop + 2.0f * kRowPitch)));
  parts.layoutBars = Ref<Object>(AddTopNode(scrolled, "layout-bars", {}, {}));
  parts.grid = Ref<Object>(AddTopNode(scrolled, "grid", {}, {}));

  // The component comes last, when each node it refers to exists; parts is moved from and must not
  // be used after this.
  frame.popup->AddComponent<PopupSkin>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf
