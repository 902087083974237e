/*
 * Builds small pieces of UI in code, each as a child node with components on it. The helpers that
 * make a node go through Child for its name, place and size, and the larger ones combine the
 * smaller. The references they return belong to objects in the parent's tree, so callers do not
 * free them.
 */
#include "home/widgets.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kf::widgets {

Object& Child(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& object = parent.CreateChild(std::move(name));
  object.Transform().anchoredPosition = position;
  object.Transform().sizeDelta = size;
  return object;
}

Image& Picture(Object& object, std::string picture, bool catchesTaps) {
  ImageDef def;
  def.picture = std::move(picture);
  def.raycastTarget = catchesTaps;
  def.preserveAspect = true;
  return object.AddComponent<Image>(def);
}

Text& Label(Object& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize) {
  Object& object = Child(parent, std::move(name), position, size);
  TextDef def;
  def.text = std::move(text);
  def.size = fontSize;
  // The outline grows with the font: size 36 gets a width of 3.
  def.outlineWidth = fontSize / 12.0f;
  def.outlineColor = Color::Hex(0x2b2145);
  return object.AddComponent<Text>(def);
}

Button& MakeButton(Object& parent, std::string name, std::string picture, std::string label, Vec2 position, Vec2 size) {
  Object& object = Child(parent, std::move(name), position, size);
  // The picture is told to catch taps, which Picture leaves off by default. An empty label adds no
  // text node; otherwise the font is 0.4 of the height, so 100 gives 40.
  Picture(object, std::move(picture), true);
  if (!label.empty()) Label(object, "text", std::move(label), {}, size, size.y * 0.4f);
  return object.AddComponent<Button>();
}

SkeletonGraphic& Figure(Object& parent, std::string name, std::string figure, std::string animation, Vec2 position, Vec2 size) {
  Object& object = Child(parent, std::move(name), position, size);
  SkeletonAnimationDef def;
  def.figure = std::move(figure);
  def.animation = std::move(animation);
  def.raycastTarget = false;
  return object.AddComponent<SkeletonGraphic>(def);
}

Object& Popup(Object& parent, std::string name, Vec2 panelSize) {
  const Vec2 canvas = parent.GetWorld().Settings().referenceResolution;
  Object& popup = Child(parent, std::move(name), {}, canvas);
  ImageDef dim;
  dim.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
  popup.AddComponent<Image>(dim);
  Object& content = Child(popup, "content", {}, panelSize);
  // Picture keeps the image's proportions, so this is switched off again to let the panel fill
  // panelSize.
  Picture(content, "ui/popup-panel", true).SetPreserveAspect(false);
  popup.SetActive(false);
  return popup;
}

}  // namespace kf::widgets
