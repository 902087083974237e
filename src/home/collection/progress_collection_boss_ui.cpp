/*
 * Works out once, in Start, how far the player is towards the next boss girl, and drives the
 * percentage, towers, bar, hero and mask from that one step count. Awake has to measure the bar
 * and the mask beforehand, because Start scales from their full sizes and overwrites the mask's
 * height. The builder lays everything out at full size with an empty bar and unlit towers, and
 * leaves the real values to Start.
 */
#include "home/collection/progress_collection_boss_ui.h"

#include <cmath>
#include <string>

#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/level/meters/meter_prefabs.h"
#include "ui/widgets.h"

namespace kf {
namespace {

namespace GC = GameConstant;

constexpr float kBarWidth = 400.0f;

}  // namespace

void ProgressCollectionBossUI::Awake() {
  if (parts_.button)
    connections_ += ui::OnTap(*parts_.button, [] { MainController::OpenPopup(PopupType::CollectionBoss); });
  // The full width as laid out: 400 - 12 = 388 for the bar built below.
  if (parts_.barProgress) m_maxWidthBarProgress = parts_.barProgress->GetObject().Transform().sizeDelta.x;
  // This is the mask's height; its width is left alone.
  if (parts_.rectMaskBossGirl) m_sizeMaskAvatarBoss = parts_.rectMaskBossGirl->Transform().sizeDelta.y;
}

void ProgressCollectionBossUI::OnDestroy() { connections_.Clear(); }

void ProgressCollectionBossUI::Start() {
  // The level the home screen's play button starts, not the one last played: a player who goes
  // home from a win screen sees the bar where that screen's meter left it.
  const int32_t frontier = MainModel::level;
  m_levelPlaying = frontier - 1;
  // The remainder of a negative number is negative in C++, so it is shifted up and reduced again
  // to stay within 0 to 4. Level 7 gives 6 and step 1, or 20%; level 0 gives -1 and step 4, though
  // that level is hidden below.
  const int32_t step = ((m_levelPlaying % M_MAX_PROCESS) + M_MAX_PROCESS) % M_MAX_PROCESS;
  m_percent = float(step) * (1.0f / float(M_MAX_PROCESS));
  m_config = MainModel::GetSkinCollectionBossGirl(frontier);
  // The skin is -1 when there is no boss girl to fill.
  m_show = frontier != 0 && m_config != -1;
  if (!m_show) {
    // Turns off the whole widget, its button included. The rest of the setup is skipped, as it
    // needs a valid skin.
    GetObject().SetActive(false);
    return;
  }
  // Rounded rather than cut, so that a float error cannot cost a percent.
  if (parts_.textPercent) parts_.textPercent->SetText(Concat(std::lround(m_percent * 100.0f), "%"));
  // Step 2 lights towers 0 and 1. Picture 0 is the lit one and picture 1 the unlit one.
  for (size_t i = 0; i < parts_.itemTower.size(); ++i)
    if (Image* tower = parts_.itemTower[i].Get()) tower->SetPicture(parts_.spriteTowers[int(i) < step ? 0 : 1]);
  if (parts_.barProgress) parts_.barProgress->SetFillAmount(m_percent);
  // The track's centre is x = 0, so the hero starts half a width to the left. At 40% of 388 he
  // stands at -194 + 155.2 = -38.8, level with the end of the fill.
  if (Object* avatar = parts_.rectAvatarHero.Get())
    avatar->Transform().anchoredPosition.x = -m_maxWidthBarProgress * 0.5f + m_percent * m_maxWidthBarProgress;
  if (SkeletonAnimation* hero = parts_.avatarHero.Get())
    SkeletonExtensions::SetMixSkin(*hero, MainModel::usedSkin, GC::SKIN_DEFAULT_WEAPON);
  // At step 0 the mask has no height, so it reveals nothing of the coloured figure.
  if (Object* mask = parts_.rectMaskBossGirl.Get()) mask->Transform().sizeDelta.y = m_sizeMaskAvatarBoss * m_percent;
  // Figure and shadow need the same skin, or the coloured part would not match the outline.
  for (const Ref<UpdateSkinGirl>& figure : {parts_.bossGirlFigure, parts_.bossGirlShadow})
    if (figure) figure->UpdateSkeleton(m_config);
}

// Every reference in the parts has to be listed, or a clone would go on changing the original's
// widgets.
void ProgressCollectionBossUI::RemapReferences(const CloneMap& map) {
  for (Ref<Image>& tower : parts_.itemTower) tower = map.Map(tower);
  parts_.barProgress = map.Map(parts_.barProgress);
  parts_.rectAvatarHero = map.Map(parts_.rectAvatarHero);
  parts_.avatarHero = map.Map(parts_.avatarHero);
  parts_.bossGirlFigure = map.Map(parts_.bossGirlFigure);
  parts_.bossGirlShadow = map.Map(parts_.bossGirlShadow);
  parts_.rectMaskBossGirl = map.Map(parts_.rectMaskBossGirl);
  parts_.textPercent = map.Map(parts_.textPercent);
  parts_.button = map.Map(parts_.button);
}

ProgressCollectionBossUI& BuildProgressCollectionBoss(Object& parent, Vec2 position) {
  ProgressCollectionBossParts parts;
  Object& root = ui::AddNode(parent, "progress-collection-boss", position, {640.0f, 200.0f});
  Button& frame = ui::AddPictureButton(root, "frame", "collection/bar-frame", {}, {640.0f, 200.0f});
  parts.button = Ref<Button>(frame);
  Object& track = ui::AddNode(root, "track", {-80.0f, -40.0f}, {kBarWidth, 34.0f});
  ui::SetPicture(track, "ui/bar-bg").SetPreserveAspect(false);
  Image& fill = ui::AddPicture(track, "bar-progress", "ui/bar-fill-gold", {}, {kBarWidth - 12.0f, 22.0f});
  fill.SetPreserveAspect(false);
  fill.SetFillMethod(FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  parts.barProgress = Ref<Image>(fill);
  for (size_t i = 0; i < parts.itemTower.size(); ++i) {
    // Each tower marks the end of its fifth of the track. The first is at -200 + 80 = -120 and the
    // last at 200, and both are then moved 20 to the left.
    const float x = -kBarWidth * 0.5f + kBarWidth * (float(i) + 1.0f) / float(parts.itemTower.size());
    parts.itemTower[i] = Ref<Image>(ui::AddPicture(track, Concat("tower-", i), parts.spriteTowers[1], {x - 20.0f, 50.0f}, {56.0f, 72.0f}));
  }
  Object& avatar = ui::AddNode(track, "avatar-hero", {-kBarWidth * 0.5f, 0.0f}, {60.0f, 60.0f});
  SkeletonGraphic& hero = ui::AddFigure(avatar, "hero", "hero", "idle", {0.0f, 6.0f}, {});
  hero.GetObject().Transform().localScale = {0.32f, 0.32f};
  parts.rectAvatarHero = Ref<Object>(avatar);
  parts.avatarHero = Ref<SkeletonAnimation>(hero);
  const BossGirlReveal girl = AddBossGirlReveal(root, {215.0f, -90.0f}, 0.75f);
  parts.bossGirlFigure = Ref<UpdateSkinGirl>(girl.colour);
  parts.bossGirlShadow = Ref<UpdateSkinGirl>(girl.silhouette);
  parts.rectMaskBossGirl = Ref<Object>(girl.mask);
  parts.textPercent = Ref<Text>(ui::AddLabel(root, "text-percent", "0%", {-80.0f, 60.0f}, {200.0f, 50.0f}, 40.0f));
  // The parts are moved into the component, so this comes after the last of them is filled in.
  return root.AddComponent<ProgressCollectionBossUI>(std::move(parts));
}

}  // namespace kf
