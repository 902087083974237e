/*
 * Creates the small interface pieces that the screens are put together from: nodes, pictures,
 * labels, buttons, figures, scroll areas and popups. The helpers build on one another, a button
 * being a picture that takes taps and a labelled button adding text to that. Each adds its object
 * under the given parent and returns a reference to the new object or component. Pictures and
 * figures ignore taps unless a helper turns them on, so decoration laid over a button does not get
 * in its way.
 */
#include "ui/widgets.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/raycast_target.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "services/ad_types.h"

namespace kf::ui {
namespace {

constexpr float kPressScale = 0.94f;

}  // namespace

// The y of the line just above the banner strip, measured from the screen's centre. With a
// reference height of 1920 the bottom edge is -960, and the strip's height is added to that.
float SafeBottom(const Object& screen) {
  return -screen.GetWorld().Settings().referenceResolution.y * 0.5f + kBannerStripHeight;
}

Object& AddNode(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& node = parent.CreateChild(std::move(name));
  node.Transform().anchoredPosition = position;
  node.Transform().sizeDelta = size;
  return node;
}

// Anchors at opposite corners of the parent make the node follow the parent's size, so no size is
// given.
Object& AddFill(Object& parent, std::string name) {
  Object& node = parent.CreateChild(std::move(name));
  node.Transform().anchorMin = {0.0f, 0.0f};
  node.Transform().anchorMax = {1.0f, 1.0f};
  return node;
}

Image& AddPicture(Object& parent, std::string name, std::string picture, Vec2 position, Vec2 size) {
  Object& node = AddNode(parent, std::move(name), position, size);
  ImageDef def;
  def.picture = std::move(picture);
  def.raycastTarget = false;
  return node.AddComponent<Image>(def);
}

// Adds an image component to a node that exists already, keeping the picture's proportions inside
// the node. A caller that wants the picture stretched has to turn that off, as AddPopup does.
Image& SetPicture(Object& node, std::string picture, bool catchesTaps) {
  ImageDef def;
  def.picture = std::move(picture);
  def.raycastTarget = catchesTaps;
  def.preserveAspect = true;
  return node.AddComponent<Image>(def);
}

// No picture is set, only a colour. With `blocksTaps` the shade takes the taps that would
// otherwise reach what lies behind it.
Image& AddShade(Object& parent, std::string name, Color color, bool blocksTaps) {
  Object& node = AddFill(parent, std::move(name));
  ImageDef def;
  def.color = color;
  def.raycastTarget = blocksTaps;
  return node.AddComponent<Image>(def);
}

Text& AddLabel(Object& parent, std::string name, std::string text, Vec2 position, Vec2 size, LabelDef def) {
  Object& node = AddNode(parent, std::move(name), position, size);
  TextDef text_def;
  text_def.text = std::move(text);
  text_def.size = def.size;
  text_def.color = def.color;
  text_def.align = def.align;
  text_def.outlineWidth = def.outline;
  text_def.outlineColor = kInk;
  // The shadow drops by 0.6 of the outline: an outline of 8 puts it 4.8 lower. Without an outline
  // the offset keeps its default.
  if (def.outline > 0.0f) text_def.shadowOffset = {0.0f, -def.outline * 0.6f};
  text_def.shadowColor = {kInk.r, kInk.g, kInk.b, 0.6f};
  text_def.shrinkToFit = def.shrinkToFit;
  return node.AddComponent<Text>(text_def);
}

// The outline follows the font size at one twelfth, so size 48 gets an outline of 4.
Text& AddLabel(Object& parent, std::string name, std::string text, Vec2 position, Vec2 size, float fontSize) {
  return AddLabel(parent, std::move(name), std::move(text), position, size, {.size = fontSize, .outline = fontSize / 12.0f});
}

Button& AddPictureButton(Object& parent, std::string name, std::string picture, Vec2 position, Vec2 size) {
  Image& image = AddPicture(parent, std::move(name), std::move(picture), position, size);
  // AddPicture leaves the image deaf to taps, and the button needs them to land on it.
  image.SetRaycastTarget(true);
  ButtonDef def;
  def.pressScale = kPressScale;
  return image.GetObject().AddComponent<Button>(def);
}

Button& AddLabelledButton(Object& parent, std::string name, std::string picture, std::string label, Vec2 position,
                          Vec2 size) {
  Button& button = AddPictureButton(parent, std::move(name), std::move(picture), position, size);
  if (Image* image = button.GetObject().GetComponent<Image>()) image->SetPreserveAspect(true);
  // The label's box is the whole button and its font is 0.4 of the height: a button 140 high gets
  // size 56.
  if (!label.empty()) AddLabel(button.GetObject(), "text", std::move(label), {}, size, size.y * 0.4f);
  return button;
}

// Icon and caption scale or shift with the diameter. At 100 the icon is 66 wide and the caption's
// centre lies at -62, 12 below the button's lower edge. An empty caption adds no label.
Button& AddRoundButton(Object& parent, std::string name, std::string_view color, std::string icon, std::string caption,
                       Vec2 position, float diameter) {
  Button& button =
      AddPictureButton(parent, std::move(name), Concat("ui/button-round-", color), position, {diameter, diameter});
  Object& object = button.GetObject();
  AddPicture(object, "icon", std::move(icon), {0.0f, 4.0f}, Vec2{diameter, diameter} * 0.66f);
  if (!caption.empty()) {
    AddLabel(object, "caption", std::move(caption), {0.0f, -diameter * 0.5f - 12.0f}, {190.0f, 40.0f},
             {.size = 28.0f, .outline = 5.0f});
  }
  return button;
}

Button& AddWideButton(Object& parent, std::string name, std::string_view color, std::string caption, Vec2 position,
                      Vec2 size) {
  Button& button = AddPictureButton(parent, std::move(name), Concat("ui/button-", color), position, size);
  // The font is 0.36 of the height, so a button 170 high gets 61.2, and the text sits 6 above the
  // centre.
  AddLabel(button.GetObject(), "text", std::move(caption), {0.0f, 6.0f}, size, {.size = size.y * 0.36f});
  return button;
}

SkeletonGraphic& AddFigure(Object& parent, std::string name, std::string figure, std::string animation, Vec2 position,
                           Vec2 size) {
  Object& node = AddNode(parent, std::move(name), position, size);
  SkeletonAnimationDef def;
  def.figure = std::move(figure);
  def.animation = std::move(animation);
  def.raycastTarget = false;
  return node.AddComponent<SkeletonGraphic>(def);
}

ScrollArea AddScrollView(Object& parent, std::string name, Vec2 position, Vec2 size) {
  Object& viewport = AddNode(parent, std::move(name), position, size);
  viewport.AddComponent<RectMask>();
  // Gives the viewport itself something to hit, so that a drag can begin in the gaps between
  // items.
  viewport.AddComponent<RaycastTarget>();
  Object& content = viewport.CreateChild("content");
  RectTransform& rect = content.Transform();
  // The content spans the viewport's width and hangs from its top edge, with the pivot there too,
  // so added height grows downward and the first items stay in place. No height is set here; that
  // is left to the caller.
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  viewport.AddComponent<ScrollView>().SetContent(content);
  return {viewport, content};
}

Object& AddPopup(Object& parent, std::string name, Vec2 panelSize) {
  const Vec2 canvas = parent.GetWorld().Settings().referenceResolution;
  Object& popup = AddNode(parent, std::move(name), {}, canvas);
  ImageDef dim;
  dim.color = Color{0.0f, 0.0f, 0.0f, 0.6f};
  popup.AddComponent<Image>(dim);
  Object& content = AddNode(popup, "content", {}, panelSize);
  // The panel catches taps so that they do not reach the dimmed root behind it. SetPicture keeps
  // proportions, which is undone here to let the panel fill `panelSize`.
  SetPicture(content, "ui/popup-panel", true).SetPreserveAspect(false);
  popup.SetActive(false);
  return popup;
}

// The hand is a child of the button, so it moves and hides with it. It starts inactive, and the
// caller shows it when the tutorial needs it.
Object& AddTutorialHand(Object& button) {
  Object& hand = AddFigure(button, "tutorial", "hand", "click3", {18.0f, -14.0f}, {}).GetObject();
  hand.SetActive(false);
  return hand;
}

// The click sound comes before the action and plays even when the action is empty. The connection
// is returned for the caller to keep, as PopupSelectMode does in its set.
Connection OnTap(Button& button, std::function<void()> action) {
  return button.onClick.Subscribe([action = std::move(action)] {
    AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
    if (action) action();
  });
}

}  // namespace kf::ui
