/*
 * Builds the hidden objects of both cut scenes and hands them over as Refs. Figures meant for
 * copying (boss girl, meteor, smoke) sit under one inactive templates node, while each scene gets
 * its own inactive canvas carrying its component. BuildCutScenes works from the inside out: the
 * meteor comes before the witch that throws it, and the masks before the components that drive
 * them. Its results leave through `parts`, the popup manager and the shared AssetMapObjectManager.
 */
#include "tower/level/cut_scenes/cut_scene_prefabs.h"

#include <string>
#include <utility>
#include <vector>

#include "core/popup_manager.h"
#include "core/popup_type.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/level/cut_scenes/cut_scene.h"
#include "tower/level/cut_scenes/cut_scene_girl.h"
#include "tower/level/cut_scenes/object_boss_girl.h"
#include "tower/level/cut_scenes/object_witch_boss.h"
#include "tower/level/cut_scenes/popup_level_cut_scene.h"
#include "tower/level/level_scene.h"
#include "tower/objects/asset_map_object_manager.h"
#include "ui/widgets.h"

namespace kf {
namespace {

using namespace ui;

/// Enough black round the hole to cover the screen wherever the hole is.
constexpr float kCover = 2400.0f;
constexpr Color kFire = Color::Hex(0xffa22e);

Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

// The pivot at the bottom middle makes the node's position the place of the feet, so scaling grows
// the figure upwards from the ground. Raycasts are off so that a figure never takes a tap.
SkeletonAnimation& WorldFigure(Object& parent, std::string name, std::string figure, float scale) {
  SkeletonGraphic& body = AddFigure(parent, std::move(name), std::move(figure), "idle", {}, {});
  body.GetObject().Transform().pivot = {0.5f, 0.0f};
  body.GetObject().Transform().localScale = {scale, scale};
  body.SetRaycastTarget(false);
  return body;
}

/// Black all round a round hole the size of the object.
Object& BuildMask(Object& canvas) {
  // The four bars are anchored to this node's edges, so resizing or moving it carries the black
  // along. Even with the hole shrunk to nothing, the side bars reach 2400 units left and right of
  // it and 2400 up and down.
  Object& mask = Hidden(AddNode(canvas, "mask", {}, {2000.0f, 2000.0f}));
  AddFill(mask, "hole").AddComponent<Image>(ImageDef{.picture = "cutscene/iris", .raycastTarget = false});
  struct Side {
    const char* name;
    Vec2 anchor, pivot, size;
  };
  for (const Side& side : {Side{"left", {0.0f, 0.5f}, {1.0f, 0.5f}, {kCover, 2.0f * kCover}},
                           Side{"right", {1.0f, 0.5f}, {0.0f, 0.5f}, {kCover, 2.0f * kCover}},
                           Side{"top", {0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, kCover}},
                           Side{"bottom", {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, kCover}}}) {
    Object& bar = mask.CreateChild(side.name);
    RectTransform& rect = bar.Transform();
    rect.anchorMin = rect.anchorMax = side.anchor;
    // A width of 0 marks the top and bottom bars, which stretch between the hole's left and right
    // edges. The corners are left to the side bars, which are 4800 tall.
    if (side.size.x == 0.0f) {
      rect.anchorMin.x = 0.0f;
      rect.anchorMax.x = 1.0f;
    }
    // The pivot lies on the side opposite the anchor, so a bar grows away from the hole: the left
    // bar is anchored at x 0 with pivot x 1, which puts its right edge on the hole's left edge.
    rect.pivot = side.pivot;
    rect.sizeDelta = side.size;
    bar.AddComponent<Image>(ImageDef{.color = Color::Black(), .raycastTarget = false});
  }
  return mask;
}

// The meteor is a template that the witch copies for each throw. Children are added back to front:
// glows, then the rock, then the burst, which stays hidden until ExploseEffect lands.
Object& BuildMeteor(Object& holder) {
  Object& meteor = Hidden(AddNode(holder, "meteor", {}, {140.0f, 140.0f}));
  std::vector<Ref<Image>> blinks;
  for (const char* name : {"blink-1", "blink-2"}) {
    Image& glow = AddPicture(meteor, name, "items/glow", {}, {200.0f, 200.0f});
    glow.SetColor(kFire);
    glow.SetRaycastTarget(false);
    blinks.emplace_back(glow);
  }
  Image& rock = AddPicture(meteor, "rock", "items/meteor", {}, {140.0f, 140.0f});
  rock.SetRaycastTarget(false);
  Image& burst = AddPicture(meteor, "explose", "items/explosion", {}, {220.0f, 220.0f});
  burst.SetRaycastTarget(false);
  Hidden(burst.GetObject());
  meteor.AddComponent<ExploseEffect>(std::move(blinks), Ref<Object>(rock.GetObject()), Ref<Object>(burst.GetObject()));
  return meteor;
}

// The witch stands in the level's "game" world, but the meteor she is given stays among the
// templates and is copied from there.
ObjectWitchBoss& BuildWitch(Object& game, Object& meteor) {
  Object& witch = Hidden(AddNode(game, "witch-boss", {}, {}));
  SkeletonAnimation& body = WorldFigure(witch, "figure", "witch", 1.6f);
  return witch.AddComponent<ObjectWitchBoss>(Ref<Object>(body.GetObject()), Ref<Object>(meteor));
}

Object& BuildBossGirl(Object& holder) {
  Object& girl = Hidden(AddNode(holder, "boss-girl", {}, {}));
  SkeletonAnimation& body = WorldFigure(girl, "figure", "boss-girl", 1.7f);
  // The dresser must sit on the figure's own object, because ObjectBossGirl::SetSkin looks for it
  // there and not on the parent.
  body.GetObject().AddComponent<UpdateSkinGirl>();
  // The boss girls face left, towards the hero, as every figure of the enemy side does.
  girl.AddComponent<ObjectBossGirl>(Ref<SkeletonAnimation>(body));
  return girl;
}

/// Red deepening towards every edge of the screen, in bands.
CanvasGroup& BuildBloodMask(Object& screen) {
  Object& mask = Hidden(AddFill(screen, "blood-mask"));
  CanvasGroup& group = mask.AddComponent<CanvasGroup>(CanvasGroupDef{.alpha = 1.0f, .interactable = false, .blocksRaycasts = false});
  struct Band {
    float depth;
    float alpha;
  };
  // The bands start at the same edge and overlap, so their alphas build up: about 0.18 from 190 to
  // 120 units in, 0.39 from 120 to 60, and 0.60 in the outermost 60 (1 - 0.82 * 0.75 * 0.65).
  for (const Band band : {Band{190.0f, 0.18f}, Band{120.0f, 0.25f}, Band{60.0f, 0.35f}}) {
    for (const Vec2 edge : {Vec2{0.0f, 0.5f}, Vec2{1.0f, 0.5f}, Vec2{0.5f, 0.0f}, Vec2{0.5f, 1.0f}}) {
      Object& strip = mask.CreateChild("band");
      RectTransform& rect = strip.Transform();
      // The left and right edges have y 0.5. Their strips are pinned in x and stretched over the
      // full height, while the top and bottom strips are pinned in y and stretched over the width.
      const bool side = edge.y == 0.5f;
      rect.anchorMin = {side ? edge.x : 0.0f, side ? 0.0f : edge.y};
      rect.anchorMax = {side ? edge.x : 1.0f, side ? 1.0f : edge.y};
      // With pivot and anchor on the same edge the strip grows inwards, the reverse of the bars
      // round the iris.
      rect.pivot = edge;
      rect.sizeDelta = side ? Vec2{band.depth, 0.0f} : Vec2{0.0f, band.depth};
      strip.AddComponent<Image>(ImageDef{.color = Color::Hex(0xb3213a, band.alpha), .raycastTarget = false});
    }
  }
  return group;
}

// The record list belongs to a shared manager, so an earlier boss girl is dropped first. Building
// the level scene again then leaves one record, pointing at the new figure.
void RegisterBossGirl(Object& girl) {
  std::vector<AssetMapObject>& records = AssetMapObjectManager::Instance().mapObjects;
  std::erase_if(records, [](const AssetMapObject& record) { return record.type == ObjectType::BossGirl; });
  records.push_back({ObjectType::BossGirl, Ref<Object>(girl)});
}

}  // namespace

void BuildCutScenes(Object& level, Object& popups, PopupManager& manager, GamePlayParts& parts) {
  Object& templates = Hidden(AddNode(level, "cut-scene-templates", {}));
  RegisterBossGirl(BuildBossGirl(templates));
  Object& meteor = BuildMeteor(templates);

  Object& opening = Hidden(AddFill(level, "cut-scene"));
  Object& mask = BuildMask(opening);
  ObjectWitchBoss* witch = parts.game ? &BuildWitch(*parts.game, meteor) : nullptr;
  opening.AddComponent<CutScene>(CutSceneParts{.level = parts, .mask = Ref<Object>(mask), .witch = Ref<ObjectWitchBoss>(witch)});
  parts.canvasCutScene = Ref<Object>(opening);

  Object& girlScene = Hidden(AddFill(level, "cut-scene-girl"));
  // Over the offer's dimmed backdrop, under the level's cover.
  Object& screen = level.Parent() ? *level.Parent() : girlScene;
  CanvasGroup& blood = BuildBloodMask(screen);
  // The mask was added last. Moving it to the last index but one puts it just under the former
  // last child: of 6 children it goes from index 5 to 4. Inside girlScene it is the sole child and
  // the index would be -1, hence the test.
  if (&screen != &girlScene) blood.GetObject().SetSiblingIndex(int(screen.ChildCount()) - 2);
  // Unlike the girl and the meteor, the cloud is not switched off itself; the inactive templates
  // node keeps it from showing.
  Image& cloud = AddPicture(templates, "effect-cloud", "cutscene/cloud", {}, {100.0f, 80.0f});
  cloud.SetRaycastTarget(false);
  // The scene keeps its own copy of `parts` as they stand here: canvasCutScene is already filled
  // in, canvasCutSceneGirl not yet.
  girlScene.AddComponent<CutSceneGirl>(
      CutSceneGirlParts{.level = parts, .bloodMask = Ref<CanvasGroup>(blood), .effectCloud = Ref<Object>(cloud.GetObject())});
  parts.canvasCutSceneGirl = Ref<Object>(girlScene);

  manager.Register(PopupType::LevelCutScene, BuildPopupLevelCutScene(popups));
}

}  // namespace kf
