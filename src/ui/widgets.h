#pragma once
// The building blocks the home screen, its popups, the meters, the treasure chests and the level
// screens are laid out with: plain nodes, pictures, labels with the game's outlined lettering,
// picture buttons, round icon buttons with a caption, canvas figures, scroll views, popups with
// their panel,
// and the click every button makes. Positions and sizes are canvas units relative to the
// parent's centre, y up.

#include <functional>
#include <string>
#include <string_view>

#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"

namespace kf {

class Button;
class Image;
class Object;
class SkeletonGraphic;
class Text;

namespace ui {

/// The ink of every outline and the cream of light panels.
inline constexpr Color kInk = Color::Hex(0x2b2145);
inline constexpr Color kGold = Color::Hex(0xffcc2a);
inline constexpr Color kCream = Color::Hex(0xfffbf2);

/// The lowest a button's edge may reach on a full-screen `screen`, as a y from its centre: the
/// strip below is kept for the advert banner (kBannerStripHeight).
float SafeBottom(const Object& screen);

/// An empty child placed at `position` with `size`.
Object& AddNode(Object& parent, std::string name, Vec2 position, Vec2 size = {});
/// A child filling its parent's rectangle.
Object& AddFill(Object& parent, std::string name);
/// A picture child; it lets taps through unless it is made a button.
Image& AddPicture(Object& parent, std::string name, std::string picture, Vec2 position, Vec2 size);
/// Puts `picture` on an existing node, keeping the picture's aspect inside the node's rectangle.
Image& SetPicture(Object& node, std::string picture, bool catchesTaps = false);
/// A solid rectangle filling the parent, catching taps when `blocksTaps`.
Image& AddShade(Object& parent, std::string name, Color color, bool blocksTaps);

struct LabelDef {
  float size = 48.0f;
  Color color = Color::White();
  float outline = 6.0f;  ///< Zero for none.
  TextAlign align = TextAlign::Center;
  bool shrinkToFit = false;  ///< a line too wide is drawn smaller instead of wrapping
};
Text& AddLabel(Object& parent, std::string name, std::string text, Vec2 position, Vec2 size, LabelDef def = {});
/// A label of `fontSize` with an outline in proportion.
Text& AddLabel(Object& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize);

/// A button drawn by `picture` that squeezes a little while held.
Button& AddPictureButton(Object& parent, std::string name, std::string picture, Vec2 position, Vec2 size);
/// A picture button (aspect kept) with `label` across it, a child "text"; no label when empty.
Button& AddLabelledButton(Object& parent, std::string name, std::string picture, std::string label, Vec2 position,
                          Vec2 size);
/// A round button with `icon` on it and `caption` under it.
Button& AddRoundButton(Object& parent, std::string name, std::string_view color, std::string icon, std::string caption,
                       Vec2 position, float diameter = 140.0f);
/// A wide button with a caption, for popups ("PLAY", "OK").
Button& AddWideButton(Object& parent, std::string name, std::string_view color, std::string caption, Vec2 position,
                      Vec2 size = {360.0f, 140.0f});

/// A figure drawn on the canvas, playing `animation` in a loop; it lets taps through.
SkeletonGraphic& AddFigure(Object& parent, std::string name, std::string figure, std::string animation, Vec2 position,
                           Vec2 size);
/// A vertical scroll view: a clipping viewport that catches drags, and its "content", anchored
/// to the viewport's top and as wide as it, which the player scrolls; the content's height is
/// the caller's.
struct ScrollArea {
  Object& viewport;
  Object& content;
};
ScrollArea AddScrollView(Object& parent, std::string name, Vec2 position, Vec2 size);

/// A hidden full-screen popup: a dimmed backdrop that catches taps and a "content" panel of
/// `panelSize`.
Object& AddPopup(Object& parent, std::string name, Vec2 panelSize);

/// The tutorial hand tapping on a button: a child named "tutorial", hidden until shown.
Object& AddTutorialHand(Object& button);

/// On each tap of `button`: the "click" every button makes, then `action` (which may be empty),
/// for as long as the returned connection is kept.
[[nodiscard]] Connection OnTap(Button& button, std::function<void()> action);

}  // namespace ui
}  // namespace kf
