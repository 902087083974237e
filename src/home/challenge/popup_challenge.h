#pragma once
// The challenge list of the home screen: one card a page for every "superhard" and "boss" level
// of the catalogue, in order, paged by swiping or by the arrows. Under the card shown stand its
// reward and its play button: locked ("Unlock level N") while the level is ahead, "Replay" once
// paid, and for a level reached and skipped its price (a video, gold or diamonds; a price the
// player cannot afford greys the button). Playing remembers the card, so the list opens on it
// again, and starts the level as a challenge. The cards are built the first time the list shows
// in a home scene; coming back from a won challenge the list pays the card's reward with a
// flight of coins into the totals. The list animates itself: the popup manager only shows it,
// and closing plays "popup-challenge-disappear" and brings the home buttons back.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"
#include "home/challenge/item_challenge.h"
#include "tower/data/level_config.h"
#include "tower/level/popup_require_to_play.h"

namespace kf {

class Button;
class Image;
class Object;
class PageScroller;
class Text;

struct PopupChallengeParts {
  Ref<PageScroller> challengeSelection;
  Ref<ItemChallenge> objectItem;  ///< the hidden card template
  Ref<Object> layout;             ///< the scroller's content, parent of the cards
  Ref<Text> textGold;             ///< the reward of the card shown
  Ref<Text> textDiamond;
  Ref<Image> iconAds;             ///< on the video button
  Ref<Text> textPlay;             ///< the video button's caption
  Ref<Button> btnWatchAds;
  Ref<Button> btnCostMoney;
  Ref<Button> btnLock;
  Ref<Text> textLock;
  Ref<Text> textPrice;
  Ref<Image> iconMoney;
  Ref<Button> btnClose;
  Ref<Button> btnArrowLeft;
  Ref<Button> btnArrowRight;
  Ref<Object> canvas;  ///< holds the flying coins, above everything else of the list
  Ref<Object> totalGoldPosition;
  Ref<Object> totalDiamondPosition;
  Ref<Text> textGoldTotal;
  Ref<Text> textDiamondTotal;
  Ref<Object> objectGold;  ///< hidden coin the flight copies, where the reward is shown
  Ref<Object> objectDiamond;
  Ref<Object> effectWin;
  IconSource iconMoneySource;
  ButtonImageData imgBtnSet;
};

class PopupChallenge final : public Cloneable<PopupChallenge> {
 public:
  static constexpr std::string_view ANIM_POPUP_CHALLENGE_DISAPPEAR = "popup-challenge-disappear";
  static constexpr float kTextMarginWithIcon = 75.0f;
  static constexpr float kRewardDelaySeconds = 0.5f;
  static constexpr int32_t kGoldIconsFlown = 10;
  static constexpr float kAppearSeconds = 0.3f;

  PopupChallenge() = default;
  explicit PopupChallenge(PopupChallengeParts parts) : parts_(std::move(parts)) {}

  void PlayOnClick();
  void CloseOnClick();
  void ArrowRightOnClick();
  void ArrowLeftOnClick();
  /// The scroller turned to another card.
  void OnItemSelectionChange();

  const std::vector<Ref<ItemChallenge>>& Items() const { return _items; }
  /// The card shown, or null before the list is built or when it is empty.
  ItemChallenge* CurrentItem() const;
  int32_t CurrentPage() const;
  /// What playing the card shown costs now: free, a video, gold or diamonds.
  const RequireCondition& RequireToPlay() const { return _requireToPlay; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void BuildList();
  void ShowReward();
  void ShowButtonPlay();
  void ShowTotals();
  void ShowPlayButton(bool withIcon, std::string_view caption);
  void PayWonChallenge();
  Sequence IReward(int32_t gold, int32_t diamond);
  void Appear();

  PopupChallengeParts parts_;
  std::vector<Ref<ItemChallenge>> _items;
  int32_t _nPremiumLevels = 0;
  RequireCondition _requireToPlay;
  bool built_ = false;
  ConnectionSet connections_;
};

/// The list's popup under `parent`, hidden, with its component; register it as Challenge.
Object& BuildPopupChallenge(Object& parent);

}  // namespace kf
