/*
 * Fills one challenge card from a ChallengeInfo and builds the hidden template that such cards are
 * copied from. Init stores the info first, then lets ShowBackground, ShowState and ShowTowers draw
 * from the stored fields. ShowState may also replace the rewards Init has just stored, so it has
 * to run after them. Parts are reached through references that RemapReferences redirects on
 * cloning, and the Show methods skip a part that is absent.
 */
#include "home/challenge/item_challenge.h"

#include <algorithm>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/widgets.h"

namespace kf {

namespace GC = GameConstant;

namespace {

constexpr Color kPassTint = Color::Hex(0x5ccf3c);
constexpr Color kFailTint = Color::Hex(0xf0434f);
// Applied on top of the picture's native size, for the lock alone.
constexpr float kLockScale = 2.0f;

}  // namespace

// Meant to run once on a fresh copy: ShowTowers lowers the title and adds icons relative to what
// is already there, so a second call would do both again.
void ItemChallenge::Init(const ChallengeInfo& info, int32_t premiumIndex) {
  _level = info.level;
  _title = info.title;
  _state = info.state;
  _nTowers = info.nTowers;
  _premiumIndex = premiumIndex;
  goldReward = info.gold;
  diamondReward = info.diamond;
  require = info.require;
  // Players count levels from 1 on every screen.
  if (parts_.textLevel) parts_.textLevel->SetText(Concat("Level ", int64_t(_level) + 1));
  if (parts_.textTitle) parts_.textTitle->SetText(_title);
  ShowBackground();
  ShowState();
  ShowTowers();
}

void ItemChallenge::ShowBackground() {
  Image* background = parts_.itemBackground.Get();
  if (!background) return;
  const auto& premium = parts_.bgImgSet.bgPremium;
  // The sign is tested before the cast, since -1 as size_t would be a huge index. Premium pictures
  // repeat after three: index 4 gives 4 % 3 = 1, the second picture.
  background->SetPicture(_premiumIndex >= 0 ? premium[size_t(_premiumIndex) % premium.size()] : parts_.bgImgSet.bgBoss);
}

void ItemChallenge::ShowState() {
  Image* icon = parts_.iconState.Get();
  // Done before the icon check, so a won card gets its replay reward even without an icon to draw.
  if (_state == ChallengeState::Pass) {
    goldReward = GC::DEFAULT_GOLD_REWARD_CHALLENGE;
    diamondReward = GC::DEFAULT_DIAMOND_REWARD_CHALLENGE;
  }
  if (!icon) return;
  const ChallengeStateIconData& set = parts_.iconStateSet;
  float scale = 1.0f;
  switch (_state) {
    case ChallengeState::Pass:
      icon->SetPicture(set.pass);
      icon->SetColor(kPassTint);
      break;
    case ChallengeState::Lock:
      icon->SetPicture(set.locked);
      icon->SetColor(Color::White());
      scale = kLockScale;
      break;
    case ChallengeState::Fail:
    // Both states are still to be won and share one mark; what tells them apart for the player is
    // the play button, which may ask a price for a skipped level.
    case ChallengeState::Skipped:
      icon->SetPicture(set.fail);
      icon->SetColor(kFailTint);
      break;
  }
  // Has to follow the switch, because the size comes from the picture chosen there.
  icon->SetNativeSize();
  icon->GetObject().Transform().localScale = {scale, scale};
}

void ItemChallenge::ShowTowers() {
  Text* caption = parts_.textTowers.Get();
  // A race has no castles. The icon row and the count are children of the caption, so hiding the
  // caption hides them as well, and the title moves down 50 units towards the freed space.
  if (_nTowers == 0) {
    if (caption) caption->GetObject().SetActive(false);
    if (Text* title = parts_.textTitle.Get()) title->GetObject().Transform().anchoredPosition.y -= kTitleDropWithoutTowers;
    return;
  }
  Object* line = parts_.lineTowers.Get();
  Object* icon = parts_.objectIconTower.Get();
  if (line && icon && _nTowers > 1) {
    // The template icon already stands in the row as the first castle, hence the -1 on both sides:
    // 3 castles add 2 copies, while 8 add min(7, 4) = 4 for five icons in all.
    const int32_t added = std::min(_nTowers - 1, kMaxTowerIcons - 1);
    for (int32_t i = 0; i < added; ++i) GetWorld().Instantiate(*icon, *line);
  }
  if (Text* count = parts_.textCountTower.Get()) {
    // Exactly five castles fit the row without a count; 8 castles show "+3".
    const bool more = _nTowers > kMaxTowerIcons;
    count->GetObject().SetActive(more);
    if (more) count->SetText(Concat("+", _nTowers - kMaxTowerIcons));
  }
}

// Points a cloned card at its own children instead of the source's. A new Ref in
// ItemChallengeParts must be added here too, or the copies would go on changing the original's
// part.
void ItemChallenge::RemapReferences(const CloneMap& map) {
  ItemChallengeParts& p = parts_;
  for (Ref<Text>* text : {&p.textLevel, &p.textTitle, &p.textTowers, &p.textCountTower}) *text = map.Map(*text);
  p.itemBackground = map.Map(p.itemBackground);
  p.iconState = map.Map(p.iconState);
  p.lineTowers = map.Map(p.lineTowers);
  p.objectIconTower = map.Map(p.objectIconTower);
}

// ---- The card as built ------------------------------------------------------------------------------

ItemChallenge& BuildItemChallengeTemplate(Object& parent, Vec2 size) {
  using namespace ui;
  Object& card = AddNode(parent, "item-challenge", {}, size);
  ItemChallengeParts parts;
  Object& background = AddFill(card, "background");
  // The background does not catch rays, so it is not what a swipe over the card hits.
  parts.itemBackground = Ref<Image>(background.AddComponent<Image>(ImageDef{.raycastTarget = false}));

  // Positions are measured from the card's centre: a height of 980 gives top = 490 and puts the
  // level label at y = 400.
  const float top = size.y * 0.5f;
  parts.textLevel = Ref<Text>(AddLabel(card, "text-level", "Level 1", {0.0f, top - 90.0f}, {size.x - 80.0f, 80.0f},
                                       {.size = 54.0f, .color = kCream, .outline = 7.0f}));
  parts.textTitle = Ref<Text>(AddLabel(card, "text-title", "", {0.0f, top - 185.0f}, {size.x - 60.0f, 100.0f},
                                       {.size = 64.0f, .color = kGold, .outline = 9.0f, .shrinkToFit = true}));
  Image& state = AddPicture(card, "icon-state", ChallengeStateIconData{}.fail, {0.0f, 40.0f}, {160.0f, 160.0f});
  parts.iconState = Ref<Image>(state);

  Text& towers = AddLabel(card, "text-towers", "Castles", {0.0f, -top + 230.0f}, {size.x - 80.0f, 70.0f},
                          {.size = 46.0f, .color = kCream, .outline = 6.0f});
  parts.textTowers = Ref<Text>(towers);
  // Parented to the caption so that ShowTowers can hide the whole castle block through one object.
  Object& line = AddNode(towers.GetObject(), "line-towers", {0.0f, -95.0f}, {440.0f, 90.0f});
  line.AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{.spacing = 14.0f, .childAlignment = Alignment::Center});
  parts.lineTowers = Ref<Object>(line);
  parts.objectIconTower = Ref<Object>(AddPicture(line, "icon-tower", "challenge/tower", {}, {72.0f, 90.0f}).GetObject());
  Text& count = AddLabel(towers.GetObject(), "text-count-tower", "+1", {290.0f, -95.0f}, {140.0f, 80.0f},
                         {.size = 56.0f, .color = kGold, .outline = 7.0f});
  count.GetObject().SetActive(false);
  parts.textCountTower = Ref<Text>(count);

  ItemChallenge& item = card.AddComponent<ItemChallenge>(std::move(parts));
  // The template stays inactive; whoever copies it has to activate the copy.
  card.SetActive(false);
  return item;
}

}  // namespace kf
