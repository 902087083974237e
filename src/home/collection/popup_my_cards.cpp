/*
 * Fills the album from the game's state each time the popup is enabled. Rebuild destroys the old
 * cards and builds one for each collection entry, and a card takes its whole look from MainModel
 * in a single Show call, so an unlock made while the album is open appears at the next enable. The
 * first enable also records that the album has been seen, which is what PopupFreeBossGirl checks
 * before opening it.
 */
#include "home/collection/popup_my_cards.h"

#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "home/collection/boss_girl_collection.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/level/meters/meter_prefabs.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {
namespace {

namespace GC = GameConstant;

constexpr Vec2 kPanelSize{1000.0f, 1500.0f};
constexpr Vec2 kCardSize{290.0f, 390.0f};
// Card size plus a gap of 20 each way. Change it together with kCardSize, or the cards overlap.
constexpr Vec2 kCardPitch{310.0f, 410.0f};
constexpr float kFirstRowY = 400.0f;

ItemCard& BuildItemCard(Object& parent, Vec2 position) {
  Object& card = ui::AddNode(parent, "item-card", position, kCardSize);
  ui::AddPicture(card, "card", "collection/card", {}, kCardSize);
  UpdateSkinGirl& skin = AddBossGirlFigure(card, "boss-girl", {0.0f, kCardSize.y * 0.5f - 135.0f}, 0.98f);
  // Dereferenced unchecked: AddBossGirlFigure has to put the skeleton on the same object as the
  // skin component.
  auto& figure = *skin.GetObject().GetComponent<SkeletonAnimation>();
  Image& lock = ui::AddPicture(card, "lock", "ui/lock", {0.0f, 10.0f}, {110.0f, 110.0f});
  // Inside the card's border.
  Text& title = ui::AddLabel(card, "text-title", "", {0.0f, -148.0f}, {240.0f, 40.0f},
                             {.size = 28.0f, .outline = 5.0f, .shrinkToFit = true});
  return card.AddComponent<ItemCard>(ItemCardParts{.textTitle = Ref<Text>(title),
                                                   .skinGirl = Ref<UpdateSkinGirl>(skin),
                                                   .skeleton = Ref<SkeletonAnimation>(&figure),
                                                   .unlockObject = Ref<Object>(lock.GetObject())});
}

}  // namespace

void ItemCard::Show(int32_t skin, int position) {
  m_skin = skin;
  const int32_t level = GC::LEVELS_PER_BOSS_GIRL * position;
  // The collection list holds the boss girls still locked, hence the negation.
  const bool unlocked = !MainModel::IsCollectionBossGirl(skin);
  if (Text* title = parts_.textTitle.Get()) {
    title->SetText(unlocked ? std::string() : Concat("Unlock level ", BossGirlLevelShown(position)));
    // A locked girl whose level has been reached keeps her lock but loses the title, since playing
    // further is no longer what she waits for.
    title->GetObject().SetActive(!unlocked && MainModel::levelPlaying < level);
  }
  if (SkeletonAnimation* figure = parts_.skeleton.Get()) {
    // Black tints the figure into a silhouette and a time scale of 0 freezes its animation. Both
    // are set either way, so Show can be called again on the same card.
    figure->SetColor(unlocked ? Color::White() : Color::Black());
    figure->SetTimeScale(unlocked ? 1.0f : 0.0f);
  }
  if (parts_.unlockObject) parts_.unlockObject->SetActive(!unlocked);
  if (parts_.skinGirl) parts_.skinGirl->UpdateSkeleton(skin);
}

void ItemCard::RemapReferences(const CloneMap& map) {
  parts_.textTitle = map.Map(parts_.textTitle);
  parts_.skinGirl = map.Map(parts_.skinGirl);
  parts_.skeleton = map.Map(parts_.skeleton);
  parts_.unlockObject = map.Map(parts_.unlockObject);
}

void PopupMyCards::Awake() {
  if (btnClose_) connections_ += ui::OnTap(*btnClose_, [this] { CloseOnClick(); });
}

void PopupMyCards::OnDestroy() { connections_.Clear(); }

void PopupMyCards::OnEnable() {
  if (!shown_) {
    shown_ = true;
    // Written once in the player's life; shown_ merely spares later enables the check.
    if (!MainModel::isFirstUsedMyCards) MainModel::UpdateFirstUsedMyCards(true);
  }
  Rebuild();
}

void PopupMyCards::Rebuild() {
  // A card may already be gone, so each is tested. The list is emptied before the content check,
  // so it holds no destroyed cards even when there is nowhere to build new ones.
  for (const Ref<ItemCard>& card : m_itemCards)
    if (card) card->GetObject().Destroy();
  m_itemCards.clear();
  Object* content = m_content.Get();
  if (!content) return;
  for (int i = 0; i < GC::COLLECT_BOSS_COUNT; ++i) {
    // Columns sit at -310, 0 and 310, and rows go down from 400. Card i = 5 has column 5 % 3 - 1 =
    // 1 and row 5 / 3 = 1, which puts it at (310, -10).
    const Vec2 at{kCardPitch.x * float(i % 3 - 1), kFirstRowY - kCardPitch.y * float(i / 3)};
    ItemCard& card = BuildItemCard(*content, at);
    // Positions count from 1, so the first card's level is one full LEVELS_PER_BOSS_GIRL and not
    // 0.
    card.Show(GC::COLLECT_BOSS_GIRL[size_t(i)], i + 1);
    m_itemCards.emplace_back(card);
  }
}

void PopupMyCards::CloseOnClick() { GameController::ClosePopup(PopupType::MyCards); }

void PopupMyCards::RemapReferences(const CloneMap& map) {
  m_content = map.Map(m_content);
  btnClose_ = map.Map(btnClose_);
  // Covers a popup cloned after its cards were built; the copy's next Rebuild must destroy its own
  // cards, not the original's.
  for (Ref<ItemCard>& card : m_itemCards) card = map.Map(card);
}

Object& BuildPopupMyCards(Object& parent) {
  PopupFrame shell = BuildPopupFrame(parent, {.name = "PopupMyCards", .title = "MY CARDS", .panelSize = kPanelSize});
  Object& cards = ui::AddNode(*shell.content, "cards", {0.0f, -10.0f}, {kPanelSize.x, kPanelSize.y - 200.0f});
  shell.popup->AddComponent<PopupMyCards>(Ref<Object>(cards), Ref<Button>(*shell.close));
  return *shell.popup;
}

}  // namespace kf
