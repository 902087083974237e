#pragma once
// The few widget-making steps the home builders repeat: a child at a place and size, a picture,
// a label, a button, a canvas figure, and a hidden popup with its "content" panel.

#include <string>
#include <string_view>

#include "engine/math/vec2.h"

namespace kf {

class Button;
class Image;
class Object;
class SkeletonGraphic;
class Text;

namespace widgets {

Object& Child(Object& parent, std::string name, Vec2 position, Vec2 size);
Image& Picture(Object& object, std::string picture, bool catchesTaps = false);
Text& Label(Object& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize);
/// A picture that is a button, with a label.
Button& MakeButton(Object& parent, std::string name, std::string picture, std::string label, Vec2 position, Vec2 size);
SkeletonGraphic& Figure(Object& parent, std::string name, std::string figure, std::string animation, Vec2 position, Vec2 size);
/// A full-screen hidden popup with a dimmed backdrop and a "content" panel of `panelSize`.
Object& Popup(Object& parent, std::string name, Vec2 panelSize);

}  // namespace widgets
}  // namespace kf
