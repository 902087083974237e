#include "tower/bean_layout.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "tower/castle.h"
#include "tower/floor_node.h"

namespace kf {
namespace {

constexpr float kFirstBranchY = 120.0f;
/// Above the top branch: the upper half of its floor and a little air.
constexpr float kTopRoom = 100.0f;
constexpr Vec2 kBranchSize{440.0f, 120.0f};
constexpr float kBranchBelowFloor = 100.0f;
constexpr Vec2 kStalkPiece{160.0f, 400.0f};
constexpr Vec2 kLeafSize{300.0f, 150.0f};

Image& Piece(Object& parent, std::string name, std::string picture, Vec2 at, Vec2 size) {
  Object& piece = parent.CreateChild(std::move(name));
  piece.Transform().anchoredPosition = at;
  piece.Transform().sizeDelta = size;
  ImageDef def;
  def.picture = std::move(picture);
  def.raycastTarget = false;
  return piece.AddComponent<Image>(def);
}

}  // namespace

float BeanLayout::CastleHeight(int floors) { return kFirstBranchY + kBranchStep * float(floors) + kTopRoom; }

void BeanLayout::DressBranchCastle(Castle& castle) {
  castle.SetCastleInfo();
  const std::vector<FloorNode*> floors = castle.floorNodes();
  const float firstY = kFirstBranchY;
  for (size_t i = 0; i < floors.size(); ++i) {
    Object& floor = floors[i]->GetObject();
    Vec2 at = floor.Transform().anchoredPosition;
    at.y = firstY + kBranchStep * float(i);
    floor.Transform().anchoredPosition = at;
    Image& branch = Piece(floor, "branch", "bean/branch", {0.0f, -kBranchBelowFloor}, kBranchSize);
    branch.GetObject().SetAsFirstSibling();
    // The picture reaches right from the stalk; floors on the stalk's left side mirror it.
    if (at.x < 0.0f) branch.GetObject().Transform().localScale = {-1.0f, 1.0f};
  }
}

void BeanLayout::DressStalk(Object& stalk, float groundY, float topY) {
  const float bottom = groundY - stalk.Transform().anchoredPosition.y;
  const float top = topY - stalk.Transform().anchoredPosition.y;
  const int pieces = int(std::ceil((top - bottom) / kStalkPiece.y));
  for (int i = pieces - 1; i >= 0; --i) {
    Image& piece = Piece(stalk, Concat("stalk-", i), "bean/stalk", {0.0f, bottom + kStalkPiece.y * (float(i) + 0.5f)}, kStalkPiece);
    piece.GetObject().SetAsFirstSibling();
  }
  if (auto* own = stalk.GetComponent<Image>()) own->SetEnabled(false);
}

void BeanLayout::CrownTopCastle(Castle& castle, float castleHeight) {
  Object* roof = castle.GetObject().Find("roof");
  if (!roof) return;
  // From the castle's foot: the roof stands on the room above the top branch.
  const float roofMiddle = castleHeight + roof->Transform().Size().y / 2.0f - kTopRoom / 2.0f;
  const RectTransform& body = castle.GetObject().Transform();
  // The roof is placed from the middle of the castle's rectangle.
  roof->Transform().anchoredPosition = {0.0f, roofMiddle - body.Size().y * (0.5f - body.pivot.y)};
}

void BeanLayout::DressHeroCastle(Castle& castle) {
  castle.SetCastleInfo();
  for (FloorNode* floor : castle.floorNodes()) {
    Image& leaf = Piece(floor->GetObject(), "leaf", "bean/leaf", {-40.0f, -kBranchBelowFloor}, kLeafSize);
    leaf.GetObject().SetAsFirstSibling();
  }
}

}  // namespace kf
