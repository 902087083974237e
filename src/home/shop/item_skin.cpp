/*
 * Works out how a skin can be had, draws its shop tile to match, and turns the tile's buttons into
 * hub calls, videos or messages. BuildItemSkin makes the widgets; Init then takes the state from
 * the catalogue entry and MainModel, and Display draws it, so Init has to come first. The buying
 * methods leave the tile's state alone: SetUsed and DisableButtonBuy bring it up to date
 * afterwards. Apart from all this, ItemSkinDetectVisible sits on the same object and calls Show
 * and Hide as the tile scrolls through the viewport.
 */
#include "home/shop/item_skin.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "core/string_extensions.h"
#include "engine/core/object.h"
#include "engine/input/raycast_target.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads_manager.h"
#include "services/message_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"
#include "ui/widgets.h"

namespace kf {

namespace GC = GameConstant;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& skin) {
  return std::find(list.begin(), list.end(), skin) != list.end();
}

// An empty Ref is ignored, so a tile may lack any of its buttons.
void SetShown(const Ref<Button>& button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

}  // namespace

// The order of the tests is the rule: an entry with gold 500 and ads set gives BuyGold, never the
// video. A price or rescue level of 0 counts as not set. With the player at level 5, rescue 4
// gives WatchAds, while rescue 5 still gives Rescue, since 5 is not below 5.
ItemSkinState StateOfSkin(const SkinInfo& info, const std::string& usedSkin, const std::vector<std::string>& unlocked,
                          int32_t level, bool& valid) {
  valid = true;
  // Tested before the owned list, so a worn skin shows as worn whether or not that list holds it.
  if (info.skin == usedSkin) return ItemSkinState::Used;
  if (Contains(unlocked, info.skin)) return ItemSkinState::Bought;
  if (info.gold > 0) return ItemSkinState::BuyGold;
  if (info.diamond > 0) return ItemSkinState::BuyDiamond;
  if (info.ads) return ItemSkinState::WatchAds;
  if (info.spin) return ItemSkinState::Spin;
  if (info.dailyReward) return ItemSkinState::DailyReward;
  // A rescue level already passed without the skin can still be made up for by a video.
  if (info.rescue > 0) return info.rescue < level ? ItemSkinState::WatchAds : ItemSkinState::Rescue;
  if (info.treasure) return ItemSkinState::Treasure;
  // The returned state alone cannot be told from a truly owned skin; the caller has to look at
  // `valid`.
  valid = false;
  return ItemSkinState::Bought;
}

void ItemSkin::Awake() {
  using ui::OnTap;
  const std::pair<Ref<Button>, void (ItemSkin::*)()> actions[] = {
      {parts_.btnBuyGold, &ItemSkin::BuyByGold},     {parts_.btnBuyDiamond, &ItemSkin::BuyByDiamond},
      {parts_.btnWatchAds, &ItemSkin::WatchAdsToBuy}, {parts_.btnTry, &ItemSkin::WatchAdsToTry},
  };
  for (const auto& [button, action] : actions) {
    if (button) taps_ += OnTap(*button, [this, action] { (this->*action)(); });
  }
  // Reads info_ at the moment of the tap, so wiring it before Init has filled the entry does no
  // harm.
  if (parts_.tile) taps_ += OnTap(*parts_.tile, [this] { MainController::TrySkin(info_); });
  // btnRescue is missing from all the wiring here: it only shows the level to reach.
  for (const Ref<Button>& closed : {parts_.btnSpin, parts_.btnDailyReward}) {
    if (closed) taps_ += OnTap(*closed, [] { MessageManager::Show(GC::MESSAGE_NO_FEATURE); });
  }
  // Treasure skins are won from the chests; their button only says so by its look.
  if (parts_.btnTreasure) taps_ += OnTap(*parts_.btnTreasure, {});
}

// Takes a snapshot and draws nothing. Later changes in MainModel do not reach _state or _tried
// until Init runs again, apart from what SetUsed sets.
void ItemSkin::Init(int32_t index, const SkinInfo& info) {
  index_ = index;
  info_ = info;
  bool valid = true;
  _state = StateOfSkin(info, MainModel::usedSkin, MainModel::unlockedSkins, MainModel::level, valid);
  // The tile carries on in the Bought state, so Display gives it the owned podium and no buttons.
  if (!valid) Log::Error("=======NOTE FOR DESIGNER=======ItemSkin: skin config is invalid");
  _gold = info.gold;
  _diamond = info.diamond;
  // Holds the entry's rescue level, not the level the player has reached.
  _levelUnlocked = info.rescue;
  _tried = Contains(MainModel::triedSkins, info.skin);
}

