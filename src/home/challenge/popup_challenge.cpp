/*
 * Runs the challenge popup: it lists the cards, shows the current card's reward and price, starts
 * the chosen level and pays out a won one. The first OnEnable goes through BuildList, which also
 * settles a challenge the player has just returned from; later ones refresh the totals, reward and
 * button. A page change leads to ShowReward and ShowButtonPlay, and the latter leaves the price in
 * _requireToPlay, where PlayOnClick picks it up. The builder functions at the end create the
 * object tree and hand its references to the component through PopupChallengeParts.
 */
#include "home/challenge/popup_challenge.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/raycast_target.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_extensions.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"
#include "ui/counting_number.h"
#include "ui/money_box.h"
#include "ui/money_flight.h"
#include "ui/popup_frame.h"
#include "ui/widget_animation.h"
#include "ui/widgets.h"

namespace kf {

namespace GC = GameConstant;

namespace {

constexpr std::string_view kAnimAppear = "popup-challenge-appear";

void Show(const Ref<Button>& button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

/// A reward label with its icon (its parent row): shown only for an amount other than 0.
void ShowAmount(const Ref<Text>& label, int32_t amount) {
  if (!label) return;
  label->GetObject().Parent()->SetActive(amount != 0);
  ShowNumber(*label, amount);
}

}  // namespace

// Each subscription goes into connections_, so that OnDestroy can drop them together.
void PopupChallenge::Awake() {
  using ui::OnTap;
  // The two play buttons share a handler because the charge depends on _requireToPlay, not on
  // which button was tapped.
  for (const Ref<Button>& play : {parts_.btnWatchAds, parts_.btnCostMoney}) {
    if (play) connections_ += OnTap(*play, [this] { PlayOnClick(); });
  }
  // Given an empty handler, so a tap on the lock button does not lead to PlayOnClick.
  if (parts_.btnLock) connections_ += OnTap(*parts_.btnLock, {});
  if (parts_.btnClose) connections_ += OnTap(*parts_.btnClose, [this] { CloseOnClick(); });
  if (parts_.btnArrowLeft) connections_ += OnTap(*parts_.btnArrowLeft, [this] { ArrowLeftOnClick(); });
  if (parts_.btnArrowRight) connections_ += OnTap(*parts_.btnArrowRight, [this] { ArrowRightOnClick(); });
  if (PageScroller* scroller = parts_.challengeSelection.Get()) {
    connections_ += scroller->onPageChanged.Subscribe([this](int) { OnItemSelectionChange(); });
  }
  // Whichever way the card was paid, the level scene shows the game's banner.
  connections_ += MainController::onGoToIngame.Subscribe([this] {
    // The event belongs to MainController rather than to this popup, so the handler must check
    // that the popup is showing before it acts.
    if (GetObject().ActiveInHierarchy()) AdsManager::Instance(&GetWorld()).ShowBanner(ScreenType::Game);
  });
}

// The handlers capture a bare this; left connected, MainController's static event could call into
// a destroyed popup.
void PopupChallenge::OnDestroy() { connections_.Clear(); }

// BuildList ends with the same three refreshes, hence the early return. Cards are created on the
// first showing; on later ones the totals are read again because money may have changed in the
// meantime.
void PopupChallenge::OnEnable() {
  Appear();
  if (!built_) {
    BuildList();
    return;
  }
  ShowTotals();
  ShowReward();
  ShowButtonPlay();
}

// CloseOnClick turns the group's interaction off and the popup is hidden, not destroyed, so it
// must be turned on again here.
void PopupChallenge::Appear() {
  if (auto* group = GetObject().GetComponent<CanvasGroup>()) group->SetInteractable(true);
  PlayWidgetAnimation(&GetObject(), kAnimAppear);
}

// The order matters: the cards come first, then the starting page, then the reward and button,
// which read the current card, and last the payout, which relies on the right page being selected.
void PopupChallenge::BuildList() {
  built_ = true;
  _items.clear();
  _nPremiumLevels = 0;
  _requireToPlay.Free();
  Object* layout = parts_.layout.Get();
  ItemChallenge* card = parts_.objectItem.Get();
  const std::vector<CastleModeConfig>& levels = MainModel::levelConfig.levels;
  // Without a layout or a card template the loop does not run, and the rest copes with an empty
  // list.
  for (size_t i = 0; layout && card && i < levels.size(); ++i) {
    const CastleModeConfig& record = levels[i];
    if (!IsChallengeLevelType(record.levelType)) continue;
    Object& copy = GetWorld().Instantiate(card->GetObject(), *layout);
    copy.SetActive(true);
    ItemChallenge& item = *copy.GetComponent<ItemChallenge>();
    // Counts premium cards alone, so their pictures alternate regardless of the races between
    // them: superhard, boss, superhard gives 0, -1, 1.
    const int32_t premiumIndex = IsPremiumLevelType(record.levelType) ? _nPremiumLevels++ : -1;
    // The card's level is the index in the full level list, not its place among the cards; StateOf
    // and PlayOnClick depend on that.
    item.Init(MakeChallengeInfo(int32_t(i), record), premiumIndex);
    _items.emplace_back(item);
  }
  if (PageScroller* scroller = parts_.challengeSelection.Get()) {
    // For an empty list size - 1 is -1, and std::clamp is undefined when its upper bound is below
    // the lower, so the bound is held at 0. With 4 cards a saved index of 7 opens page 3.
    const int32_t last = std::max(0, int32_t(_items.size()) - 1);
    scroller->SetStartingPage(std::clamp(MainModel::currentChallengeIndex, 0, last));
  }
  // Shown before the payout below, so the totals first appear without the reward and the money
  // flight can bring them up.
  ShowTotals();
  ShowReward();
  ShowButtonPlay();
  if (!GameController::isPlayChallenge) return;
  // Payment alone depends on a win; the two resets that follow run after a lost challenge as well.
  if (GameController::challengeResult == ChallengeResult::Win) PayWonChallenge();
  // The return from the challenge is answered: a later visit home must not pay it again.
  GameController::PlayLevelNormal();
  GameController::FailLevelChallenge();
}

// Gives null when there is no scroller (page -1), when the page lies outside the list, as with no
// cards, or when the card itself is gone. Callers have to check.
ItemChallenge* PopupChallenge::CurrentItem() const {
  const int32_t page = CurrentPage();
  // The negative case is tested first, because the cast would turn -1 into a huge number.
  if (page < 0 || size_t(page) >= _items.size()) return nullptr;
  return _items[size_t(page)].Get();
}

int32_t PopupChallenge::CurrentPage() const {
  const PageScroller* scroller = parts_.challengeSelection.Get();
  return scroller ? scroller->CurrentPage() : -1;
}

void PopupChallenge::ShowTotals() {
  if (parts_.textGoldTotal) ShowNumber(*parts_.textGoldTotal, MainModel::totalGold);
  if (parts_.textDiamondTotal) ShowNumber(*parts_.textDiamondTotal, MainModel::totalDiamond);
}

// Reads the card's own fields rather than the level record, so a won card shows the replay reward
// that ShowState put there. With no card both amounts are 0, which hides both rows.
void PopupChallenge::ShowReward() {
  const ItemChallenge* item = CurrentItem();
  ShowAmount(parts_.textGold, item ? item->goldReward : 0);
  ShowAmount(parts_.textDiamond, item ? item->diamondReward : 0);
}

// The three buttons share one spot, so the other two are hidden here. This button also serves free
// play: the icon is then hidden and the caption returns to the centre instead of standing aside
// for it.
void PopupChallenge::ShowPlayButton(bool withIcon, std::string_view caption) {
  Show(parts_.btnWatchAds, true);
  Show(parts_.btnCostMoney, false);
  Show(parts_.btnLock, false);
  if (parts_.iconAds) parts_.iconAds->GetObject().SetActive(withIcon);
  if (Text* text = parts_.textPlay.Get()) {
    text->SetText(std::string(caption));
    text->GetObject().Transform().anchoredPosition.x = withIcon ? kTextMarginWithIcon * 0.5f : 0.0f;
  }
}

// Chooses the button for the current card and records what a tap will cost. Both happen together
// so that the price shown and the price charged agree; it therefore has to run whenever the
// current card changes.
void PopupChallenge::ShowButtonPlay() {
  const ItemChallenge* item = CurrentItem();
  // Cleared up front, so the paths that return early, and a level without a price, leave nothing
  // to pay from the card shown before.
  _requireToPlay.Free();
  if (!item) {
    for (const Ref<Button>& button : {parts_.btnWatchAds, parts_.btnCostMoney, parts_.btnLock}) Show(button, false);
    return;
  }
  const RequireCondition& require = item->require;
  // Settled before the state is looked at, so the button already has the right look if it is shown
  // below. Both currencies must suffice: a price of 500 gold with 300 in hand disables it.
  if (Button* cost = parts_.btnCostMoney.Get()) {
    if (MainModel::totalGold >= require.gold && MainModel::totalDiamond >= require.diamond) {
      WidgetExtensions::EnableButton(*cost, parts_.imgBtnSet.enableOrange);
    } else {
      WidgetExtensions::DisableButton(*cost, parts_.imgBtnSet.disable);
    }
  }
  switch (item->State()) {
    case ChallengeState::Lock:
      Show(parts_.btnWatchAds, false);
      Show(parts_.btnCostMoney, false);
      Show(parts_.btnLock, true);
      if (parts_.textLock) parts_.textLock->SetText(Concat("Unlock level ", int64_t(item->Level()) + 1));
      return;
    case ChallengeState::Pass:
    case ChallengeState::Fail:
      // A Fail level has been paid for and a Pass level won, so neither is charged again:
      // _requireToPlay stays free and PlayOnClick starts the level directly.
      ShowPlayButton(false, "Replay");
      return;
    case ChallengeState::Skipped:
      // Only a skipped level goes on to the price below.
      break;
  }
  // One kind of price applies even if the record sets several: an advert comes before gold, and
  // gold before diamonds. With 100 gold and 5 diamonds set, the button shows and charges 100 gold.
  if (require.ads) {
    ShowPlayButton(true, "Play");
    _requireToPlay.RequireAds();
  } else if (require.gold > 0 || require.diamond > 0) {
    const bool gold = require.gold > 0;
    Show(parts_.btnWatchAds, false);
    Show(parts_.btnLock, false);
    Show(parts_.btnCostMoney, true);
    if (parts_.textPrice) ShowNumber(*parts_.textPrice, gold ? require.gold : require.diamond);
    if (parts_.iconMoney) parts_.iconMoney->SetPicture(gold ? parts_.iconMoneySource.gold : parts_.iconMoneySource.diamond);
    if (gold) {
      _requireToPlay.RequireGold(require.gold);
    } else {
      _requireToPlay.RequireDiamond(require.diamond);
    }
  } else {
    ShowPlayButton(false, "Play");
  }
}

// Totals are left out, as turning a page does not change the player's money.
void PopupChallenge::OnItemSelectionChange() {
  ShowReward();
  ShowButtonPlay();
}

void PopupChallenge::ArrowRightOnClick() {
  if (PageScroller* scroller = parts_.challengeSelection.Get()) scroller->NextPage();
}

void PopupChallenge::ArrowLeftOnClick() {
  if (PageScroller* scroller = parts_.challengeSelection.Get()) scroller->PreviousPage();
}

// Starts the current card's level at the price ShowButtonPlay left behind. An advert price ends in
// a request; otherwise the level is started and any gold or diamonds are spent.
void PopupChallenge::PlayOnClick() {
  const ItemChallenge* item = CurrentItem();
  if (!item || item->State() == ChallengeState::Lock) return;
  // Saved before leaving, so that BuildList reopens on this card and PayWonChallenge pays for the
  // level that was played.
  MainModel::SetCurrentChallengeIndex(CurrentPage());
  const int32_t level = item->Level();
  const RequireCondition price = _requireToPlay;
  // This path returns without starting the level or spending money; the level number goes along
  // with the advert request.
  if (price.ads) {
    TrackingManager::WatchAdsReplayChallenge(level);
    AdsManager::Instance(&GetWorld()).RequestReward(GC::ADS_REPLAY_LEVEL_CHALLENGE, AdData(level));
    return;
  }
  MainController::GoToIngame(level);
  GameController::PlayLevelChallenge(level);
  // One currency is charged at most, matching the single price on the button.
  if (price.gold > 0) {
    MainModel::SpendMoney(price.gold, 0);
  } else if (price.diamond > 0) {
    MainModel::SpendMoney(0, price.diamond);
  }
  // Comes after SpendMoney because the figure is worked out from totalGold: with maximumGold at
  // 900 and totalGold at 650 it reports 250.
  if (!price.isFree()) UserPropertyManager::TotalSpent(MainModel::maximumGold - MainModel::totalGold);
}

// Relies on BuildList having selected the page saved by PlayOnClick, so the current card is the
// one just played. The money is booked at once; the sequence started at the end merely shows it
// arriving.
void PopupChallenge::PayWonChallenge() {
  const ItemChallenge* item = CurrentItem();
  if (!item) return;
  const int32_t gold = item->goldReward;
  const int32_t diamond = item->diamondReward;
  MainModel::GainMoney(gold, diamond);
  UserPropertyManager::TotalEarn(MainModel::maximumGold);
  Log::Debug(Concat("Challenge level ", item->Level(), " won: ", gold, " gold, ", diamond, " diamonds"));
  StartSequence(IReward(gold, diamond));
}

// A coroutine: the amounts are taken by value so that they are still valid after the wait. The two
// flights are started, not awaited, and so run side by side.
Sequence PopupChallenge::IReward(int32_t gold, int32_t diamond) {
  co_await Wait(kRewardDelaySeconds);
  SetActive(parts_.effectWin, true);
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_WIN);
  // Gold flies as a fixed number of icons, whatever the amount, while diamonds fly one icon
  // apiece. The totalValue passed to a flight is read after GainMoney, so it is the sum the label
  // should end on.
  if (gold > 0) {
    StartSequence(ui::IFlyMoney(*this, {.icon = parts_.objectGold,
                                        .target = parts_.totalGoldPosition,
                                        .layer = parts_.canvas,
                                        .total = parts_.textGoldTotal,
                                        .count = kGoldIconsFlown,
                                        .totalValue = MainModel::totalGold,
                                        .landed = [] { MainController::onUpdateMoneyBox(); }}));
  }
  // A zero reward starts no flight, so nothing flies from a row that ShowAmount has hidden.
  if (diamond > 0) {
    StartSequence(ui::IFlyMoney(*this, {.icon = parts_.objectDiamond,
                                        .target = parts_.totalDiamondPosition,
                                        .layer = parts_.canvas,
                                        .total = parts_.textDiamondTotal,
                                        .count = diamond,
                                        .totalValue = MainModel::totalDiamond,
                                        .landed = [] { MainController::onUpdateMoneyBox(); }}));
  }
}

void PopupChallenge::CloseOnClick() {
  // Interaction goes off first, so a second tap while the popup shrinks cannot close it twice or
  // start a level. The object itself is deactivated when the disappear animation completes.
  if (auto* group = GetObject().GetComponent<CanvasGroup>()) group->SetInteractable(false);
  MainController::UnlockAnimations();
  PlayWidgetAnimation(&GetObject(), ANIM_POPUP_CHALLENGE_DISAPPEAR);
  MainController::ShowHomeButtons();
  MainController::UpdateMainUI(PopupType::Challenge);
}

// Redirects a cloned popup to its own widgets. The parts and the card list both need it; a
// reference left out would keep acting on the source popup.
void PopupChallenge::RemapReferences(const CloneMap& map) {
  PopupChallengeParts& p = parts_;
  p.challengeSelection = map.Map(p.challengeSelection);
  p.objectItem = map.Map(p.objectItem);
  for (Ref<Object>* object : {&p.layout, &p.canvas, &p.totalGoldPosition, &p.totalDiamondPosition, &p.objectGold,
                              &p.objectDiamond, &p.effectWin}) {
    *object = map.Map(*object);
  }
  for (Ref<Text>* text : {&p.textGold, &p.textDiamond, &p.textPlay, &p.textLock, &p.textPrice, &p.textGoldTotal,
                          &p.textDiamondTotal}) {
    *text = map.Map(*text);
  }
  for (Ref<Image>* image : {&p.iconAds, &p.iconMoney}) *image = map.Map(*image);
  for (Ref<Button>* button :
       {&p.btnWatchAds, &p.btnCostMoney, &p.btnLock, &p.btnClose, &p.btnArrowLeft, &p.btnArrowRight}) {
    *button = map.Map(*button);
  }
  for (Ref<ItemChallenge>& item : _items) item = map.Map(item);
}

// ---- The popup as built ------------------------------------------------------------------------------

namespace {

using namespace ui;

// The panel ends above the advert banner.
constexpr Vec2 kPanelSize{1000.0f, 1580.0f};
constexpr Vec2 kViewSize{800.0f, 1000.0f};
// Narrower than the view by 40 units, which AddSelection uses as the gap: card plus gap is 760 +
// 40 = 800, one view width, so the neighbours lie outside the mask while a page is at rest.
constexpr Vec2 kCardSize{760.0f, 980.0f};
// Centres of the three bands, measured from the middle of the content: the view covers 580 to
// -420, the reward row -455 to -545 and the buttons -585 to -735, so they do not overlap. Check
// this when changing a height.
constexpr float kViewY = 80.0f;
constexpr float kRewardY = -500.0f;
constexpr float kButtonsY = -660.0f;
constexpr Vec2 kButtonSize{460.0f, 150.0f};

// The motions scale the content, not the popup object, which keeps its own scale. The names must
// match those that Appear and CloseOnClick play.
void AddMotions(Object& popup, Object& content) {
  popup.AddComponent<CanvasGroup>();
  WidgetAnimation& animation = popup.AddComponent<WidgetAnimation>();
  const Ref<Object> panel(content);
  animation.Set(std::string(kAnimAppear), [panel](Object&) {
    // The disappear motion leaves the panel at 0 but a newly built one stands at 1, so the start
    // is set explicitly.
    panel->Transform().localScale = {0.0f, 0.0f};
    return tween::Scale(*panel, 1.0f, PopupChallenge::kAppearSeconds).SetEase(Ease::OutBack);
  });
  animation.Set(std::string(PopupChallenge::ANIM_POPUP_CHALLENGE_DISAPPEAR), [panel](Object& target) {
    return tween::Scale(*panel, 0.0f, PopupChallenge::kAppearSeconds)
        .SetEase(Ease::InBack)
        .OnComplete([hidden = Ref<Object>(target)] {
          // Hiding waits for the end of the tween, or the shrinking would not be seen. The
          // reference is checked because the popup may be gone by then.
          if (hidden) hidden->SetActive(false);
        });
  });
}

/// The card viewport: one card a page, swiped or turned by the arrows.
PageScroller& AddSelection(Object& content, PopupChallengeParts& parts) {
  Object& viewport = AddNode(content, "challenge-selection", {0.0f, kViewY}, kViewSize);
  viewport.AddComponent<RectMask>();
  // Gives the viewport a surface for swipes to land on, as the card backgrounds do not catch rays.
  viewport.AddComponent<RaycastTarget>();
  // The width starts at 0 and comes from fitContent as cards are added.
  Object& cards = AddNode(viewport, "layout", {}, {0.0f, kCardSize.y});
  cards.AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{
      .spacing = kViewSize.x - kCardSize.x, .childAlignment = Alignment::Left, .fitContent = true});
  PageScroller& scroller = viewport.AddComponent<PageScroller>();
  scroller.SetContent(cards);
  parts.layout = Ref<Object>(cards);
  // The template goes under content rather than under the card row, so that it does not become a
  // page itself.
  parts.objectItem = Ref<ItemChallenge>(BuildItemChallengeTemplate(content, kCardSize));
  return scroller;
}

/// "Reward", then the coin and the gem with their amounts; returns the coin.
Object& AddRewardBox(Object& content, PopupChallengeParts& parts) {
  AddLabel(content, "text-reward", "Reward", {-260.0f, kRewardY}, {240.0f, 80.0f},
           {.size = 48.0f, .color = kInk, .outline = 0.0f});
  Object& gold = AddNode(content, "reward-gold", {-20.0f, kRewardY}, {240.0f, 90.0f});
  Image& coin = AddPicture(gold, "icon", "items/coin", {-70.0f, 0.0f}, {84.0f, 84.0f});
  parts.textGold = Ref<Text>(AddLabel(gold, "text-gold", "0", {60.0f, 0.0f}, {170.0f, 80.0f},
                                      {.size = 56.0f, .color = kGold, .outline = 7.0f, .align = TextAlign::Left}));
  // BuildPopupChallenge looks up this node and its "icon" child by name; rename them in both
  // places.
  Object& diamond = AddNode(content, "reward-diamond", {250.0f, kRewardY}, {240.0f, 90.0f});
  AddPicture(diamond, "icon", "items/diamond", {-70.0f, 0.0f}, {84.0f, 84.0f});
  parts.textDiamond = Ref<Text>(AddLabel(diamond, "text-diamond", "0", {60.0f, 0.0f}, {170.0f, 80.0f},
                                         {.size = 56.0f, .color = Color::Hex(0x9fe9ff), .outline = 7.0f,
                                          .align = TextAlign::Left}));
  return coin.GetObject();
}

// Creates the three buttons on the same spot. Two start hidden, and ShowButtonPlay later decides
// which one is seen. The captions are fetched as the child named "text", which AddWideButton has
// to provide.
void AddPlayButtons(Object& content, PopupChallengeParts& parts) {
  Button& video = AddWideButton(content, "btn-watch-ads", "green", "Play", {0.0f, kButtonsY}, kButtonSize);
  parts.iconAds = Ref<Image>(AddPicture(video.GetObject(), "icon-ads", parts.iconMoneySource.ads, {-150.0f, 4.0f}, {90.0f, 90.0f}));
  parts.textPlay = Ref<Text>(*video.GetObject().Find("text")->GetComponent<Text>());
  parts.btnWatchAds = Ref<Button>(video);

  Button& cost = AddWideButton(content, "btn-cost-money", "orange", "0", {0.0f, kButtonsY}, kButtonSize);
  parts.iconMoney = Ref<Image>(AddPicture(cost.GetObject(), "icon-money", parts.iconMoneySource.gold, {-150.0f, 4.0f}, {90.0f, 90.0f}));
  Object& price = *cost.GetObject().Find("text");
  // The same shift ShowPlayButton uses beside an icon; this button keeps its icon, so setting it
  // once is enough.
  price.Transform().anchoredPosition.x = PopupChallenge::kTextMarginWithIcon * 0.5f;
  parts.textPrice = Ref<Text>(*price.GetComponent<Text>());
  cost.GetObject().SetActive(false);
  parts.btnCostMoney = Ref<Button>(cost);

  Button& lock = AddWideButton(content, "btn-lock", "disabled", "Unlock level 1", {0.0f, kButtonsY}, kButtonSize);
  Text& lockText = *lock.GetObject().Find("text")->GetComponent<Text>();
  lockText.SetFontSize(44.0f);
  parts.textLock = Ref<Text>(lockText);
  lock.GetObject().SetActive(false);
  parts.btnLock = Ref<Button>(lock);
}

/// A hidden icon the flight copies, standing where the reward is shown.
Object& AddFlyingTemplate(Object& canvas, const char* name, std::string picture, const Object& over) {
  Image& icon = AddPicture(canvas, name, std::move(picture), {}, {84.0f, 84.0f});
  Object& object = icon.GetObject();
  const RectTransform& at = over.Transform();
  // The icon's position is relative to its row, so the row's own is added: for the coin, (-70, 0)
  // + (-20, -500) = (-90, -500). This holds because the canvas fills the content and shares its
  // centre.
  object.Transform().anchoredPosition = at.anchoredPosition + over.Parent()->Transform().anchoredPosition;
  object.SetActive(false);
  return object;
}

}  // namespace

