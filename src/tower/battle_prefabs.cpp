/*
 * Builds in code the object trees that battles are made of. BuildBattleTemplates makes a hidden
 * castle, bean, special key and a shelf with one occupant per tag; the helpers above it create the
 * objects, then attach the components that receive references to them. BuildStartingCastle clones
 * the castle template and gives it one blue floor, and BuildHero then puts the hero on that
 * floor's entrance, so the three must run in that order. Object names and the order of children
 * matter, because the later steps find their objects by path and by index.
 */
#include "tower/battle_prefabs.h"

#include <cctype>
#include <string>
#include <string_view>

#include "core/game_constant.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/actors/ally.h"
#include "tower/actors/alphabet_enemy.h"
#include "tower/actors/archer_enemy.h"
#include "tower/actors/minion_shield.h"
#include "tower/actors/red_enemy.h"
#include "tower/bean.h"
#include "tower/blue_player.h"
#include "tower/hero_cut_scenes.h"
#include "tower/hero_tap_duel.h"
#include "tower/castle.h"
#include "tower/floor_node.h"
#include "tower/key_special.h"
#include "tower/objects/map_object.h"
#include "tower/objects/object_key.h"
#include "tower/objects/object_multiply.h"
#include "tower/objects/object_plus.h"
#include "tower/objects/object_subtract.h"
#include "tower/objects/object_treasure.h"
#include "tower/slot.h"