// Has to list each button that Display can turn on; one left out would stay on screen after the
// state changes.
void ItemSkin::HideButtons() {
  for (const Ref<Button>& button : {parts_.btnBuyGold, parts_.btnBuyDiamond, parts_.btnWatchAds, parts_.btnSpin,
                                    parts_.btnDailyReward, parts_.btnRescue, parts_.btnTreasure, parts_.btnTry}) {
    SetShown(button, false);
  }
}

void ItemSkin::Display() {
  // Starting from a bare tile keeps a redraw, as from SetUsed, from leaving the previous state's
  // button behind.
  HideButtons();
  const bool owned = _state == ItemSkinState::Bought || _state == ItemSkinState::Used;
  if (Image* podium = parts_.imgPodium.Get()) {
    // Used is tested first because `owned` is true for it as well.
    podium->SetPicture(_state == ItemSkinState::Used ? parts_.spriteUsed
                       : owned                       ? parts_.spriteBought
                                                     : parts_.spriteNotBought);
  }
  if (parts_.objectPink) parts_.objectPink->SetActive(_state == ItemSkinState::Used);
  switch (_state) {
    case ItemSkinState::Bought:
    case ItemSkinState::Used:
      break;
    case ItemSkinState::BuyGold:
      // The player's money is read at drawing time, not at Init.
      ShowPrice(parts_.btnBuyGold, parts_.textGold, _gold, MainModel::totalGold);
      break;
    case ItemSkinState::BuyDiamond:
      ShowPrice(parts_.btnBuyDiamond, parts_.textDiamond, _diamond, MainModel::totalDiamond);
      break;
    case ItemSkinState::WatchAds:
      SetShown(parts_.btnWatchAds, true);
      break;
    case ItemSkinState::Spin:
      SetShown(parts_.btnSpin, true);
      break;
    case ItemSkinState::DailyReward:
      SetShown(parts_.btnDailyReward, true);
      break;
    case ItemSkinState::Rescue:
      // A rescue level of 4 reads "Unlock level 5".
      SetShown(parts_.btnRescue, true);
      // The free-skin meter gives her on winning that level counted from 0; players count from 1.
      if (parts_.textRescue) parts_.textRescue->SetText(Concat("Unlock level ", int64_t(_levelUnlocked) + 1));
      break;
    case ItemSkinState::Treasure:
      SetShown(parts_.btnTreasure, true);
      break;
  }
}

// Having exactly the price is enough: with a price of 500, owning 500 leaves the button live and
// 499 greys it. The try button appears only beside a price, and only for a skin not yet tried when
// Init ran.
void ItemSkin::ShowPrice(const Ref<Button>& button, const Ref<Text>& text, int32_t price, int32_t owned) {
  SetShown(button, true);
  if (text) text->SetText(StringExtensions::FormatBigNumber(std::to_string(price)));
  if (owned < price) Grey(button);
  if (!_tried) SetShown(parts_.btnTry, true);
}

// Works one way: no method of this class restores the picture or the interactable flag, so even a
// new Display leaves the button grey.
void ItemSkin::Grey(const Ref<Button>& button) {
  if (!button) return;
  if (Image* image = button->TargetImage()) image->SetPicture(parts_.spriteBtnDisable);
  button->SetInteractable(false);
}

void ItemSkin::DisableButtonBuy() {
  // The state is checked because an entry may carry both prices, while the tile offers only the
  // one StateOfSkin chose.
  if (_state == ItemSkinState::BuyDiamond && _diamond > MainModel::totalDiamond) Grey(parts_.btnBuyDiamond);
  if (_state == ItemSkinState::BuyGold && _gold > MainModel::totalGold) Grey(parts_.btnBuyGold);
}

// False means Bought whatever the state was before, so call it only for a skin the player owns; a
// tile still for sale would lose its price button.
void ItemSkin::SetUsed(bool used) {
  _state = used ? ItemSkinState::Used : ItemSkinState::Bought;
  Display();
}

void ItemSkin::Show() {
  if (parts_.display) parts_.display->SetActive(true);
  // The figure is dressed once, the first time the tile is shown. A later Init with another skin
  // would not change its look.
  if (dressed_) return;
  if (SkeletonAnimation* figure = parts_.skeleton.Get()) {
    SkeletonExtensions::SetMixSkin(*figure, info_.skin, GC::SKIN_DEFAULT_WEAPON);
    dressed_ = true;
  }
}

void ItemSkin::Hide() {
  if (parts_.display) parts_.display->SetActive(false);
}

void ItemSkin::BuyByGold() {
  // The last argument names the currency: true for gold, false for diamonds.
  MainController::BuySkin(info_, _gold, true);
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_COLLECT_COIN);
  TrackingManager::UnlockSkin(info_.skin);
  // Worked out after BuySkin so that a change it makes to the total is counted: a maximum of 1000
  // with 300 left reports 700.
  UserPropertyManager::TotalSpent(MainModel::maximumGold - MainModel::totalGold);
}

void ItemSkin::BuyByDiamond() {
  MainController::BuySkin(info_, _diamond, false);
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_COLLECT_DIAMOND);
  TrackingManager::UnlockSkin(info_.skin);
  UserPropertyManager::TotalSpent(MainModel::maximumGold - MainModel::totalGold);
}

void ItemSkin::WatchAdsToBuy() {
  // Sent before the video starts, so it counts requests to watch, not finished videos.
  TrackingManager::WatchAdsUnlockSkin(info_.skin);
  // The entry travels with the request to say which skin the video is for; nothing on the tile
  // changes here.
  AdsManager::Instance(&GetWorld()).ShowVideoReward(GC::ADS_BUY_SKIN, AdData(info_));
}

void ItemSkin::WatchAdsToTry() {
  AdsManager::Instance(&GetWorld()).ShowVideoReward(GC::ADS_TRY_SKIN_ONE_LEVEL, AdData(info_));
}

// Each Ref in ItemSkinParts needs mapping, or a cloned tile would draw on its source's widgets.
// The sprite names are plain strings and need none.
void ItemSkin::RemapReferences(const CloneMap& map) {
  ItemSkinParts& p = parts_;
  p.skeleton = map.Map(p.skeleton);
  p.imgPodium = map.Map(p.imgPodium);
  p.objectPink = map.Map(p.objectPink);
  p.display = map.Map(p.display);
  for (Ref<Button>* button : {&p.tile, &p.btnBuyGold, &p.btnBuyDiamond, &p.btnWatchAds, &p.btnSpin,
                              &p.btnDailyReward, &p.btnRescue, &p.btnTreasure, &p.btnTry}) {
    *button = map.Map(*button);
  }
  for (Ref<Text>* text : {&p.textGold, &p.textDiamond, &p.textRescue}) *text = map.Map(*text);
}

// ---- Visibility -------------------------------------------------------------------------------

void ItemSkinDetectVisible::Start() { Apply(InView()); }

void ItemSkinDetectVisible::LateUpdate() {
  const bool inView = InView();
  // Only a change reaches Apply. known_ is false until the first Apply, so the starting value of
  // visible_ is not taken for a result.
  if (!known_ || inView != visible_) Apply(inView);
}

bool ItemSkinDetectVisible::InView() const {
  const Object* viewport = viewport_.Get();
  // Without a viewport the tile counts as in view, so it is shown rather than lost.
  if (!viewport) return true;
  const RectTransform& tile = GetObject().Transform();
  const RectTransform& view = viewport->Transform();
  const Rect local = tile.LocalRect();
  // Tile and viewport each have their own local space; world corners make them comparable and take
  // in scrolling and scaling.
  const Vec2 low = tile.LocalToWorld(local.min);
  const Vec2 high = tile.LocalToWorld(local.Max());
  const Rect seen = view.LocalRect();
  const Vec2 viewLow = view.LocalToWorld(seen.min);
  const Vec2 viewHigh = view.LocalToWorld(seen.Max());
  // Only the vertical overlap counts, and touching edges do not: with a view from 0 to 1000, a
  // tile from -250 to 0 is out and one from -249 to 1 is in. Taking min and max makes the order of
  // the corners irrelevant.
  return std::max(low.y, high.y) > std::min(viewLow.y, viewHigh.y) &&
         std::min(low.y, high.y) < std::max(viewLow.y, viewHigh.y);
}

void ItemSkinDetectVisible::Apply(bool visible) {
  known_ = true;
  visible_ = visible;
  // Looked up at each change, so it does not matter that BuildItemSkin adds this component before
  // the ItemSkin.
  if (ItemSkin* item = GetObject().GetComponent<ItemSkin>()) visible ? item->Show() : item->Hide();
}

// ---- The tile as built ---------------------------------------------------------------------------