// Builds the tree, collecting references in parts along the way. The reward box must exist before
// the flying icons, which copy their positions from it.
Object& BuildPopupChallenge(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "PopupChallenge", .title = "CHALLENGES", .panelSize = kPanelSize,
                                              .panelPosition = {0.0f, 5.0f}});
  Object& content = *frame.content;
  PopupChallengeParts parts;
  parts.btnClose = Ref<Button>(*frame.close);

  Image& rays = AddPicture(content, "effect-win", "ui/rays", {0.0f, kViewY}, {980.0f, 980.0f});
  rays.SetColor(Color::Hex(0xffcc2a, 0.7f));
  // Loops without end; a full turn at linear speed finishes where it began, so the restart shows
  // no jump.
  tween::Rotate(rays.GetObject(), -360.0f, 12.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  rays.GetObject().SetActive(false);
  parts.effectWin = Ref<Object>(rays.GetObject());

  const MoneyBox money =
      AddMoneyBox(content, {.name = "challenge-money", .position = {0.0f, 650.0f}, .goldX = -220.0f, .diamondX = 220.0f,
                            .frameSize = {280.0f, 84.0f}, .iconSize = 84.0f, .fontSize = 44.0f});
  parts.textGoldTotal = Ref<Text>(money.gold.text);
  parts.textDiamondTotal = Ref<Text>(money.diamond.text);
  // The icons beside the totals double as the points the reward flies to.
  parts.totalGoldPosition = Ref<Object>(money.gold.icon);
  parts.totalDiamondPosition = Ref<Object>(money.diamond.icon);

  parts.challengeSelection = Ref<PageScroller>(AddSelection(content, parts));
  Button& left = AddPictureButton(content, "btn-arrow-left", "ui/arrow", {-445.0f, kViewY}, {100.0f, 100.0f});
  // Mirrors the same arrow picture to point left.
  left.GetObject().Transform().localScale = {-1.0f, 1.0f};
  parts.btnArrowLeft = Ref<Button>(left);
  parts.btnArrowRight = Ref<Button>(AddPictureButton(content, "btn-arrow-right", "ui/arrow", {445.0f, kViewY}, {100.0f, 100.0f}));

  Object& coin = AddRewardBox(content, parts);
  AddPlayButtons(content, parts);

  Object& canvas = AddFill(content, "canvas");
  parts.canvas = Ref<Object>(canvas);
  parts.objectGold = Ref<Object>(AddFlyingTemplate(canvas, "fly-gold", "items/coin", coin));
  parts.objectDiamond = Ref<Object>(
      AddFlyingTemplate(canvas, "fly-diamond", "items/diamond", *content.Find("reward-diamond")->Find("icon")));
  // The canvas fills the content and was added later, so the close button is moved to the end to
  // stay above it.
  frame.close->GetObject().SetAsLastSibling();

  AddMotions(*frame.popup, content);
  // The references are moved into the component, so they must be filled in by this point; parts is
  // not to be used afterwards.
  frame.popup->AddComponent<PopupChallenge>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf
