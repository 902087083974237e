#pragma once
// The player's balances as every screen shows them: a gold and a diamond frame side by side,
// each with its icon (where flying money lands) and its number. Named "<name>/gold/icon",
// "<name>/gold/text", and the same under "diamond".

#include <string>

#include "engine/math/vec2.h"

namespace kf {

class Object;
class Text;

namespace ui {

struct MoneyBoxDef {
  std::string name = "box-money";
  Vec2 position;
  /// Centres of the two frames, from the box's centre.
  float goldX = -250.0f;
  float diamondX = 250.0f;
  Vec2 frameSize{300.0f, 90.0f};
  float iconSize = 90.0f;
  float fontSize = 48.0f;
};

/// One balance: its frame, the icon money flies to, and the number.
struct MoneyCounter {
  Object* frame = nullptr;
  Object* icon = nullptr;
  Text* text = nullptr;
};

struct MoneyBox {
  Object* box = nullptr;
  MoneyCounter gold;
  MoneyCounter diamond;
};

MoneyBox AddMoneyBox(Object& parent, const MoneyBoxDef& def);

}  // namespace ui
}  // namespace kf
