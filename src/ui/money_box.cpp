/*
 * Builds the gold and diamond counters side by side in one box and returns pointers to the parts,
 * so callers can update them without searching by name.
 */
#include "ui/money_box.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets.h"

namespace kf::ui {
namespace {

MoneyCounter AddCounter(Object& box, const MoneyBoxDef& def, std::string name, std::string icon, float x) {
  const Vec2 size = def.frameSize;
  MoneyCounter made;
  made.frame = &AddPicture(box, std::move(name), "ui/frame-money", {x, 0.0f}, size).GetObject();
  made.frame->GetComponent<Image>()->SetPreserveAspect(false);
  // Offsets follow the frame's width: at 300 the icon sits at x -130, and the label at x 25 is 220
  // wide.
  made.icon = &AddPicture(*made.frame, "icon", std::move(icon), {-size.x / 2.0f + 20.0f, 2.0f}, {def.iconSize, def.iconSize})
                   .GetObject();
  made.text = &AddLabel(*made.frame, "text", "0", {size.x / 2.0f - 125.0f, 2.0f}, {size.x - 80.0f, size.y - 10.0f}, def.fontSize);
  return made;
}

}  // namespace

MoneyBox AddMoneyBox(Object& parent, const MoneyBoxDef& def) {
  MoneyBox made;
  // The width is the distance between the counters plus one frame: 300 apart with 250 wide frames
  // gives 550.
  Object& box = AddNode(parent, def.name, def.position, {def.diamondX - def.goldX + def.frameSize.x, def.frameSize.y});
  made.box = &box;
  made.gold = AddCounter(box, def, "gold", "items/coin", def.goldX);
  made.diamond = AddCounter(box, def, "diamond", "items/diamond", def.diamondX);
  return made;
}

}  // namespace kf::ui