namespace {

constexpr Vec2 kTileSize{300.0f, 250.0f};
constexpr Vec2 kButtonSize{220.0f, 72.0f};
// All the wide buttons share this one spot, which works because Display turns on at most one of
// them.
constexpr Vec2 kButtonAt{0.0f, -88.0f};

/// A wide button across the podium's front with an icon at its left and its text beside it.
Ref<Button> AddWayButton(Object& display, const char* name, std::string_view color, std::string icon,
                         std::string caption, Ref<Text>* text = nullptr) {
  Button& button = ui::AddWideButton(display, name, color, std::move(caption), kButtonAt, kButtonSize);
  Object& object = button.GetObject();
  Object* label = object.Find("text");
  if (!icon.empty()) {
    ui::AddPicture(object, "icon", std::move(icon), {-78.0f, 4.0f}, {52.0f, 52.0f});
    // Moves the caption right to make room for the icon; a button without one, like btn-rescue,
    // keeps its caption in place.
    if (label) label->Transform().anchoredPosition.x = 24.0f;
  }
  if (text && label) *text = Ref<Text>(label->GetComponent<Text>());
  // Hidden until Display picks the button for the tile's state.
  object.SetActive(false);
  return Ref<Button>(button);
}

}  // namespace

// The returned tile has no catalogue entry yet; the caller still has to run Init and Display.
ItemSkin& BuildItemSkin(Object& parent, Object& viewport, Vec2 position, bool tutorial) {
  Object& root = ui::AddNode(parent, tutorial ? "item-skin-tutorial" : "item-skin", position, kTileSize);
  RectTransform& place = root.Transform();
  // Both anchors sit at the parent's top middle, so `position` is measured from there even if the
  // parent's height changes.
  place.anchorMin = place.anchorMax = {0.5f, 1.0f};
  root.AddComponent<RaycastTarget>();
  ItemSkinParts parts;
  parts.tile = Ref<Button>(root.AddComponent<Button>());

  // Everything drawn goes under this child. Hide switches off only the child, so the root stays
  // active and its watcher can notice the tile coming back.
  Object& display = ui::AddFill(root, "display");
  parts.display = Ref<Object>(display);
  Image& pink = ui::AddPicture(display, "object-pink", "items/glow", {0.0f, 10.0f}, {280.0f, 280.0f});
  pink.SetColor(Color::Hex(0xff7ad1, 0.85f));
  pink.GetObject().SetActive(false);
  parts.objectPink = Ref<Object>(pink.GetObject());
  parts.imgPodium = Ref<Image>(ui::AddPicture(display, "podium", "ui/podium-not-bought", {0.0f, -52.0f}, {210.0f, 98.0f}));
  SkeletonGraphic& figure = ui::AddFigure(display, "skeleton", "hero", "idle", {0.0f, -58.0f}, {});
  figure.GetObject().Transform().localScale = {0.62f, 0.62f};
  parts.skeleton = Ref<SkeletonAnimation>(figure);

  parts.btnBuyGold = AddWayButton(display, "btn-buy-gold", "orange", "items/coin", "0", &parts.textGold);
  parts.btnBuyDiamond = AddWayButton(display, "btn-buy-diamond", "blue", "items/diamond", "0", &parts.textDiamond);
  parts.btnWatchAds = AddWayButton(display, "btn-watch-ads", "green", "icons/ads", "FREE");
  parts.btnSpin = AddWayButton(display, "btn-spin", "purple", "icons/spin", "SPIN");
  parts.btnDailyReward = AddWayButton(display, "btn-daily-reward", "purple", "icons/daily", "DAILY");
  parts.btnRescue = AddWayButton(display, "btn-rescue", "red", "", "Unlock level 0", &parts.textRescue);
  if (Text* rescue = parts.textRescue.Get()) {
    rescue->SetFontSize(23.0f);
    rescue->SetShrinkToFit(true);
    // Leaves 204 of the button's 220 units for the text, 8 on each side when centred.
    rescue->GetObject().Transform().sizeDelta.x = kButtonSize.x - 16.0f;
  }
  parts.btnTreasure = AddWayButton(display, "btn-treasure", "orange", "items/chest-closed", "CHEST");
  // Placed apart from the wide buttons because it is shown together with a price.
  Button& tryOn = ui::AddRoundButton(display, "btn-try", "green", "icons/ads", "", {112.0f, 82.0f}, 74.0f);
  ui::AddLabel(tryOn.GetObject(), "caption", "TRY", {0.0f, -40.0f}, {110.0f, 36.0f}, {.size = 26.0f, .outline = 5.0f});
  tryOn.GetObject().SetActive(false);
  parts.btnTry = Ref<Button>(tryOn);
  // As a child of the gold button the hand shows only while that button does.
  if (tutorial) ui::AddTutorialHand(parts.btnBuyGold->GetObject()).SetActive(true);

  root.AddComponent<ItemSkinDetectVisible>(viewport);
  // `parts` is moved away here, so each Ref has to be filled in before this line.
  return root.AddComponent<ItemSkin>(std::move(parts));
}

}  // namespace kf
