/*
 * Runs the offer from assembly to exit. The builder hands the component its figure and two
 * buttons, Awake connects them, and the first enable reads the boss girl from MainModel and starts
 * the timed reveal of the decline button. Both buttons end in Leave, which does not wait for the
 * video: the skin goes out with the ad request and the unlock arrives through MainController's
 * event, whose handler uses nothing of the popup.
 */
#include "home/collection/popup_free_boss_girl.h"

#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "home/collection/boss_girl_collection.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads_manager.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/level/meters/meter_prefabs.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {
namespace {

namespace GC = GameConstant;

constexpr Vec2 kPanelSize{860.0f, 1100.0f};

}  // namespace

void PopupFreeBossGirl::Awake() {
  // For the popup's life: the video's reward may come after the popup has closed.
  connections_ += MainController::onWatchCollectionBoss.Subscribe([](int32_t skin) { UnlockBossGirl(skin); });
  if (parts_.btnGet) connections_ += ui::OnTap(*parts_.btnGet, [this] { GetOnClick(); });
  if (parts_.noThanks) connections_ += ui::OnTap(*parts_.noThanks, [this] { NoThanksOnClick(); });
}

void PopupFreeBossGirl::OnDestroy() { connections_.Clear(); }

void PopupFreeBossGirl::OnEnable() {
  // Only the first enable sets up the offer; a later one keeps the skin and the buttons as they
  // are.
  if (shown_) return;
  shown_ = true;
  m_skin = MainModel::currentSkinBossGirl;
  if (parts_.noThanks) parts_.noThanks->GetObject().SetActive(false);
  // -1 stands for no boss girl: the figure keeps its built look and GetOnClick asks for no video.
  if (parts_.skinGirl && m_skin != -1) parts_.skinGirl->UpdateSkeleton(m_skin);
  StartSequence(IShowNoThanks());
}

Sequence PopupFreeBossGirl::IShowNoThanks() {
  co_await Wait(kNoThanksDelaySeconds);
  // Tested after the wait, as the button may have gone in the meantime.
  if (parts_.noThanks) parts_.noThanks->GetObject().SetActive(true);
}

void PopupFreeBossGirl::GetOnClick() {
  if (m_skin != -1) AdsManager::Instance(&GetWorld()).RequestReward(GC::ADS_WATCH_COLLECTION_BOSS, AdData(m_skin));
  Leave();
}

void PopupFreeBossGirl::NoThanksOnClick() { Leave(); }

void PopupFreeBossGirl::Leave() {
  // PopupMyCards sets this flag on its first enable, so once the album has been seen, leaving just
  // closes the offer.
  if (!MainModel::isFirstUsedMyCards) GameController::OpenPopup(PopupType::MyCards);
  GameController::ClosePopup(PopupType::FreeBossGirl);
}

// A clone starts with references to the original's children, and each is swapped for the copy's
// own. A reference added to the parts needs a line here too.
void PopupFreeBossGirl::RemapReferences(const CloneMap& map) {
  parts_.skinGirl = map.Map(parts_.skinGirl);
  parts_.btnGet = map.Map(parts_.btnGet);
  parts_.noThanks = map.Map(parts_.noThanks);
}

Object& BuildPopupFreeBossGirl(Object& parent) {
  PopupFrame shell = BuildPopupFrame(parent, {.name = "PopupFreeBossGirl", .title = "NEW BOSS GIRL",
                                              .panelSize = kPanelSize});
  Object& panel = *shell.content;
  // The popup is left by its two buttons only.
  shell.close->GetObject().SetActive(false);
  Image& rays = ui::AddPicture(panel, "rays", "ui/rays", {0.0f, 90.0f}, {720.0f, 720.0f});
  rays.SetAlpha(0.6f);
  // One full turn every 12 s. The linear ease keeps the speed even where one loop meets the next.
  tween::Rotate(rays.GetObject(), -360.0f, 12.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  ui::AddPicture(panel, "card", "collection/card", {0.0f, 90.0f}, {420.0f, 560.0f});
  UpdateSkinGirl& skin = AddBossGirlFigure(panel, "boss-girl", {0.0f, kPanelSize.y * 0.5f - 130.0f}, 1.9f);
  ui::AddLabel(panel, "text", "She wants to join your collection!", {0.0f, -240.0f}, {780.0f, 70.0f}, 40.0f);

  Button& get = ui::AddWideButton(panel, "btn-get", "green", "GET", {0.0f, -350.0f}, {440.0f, 140.0f});
  ui::AddPicture(get.GetObject(), "icon-ads", "icons/ads", {-140.0f, 4.0f}, {80.0f, 80.0f});
  Button& noThanks = ui::AddPictureButton(panel, "btn-no-thanks", "", {0.0f, -470.0f}, {360.0f, 70.0f});
  // Clears the button's own picture so that just the words show.
  noThanks.GetObject().GetComponent<Image>()->SetColor(Color::Clear());
  ui::AddLabel(noThanks.GetObject(), "text", "No thanks", {}, {360.0f, 70.0f}, {.size = 40.0f, .color = ui::kCream});
  noThanks.GetObject().SetActive(false);

  shell.popup->AddComponent<PopupFreeBossGirl>(
      PopupFreeBossGirlParts{.skinGirl = Ref<UpdateSkinGirl>(skin), .btnGet = Ref<Button>(get), .noThanks = Ref<Button>(noThanks)});
  return *shell.popup;
}

}  // namespace kf