namespace kf {

using tower::Slot;
namespace {

namespace gc = GameConstant;

// These sizes depend on one another: the castle's height of 240 is one floor of 200 with a gap of
// 20 below and above, and the first floor's centre lies at 20 + 100 = 120.
constexpr Vec2 kFloorSize{420.0f, 200.0f};
constexpr Vec2 kCastleSize{460.0f, 240.0f};
constexpr float kNodeSpace = 20.0f;
/// The first floor's centre: one gap above the castle's bottom edge.
constexpr Vec2 kFirstFloor{0.0f, kNodeSpace + kFloorSize.y / 2.0f};
// Places are 100 wide, so a spacing of 105 leaves 5 units between neighbours and lets four of them
// fit on a floor of 420.
constexpr float kPlaceSpacing = 105.0f;
constexpr Vec2 kPlaceSize{100.0f, 150.0f};
constexpr Vec2 kOccupantFigureSize{120.0f, 170.0f};
/// Swords are drawn upright inside this box, between the floor's plank and their number.
constexpr Vec2 kWeaponBox{110.0f, 146.0f};
constexpr float kWeaponCentreY = -2.0f;

struct CastlePictures {
  std::string inside, root, roof, floor;
};
const CastlePictures kEnemyPictures{"castle/enemy-inside", "castle/enemy-root", "castle/enemy-roof",
                                    "castle/enemy-floor"};
const CastlePictures kBluePictures{"castle/blue-inside", "castle/blue-root", "castle/blue-roof", "castle/blue-floor"};

// The new object belongs to its parent; the returned reference is for finishing it. The position
// is measured from the anchors, so a caller that changes the anchors afterwards also changes what
// the position means.
Object& Child(Object& parent, std::string name, Vec2 at, Vec2 size = {}) {
  Object& child = parent.CreateChild(std::move(name));
  child.Transform().anchoredPosition = at;
  child.Transform().sizeDelta = size;
  return child;
}

// With anchors on opposite corners and sizeDelta zero, the object matches its parent's rectangle
// and follows when the parent is resized. This overwrites any size given to Child.
void Stretch(Object& object, Vec2 pivot = {0.5f, 0.5f}) {
  RectTransform& rect = object.Transform();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.sizeDelta = {};
  rect.pivot = pivot;
}

// Anchoring to the bottom centre keeps a part at the same height above the castle's base when the
// castle grows.
void AnchorBottom(Object& object, Vec2 pivot) {
  RectTransform& rect = object.Transform();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
  rect.pivot = pivot;
}

// Rays are off by default so that decoration does not take the pointer from the floor behind it;
// MakeFloor turns them on for the floor's own picture.
Image& Picture(Object& object, std::string picture, bool catchesRays = false) {
  return object.AddComponent<Image>(ImageDef{.picture = std::move(picture), .raycastTarget = catchesRays});
}

// Effects start switched off, since showing one means switching its object on. A caller that wants
// it visible from the start must activate it afterwards, as AddObject can.
Object& Effect(Object& parent, std::string name, std::string picture, Vec2 size, Color tint = Color::White()) {
  Object& effect = Child(parent, std::move(name), {}, size);
  effect.AddComponent<Image>(ImageDef{.picture = std::move(picture), .color = tint, .raycastTarget = false});
  effect.SetActive(false);
  return effect;
}

/// A number over an occupant. Places stand close together, so a long number shrinks to its
/// place's width rather than running into its neighbour's ("x2" and "- 105" reading "x2 - 105").
constexpr float kPlaceLabelWidth = kPlaceSpacing - 8.0f;

Text& Label(Object& parent, Vec2 at, float size = 44.0f, float width = kPlaceLabelWidth) {
  Object& label = Child(parent, "label", at, {width, 60.0f});
  return label.AddComponent<Text>(
      TextDef{.size = size, .outlineWidth = 4.0f, .outlineColor = Color::Hex(0x2b2145), .shrinkToFit = true});
}

/// A figure standing on `feet`, drawn smaller when it is taller than its place allows (the boss
/// would otherwise put its head through the floor above).
Object& FigureChild(Object& parent, const FigureDef& def, Vec2 feet, Vec2 size) {
  Object& body = Child(parent, "figure", feet, size);
  // The pivot at the bottom centre puts the feet on the given point and keeps them there when the
  // body is scaled down below.
  body.Transform().pivot = {0.5f, 0.0f};
  Figure::Add(body, def);
  auto* figure = body.GetComponent<SkeletonGraphic>();
  // A figure with no skeleton counts as height 0 and keeps its full scale.
  const Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  const float height = skeleton ? skeleton->Data().Size().y : 0.0f;
  if (height > size.y) {
    // The scale is uniform, so proportions hold: a skeleton 340 high in a box of 170 is drawn at
    // 0.5. Shorter figures are not enlarged.
    const float fit = size.y / height;
    body.Transform().localScale = {fit, fit};
  }
  return body;
}

// ---- Floors and castles ---------------------------------------------------------------------------

Object& MakeFloor(Object& inside, const std::string& picture, const BattleArt& art,
                  std::shared_ptr<const MapObjectData> data) {
  // The floor is anchored to the bottom of the castle's inside, so kFirstFloor's 120 is a height
  // above that edge.
  Object& floor = Child(inside, "floor", kFirstFloor, kFloorSize);
  AnchorBottom(floor, {0.5f, 0.5f});
  Picture(floor, picture, true);
  Object& stroke = Child(floor, "stroke", {});
  Stretch(stroke);
  stroke.AddComponent<Image>(ImageDef{.color = {1.0f, 1.0f, 1.0f, 0.25f}, .raycastTarget = false});
  stroke.SetActive(false);
  Object& hover = Child(floor, "stroke-hover", {});
  Stretch(hover);
  hover.AddComponent<Image>(ImageDef{.color = Color::Hex(0xfff38c, 0.45f), .raycastTarget = false});
  hover.SetActive(false);
  Object& lock = Child(floor, "lock", {0.0f, -60.0f}, {110.0f, 130.0f});
  lock.Transform().pivot = {0.5f, 0.0f};
  Figure::Add(lock, art.padlock);
  lock.SetActive(false);
  // This is created before the places so that they stay the last children; anything added after
  // them would break the lookup of the entrance in BuildHero.
  Object& keyPlace = Child(floor, "key-special", {150.0f, 60.0f});
  // Places in reverse: the last child is place 0, the entrance by the door.
  for (int place = 3; place >= 0; --place) {
    // Place 0 is centred at -160 and place 3 at -160 + 3 * 105 = 155, so together they span -210
    // to 205 of a floor reaching from -210 to 210.
    Object& slot = Child(floor, Concat("slot-", place), {-160.0f + kPlaceSpacing * float(place), -15.0f}, kPlaceSize);
    slot.AddComponent<Slot>(Color::White(), 0);
  }
  floor.AddComponent<FloorNode>(
      FloorParts{Ref<Object>(stroke), Ref<Object>(hover), Ref<Object>(lock), Ref<Object>(keyPlace)}, std::move(data));
  // The floor is a template inside its castle, so it stays hidden; a copy has to be switched on,
  // as BuildStartingCastle does.
  floor.SetActive(false);
  return floor;
}

// Assembles base, inside and roof around one hidden floor. The pictures set the first look, while
// blueSkin is the blue set whatever pictures are passed, so an enemy castle also carries the names
// of its blue look.
Object& MakeCastle(Object& parent, std::string name, const CastlePictures& pictures, float widthSpace,
                   const BattleArt& art, std::shared_ptr<const MapObjectData> data) {
  Object& castle = Child(parent, std::move(name), {}, kCastleSize);
  // With the pivot at the bottom, a change of height leaves the base where it is and moves the
  // top.
  castle.Transform().pivot = {0.5f, 0.0f};
  Object& root = Child(castle, "root", {0.0f, 30.0f}, {500.0f, 160.0f});
  // The base hangs from its top edge, placed 30 above the castle's bottom, so the two overlap by
  // 30 and show no seam.
  AnchorBottom(root, {0.5f, 1.0f});
  Image& rootImage = Picture(root, pictures.root);
  Object& inside = Child(castle, "inside", {});
  Stretch(inside, {0.5f, 0.0f});
  Image& insideImage = Picture(inside, pictures.inside);
  Object& floor = MakeFloor(inside, pictures.floor, art, std::move(data));
  Object& roof = Child(castle, "roof", {0.0f, -40.0f}, {500.0f, 340.0f});
  // The roof is tied to the castle's top edge and rises with it; its offset of -40 sinks it 40
  // units into the walls.
  roof.Transform().anchorMin = roof.Transform().anchorMax = {0.5f, 1.0f};
  roof.Transform().pivot = {0.5f, 0.0f};
  Image& roofImage = Picture(roof, pictures.roof);
  Castle::Def def;
  def.castleHeight = Ref<Object>(castle);
  def.objectNode = Ref<Object>(floor);
  def.inside = Ref<Object>(inside);
  def.insideImage = Ref<Image>(insideImage);
  def.rootImage = Ref<Image>(rootImage);
  def.roofImage = Ref<Image>(roofImage);
  def.blueSkin = {kBluePictures.inside, kBluePictures.root, kBluePictures.roof, kBluePictures.floor};
  def.nodeSpace = kNodeSpace;
  def.widthSpace = widthSpace;
  def.lowestPosition = kFirstFloor;
  castle.AddComponent<Castle>(std::move(def));
  return castle;
}

// ---- Occupants --------------------------------------------------------------------------------

Object& Occupant(Object& shelf, std::string_view tag) {
  // The tag serves as both the object's name and its tag. Occupants are hidden because they are
  // patterns on the shelf, not actors in play.
  Object& occupant = Child(shelf, std::string(tag), {}, kPlaceSize);
  occupant.SetTag(std::string(tag));
  occupant.SetActive(false);
  return occupant;
}

EnemyParts EnemyBody(Object& occupant, const FigureDef& def) {
  // A place is 150 high and measured from its centre, so -75 puts the feet on its lower edge.
  Object& body = FigureChild(occupant, def, {0.0f, -75.0f}, kOccupantFigureSize);
  Object& blood = Effect(occupant, "effect-blood", "items/explosion", {120.0f, 120.0f}, Color::Hex(0xf0434f));
  return {Ref<Object>(body), Ref<Object>(blood)};
}

/// The look a tag asks for: its number, or its letter in lower case.
FigureDef WithVariantSkin(FigureDef def, std::string_view tag, const BattleArt& art) {
  // Art without variant skins keeps the skin already in the definition, so its variants look
  // alike.
  if (!art.variantSkins) return def;
  // "enemy-3" gives "3", and a tag ending in "-A" gives "a". Without a dash, npos + 1 wraps to 0
  // and the whole tag becomes the skin name.
  std::string variant(tag.substr(tag.find('-') + 1));
  // The cast is needed because tolower is undefined for negative char values other than EOF.
  for (char& c : variant) c = char(std::tolower(static_cast<unsigned char>(c)));
  def.skin = variant;
  return def;
}

// The body and blood come first because the enemy's constructor takes them; the label is attached
// afterwards, through the base class's setter, so this serves any enemy built from EnemyParts
// alone.
template <class Enemy>
void AddEnemy(Object& shelf, std::string_view tag, const FigureDef& def) {
  Object& occupant = Occupant(shelf, tag);
  EnemyParts parts = EnemyBody(occupant, def);
  Text& label = Label(occupant, {0.0f, 110.0f});
  occupant.AddComponent<Enemy>(std::move(parts)).SetPointLabel(&label);
}

void AddShieldMinion(Object& shelf, std::string_view tag, const FigureDef& def) {
  Object& occupant = Occupant(shelf, tag);
  EnemyParts parts = EnemyBody(occupant, def);
  // Two numbers share one place. The point spans -25 ± 45, or -70 to 20, and the shield 45 ± 25,
  // or 20 to 70, so they meet without overlapping.
  Text& label = Label(occupant, {-25.0f, 110.0f}, 44.0f, 90.0f);
  Object& shieldLabel = Child(occupant, "label-shield", {45.0f, 110.0f}, {50.0f, 60.0f});
  Text& shieldText = shieldLabel.AddComponent<Text>(
      TextDef{.size = 40.0f, .color = Color::Hex(0x86d3ff), .outlineWidth = 4.0f, .shrinkToFit = true});
  occupant.AddComponent<MinionShield>(std::move(parts), Ref<Text>(shieldText)).SetPointLabel(&label);
}

void AddArcher(Object& shelf, std::string_view tag, const FigureDef& def) {
  Object& occupant = Occupant(shelf, tag);
  EnemyParts parts = EnemyBody(occupant, def);
  Text& label = Label(occupant, {0.0f, 110.0f});
  Object& arrow = Effect(occupant, "arrow", "items/arrow", {80.0f, 20.0f});
  // The marker starts at the same spot as ArcherEnemy's default baseTarget, to which it is swung
  // back after a shot. Change both together, or the aim will rest somewhere else after the first
  // shot.
  Object& aim = Child(occupant, "aim", {-42.0f, -42.0f});
  occupant.AddComponent<ArcherEnemy>(std::move(parts), ArcherEnemy::ArcherParts{Ref<Object>(arrow), Ref<Object>(aim)})
      .SetPointLabel(&label);
}

// An ally is given no point label, unlike the enemies and objects on the shelf.
void AddAlly(Object& shelf, const FigureDef& def) {
  Object& occupant = Occupant(shelf, gc::TAG_ALLY);
  Object& body = FigureChild(occupant, def, {0.0f, -75.0f}, kOccupantFigureSize);
  occupant.AddComponent<Ally>(Ref<Object>(body));
}

/// A picture with a label and a glow, the look of every boost and trap.
template <class Kind>
Kind& AddObject(Object& shelf, std::string_view tag, std::string picture, Vec2 size, bool glowShown = false,
                float centreY = -20.0f) {
  Object& occupant = Occupant(shelf, tag);
  Object& glow = Effect(occupant, "effect", "items/glow", {180.0f, 180.0f});
  // This overrides the hidden state set by Effect; in FillShelf the key is the one object that
  // asks for a glow from the start.
  glow.SetActive(glowShown);
  Object& image = Child(occupant, "image", {0.0f, centreY}, size);
  Picture(image, std::move(picture));
  Text& label = Label(occupant, {0.0f, 90.0f});
  Kind& kind = occupant.AddComponent<Kind>(MapObjectParts{Ref<Object>(glow), Ref<Object>(image)});
  kind.SetPointLabel(&label);
  return kind;
}

void AddTreasure(Object& shelf, const FigureDef& def) {
  Object& occupant = Occupant(shelf, gc::TAG_OBJECT_TREASURE);
  Object& chest = FigureChild(occupant, def, {0.0f, -75.0f}, {180.0f, 150.0f});
  Text& label = Label(occupant, {0.0f, 40.0f});
  // The label is switched off on its own object, so it stays hidden when the chest is activated.
  label.GetObject().SetActive(false);
  occupant.AddComponent<AudioSource>(std::string(gc::AUDIO_TREASURE_OPEN));
  // The parts are left empty because the chest is an animated figure with neither the glow nor the
  // still picture of the other objects.
  occupant.AddComponent<ObjectTreasure>(MapObjectParts{}, Ref<Object>(chest)).SetPointLabel(&label);
}

// Puts one template on the shelf for each tag listed here. A new kind of occupant needs an entry
// with its own tag; the two weapon tags differ in tag alone and share picture and size.
void FillShelf(Object& shelf, const BattleArt& art) {
  for (std::string_view tag : {gc::TAG_MINION_1, gc::TAG_MINION_2, gc::TAG_MINION_3, gc::TAG_MINION_4})
    AddEnemy<RedEnemy>(shelf, tag, WithVariantSkin(art.minion, tag, art));
  FigureDef shielded = WithVariantSkin(art.shieldMinion, gc::TAG_MINION_5, art);
  // The extra skin follows the same switch as the variant skins, so art without them is not asked
  // for a skin named "shield".
  if (art.variantSkins) shielded.extraSkin = "shield";
  AddShieldMinion(shelf, gc::TAG_MINION_5, shielded);
  for (std::string_view tag :
       {gc::TAG_ARCHER_1, gc::TAG_ARCHER_2, gc::TAG_ARCHER_3, gc::TAG_ARCHER_4, gc::TAG_ARCHER_5})
    AddArcher(shelf, tag, WithVariantSkin(art.archer, tag, art));
  for (std::string_view tag : {gc::TAG_BOSS_1, gc::TAG_BOSS_2, gc::TAG_BOSS_3, gc::TAG_BOSS_4})
    AddEnemy<RedEnemy>(shelf, tag, WithVariantSkin(art.boss, tag, art));
  for (std::string_view tag : {gc::TAG_ALPHABET_A, gc::TAG_ALPHABET_B, gc::TAG_ALPHABET_C, gc::TAG_ALPHABET_D,
                               gc::TAG_ALPHABET_E, gc::TAG_ALPHABET_F})
    AddEnemy<AlphabetEnemy>(shelf, tag, WithVariantSkin(art.letter, tag, art));
  AddAlly(shelf, art.ally);
  AddObject<ObjectWeapon>(shelf, gc::TAG_WEAPON_DEFAULT, "items/weapon", kWeaponBox, false, kWeaponCentreY);
  AddObject<ObjectWeapon>(shelf, gc::TAG_WEAPON, "items/weapon", kWeaponBox, false, kWeaponCentreY);
  AddObject<ObjectFood>(shelf, gc::TAG_OBJECT_FOOD, "items/food", {110.0f, 110.0f});
  AddObject<ObjectShield>(shelf, gc::TAG_OBJECT_SHIELD, "items/shield", {110.0f, 120.0f});
  AddObject<ObjectFlax>(shelf, gc::TAG_OBJECT_FLAX, "items/flax", {130.0f, 115.0f});
  AddObject<ObjectPillar>(shelf, gc::TAG_OBJECT_PILLAR, "items/pillar", {70.0f, 135.0f});
  AddObject<ObjectBoom>(shelf, gc::TAG_OBJECT_BOOM, "items/bomb", {110.0f, 110.0f});
  AddObject<ObjectKey>(shelf, gc::TAG_OBJECT_KEY, "items/key", {100.0f, 100.0f}, true);
  AddTreasure(shelf, art.chest);
}

Object& MakeKeySpecial(Object& parent) {
  Object& key = Child(parent, "key-special", {}, {80.0f, 80.0f});
  Picture(key, "items/key-special");
  key.AddComponent<KeySpecial>();
  key.SetActive(false);
  return key;
}

// Makes two nested Bean components with different roles: the outer one refers to the stalk, and
// the stalk's own refers to the castle and roof on it. Hiding the holder hides the whole tree, so
// the parts inside need no switching off.
Object& MakeBean(Object& parent, const BattleArt& art, std::shared_ptr<const MapObjectData> data) {
  Object& holder = Child(parent, "bean", {});
  holder.SetActive(false);
  Object& stalk = Child(holder, "beanstalk", {}, {160.0f, 400.0f});
  Picture(stalk, "bean/stalk");
  // This castle is named "inside" and has a "roof" of its own; the stalk's roof below is a
  // separate object.
  Object& inside = MakeCastle(stalk, "inside", kEnemyPictures, -300.0f, art, std::move(data));
  Object& roof = Child(stalk, "roof", {0.0f, 0.0f}, {500.0f, 340.0f});
  Picture(roof, kEnemyPictures.roof);
  stalk.AddComponent<Bean>(Bean::Def{{}, Ref<Object>(inside), Ref<Object>(roof)});
  holder.AddComponent<Bean>(Bean::Def{Ref<Object>(stalk), {}, {}});
  return holder;
}

}  // namespace

// Fields not named here keep FigureDef's defaults, so callers can adjust the result further.
FigureDef NamedFigure(std::string figure, std::string animation) {
  FigureDef def;
  def.figure = std::move(figure);
  def.animation = std::move(animation);
  return def;
}

BattleTemplates BuildBattleTemplates(Object& parent, const BattleArt& art) {
  BattleTemplates templates;
  // The root stays active, so the templates beneath it are hidden one by one: key, castle, bean
  // holder and each occupant.
  Object& root = Child(parent, "battle-templates", {});
  templates.root = Ref<Object>(root);
  // One data object is shared by the floors of the castle and the bean, so both refer to the same
  // special key. It is filled through this non-const pointer, while the floors hold it as const.
  auto data = std::make_shared<MapObjectData>();
  data->keySpecial = Ref<Object>(MakeKeySpecial(root));
  templates.mapObjectData = data;
  Object& castle = MakeCastle(root, "castle", kEnemyPictures, 0.0f, art, data);
  castle.SetActive(false);
  templates.castle = Ref<Object>(castle);
  templates.bean = Ref<Object>(MakeBean(root, art, data));
  Object& shelf = Child(root, "shelf", {});
  FillShelf(shelf, art);
  shelf.AddComponent<TemplateShelf>();
  return templates;
}

Castle& BuildStartingCastle(Object& parent, const BattleTemplates& templates, Vec2 position) {
  // Needs templates from BuildBattleTemplates, because the castle reference is used without a
  // test. The copy is switched on at the end, once its pictures, floor and size are set.
  Object& castle = parent.GetWorld().Instantiate(*templates.castle, parent);
  castle.SetName("castle-player");
  castle.Transform().anchoredPosition = position;
  // Repaints the copy, since the template wears the enemy pictures. The paths are the child names
  // given in MakeCastle; renaming one there would make Find fail here.
  for (auto [path, picture] :
       {std::pair{"root", kBluePictures.root}, {"inside", kBluePictures.inside}, {"roof", kBluePictures.roof}})
    if (auto* image = castle.Find(path)->GetComponent<Image>()) image->SetPicture(picture);
  Object& inside = *castle.Find("inside");
  // The floor is copied from the hidden one inside this castle, which remains as a pattern beside
  // the copy.
  Object& floor = parent.GetWorld().Instantiate(*inside.Find("floor"), inside);
  // BuildHero finds this floor by the path "inside/floor-0", so the name must stay in step with
  // it.
  floor.SetName("floor-0");
  floor.SetSiblingIndex(1);
  floor.GetComponent<Image>()->SetPicture(kBluePictures.floor);
  floor.SetActive(true);
  floor.GetComponent<FloorNode>()->SetOpen(false);
  // One floor with a gap on either side: 20 + 200 + 20 = 240. The roof, anchored to the top,
  // follows this height.
  castle.Transform().SetSize({kCastleSize.x, kNodeSpace + kFloorSize.y + kNodeSpace});
  castle.SetActive(true);
  return *castle.GetComponent<Castle>();
}

BluePlayer& BuildHero(Castle& startingCastle, Object& mainGame, const BattleArt& art) {
  // The castle must come from BuildStartingCastle; without a child at this path the dereference is
  // invalid.
  Object& floor = *startingCastle.GetObject().Find("inside/floor-0");
  // MakeFloor adds the places in reverse, so the last child is place 0.
  Object& entrance = *floor.Child(floor.ChildCount() - 1);
  // The hero's centre is 50 above the place's, so the label at 60 ends up at 110, the height of
  // the enemies' labels, and the feet at -110 end up at -60.
  Object& hero = Child(entrance, "hero", {0.0f, 50.0f}, {140.0f, 220.0f});
  hero.SetTag(std::string(gc::TAG_PLAYER));
  // A copy is changed so that the shared art keeps its own setting; rays are turned on so that the
  // hero's figure can be picked by the pointer.
  FigureDef body = art.hero;
  body.catchesRays = true;
  Object& figure = FigureChild(hero, body, {0.0f, -110.0f}, {140.0f, 200.0f});
  // As high as the enemies' numbers: any higher and it reads as the floor above's.
  Text& label = Label(hero, {0.0f, 60.0f}, 52.0f, 220.0f);
  Object& win = Effect(hero, "effect-win", "items/glow", {260.0f, 260.0f});
  Object& blood = Effect(hero, "effect-blood", "items/explosion", {140.0f, 140.0f}, Color::Hex(0xf0434f));
  Object& boost = Effect(hero, "effect-boost", "items/glow", {220.0f, 220.0f}, Color::Hex(0xfff38c));
  BluePlayer& player =
      hero.AddComponent<BluePlayer>(HeroParts{Ref<Object>(figure), Ref<Text>(label), Ref<Object>(win),
                                              Ref<Object>(blood), Ref<Object>(boost), Ref<Object>(mainGame)});
  hero.AddComponent<HeroCutScenes>();
  hero.AddComponent<HeroTapDuel>();
  // The hero learns its castle after its parts and helper components are in place; the pointer
  // refers to the castle passed in, which the hero does not create.
  player.SetBlueCastle(&startingCastle);
  return player;
}

}  // namespace kf
