// Pictures, texts, buttons, groups, masks and sliders, seen through what a frame draws and
// what real taps do.

#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_extensions.h"
#include "ui_fixture.h"

namespace kf {
namespace {

using test::UiTest;

// Widgets are checked here from the outside: Drawn() collects the frame's draw commands in paint
// order, and Tap, Press and Release go through the same world as real input. Sizes and the
// existence of a picture come from the fixture's table, so "weapons/99" counts as missing. Where a
// test needs several worlds it collects each draw list itself, because Drawn() reads only the
// fixture's own.
TEST_F(UiTest, AnImageDrawsItsPictureOverItsRectangleWithItsTint) {
  Object& object = Box(t.root(), "icon", {100, 50}, {80, 60});
  object.AddComponent<Image>(ImageDef{.picture = "weapons/7", .color = {1, 0.5f, 0.5f, 0.8f}, .preserveAspect = true});
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  const DrawCommand& command = drawn[0];
  EXPECT_EQ(command.kind, DrawCommand::Kind::Picture);
  EXPECT_EQ(command.picture.picture, "weapons/7");
  EXPECT_EQ(command.picture.tint, (Color{1, 0.5f, 0.5f, 0.8f}));
  EXPECT_TRUE(command.picture.preserveAspect);
  // The rectangle is in local space around the centre pivot, given as corner and size, and the
  // transform carries it to (100, 50).
  EXPECT_EQ(command.placement.localRect, (Rect{{-40, -30}, {80, 60}}));
  EXPECT_EQ(command.placement.transform.Apply({}), (Vec2{100, 50}));
  EXPECT_FALSE(command.placement.clip.has_value());
}

TEST_F(UiTest, FillCommandsCarryMethodAmountOriginAndDirection) {
  struct Case {
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
  };
  for (const Case& c : {Case{FillMethod::Horizontal, 0.25f, 1, true}, Case{FillMethod::Vertical, 0.5f, 0, true},
                        Case{FillMethod::Radial360, 0.75f, 2, false}}) {
    // A new world per case keeps the list at one command, so index 0 is the image under test.
    test::TestWorld world;
    Object& bar = world.root().CreateChild("bar");
    Image& image = bar.AddComponent<Image>(ImageDef{.picture = "ui/panel"});
    image.SetFillMethod(c.method, c.origin, c.clockwise);
    image.SetFillAmount(c.amount);
    DrawList list;
    CollectDrawList(world.world(), list);
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawPicture& picture = list.Commands()[0].picture;
    EXPECT_EQ(picture.fill, c.method);
    EXPECT_FLOAT_EQ(picture.fillAmount, c.amount);
    EXPECT_EQ(picture.fillOrigin, c.origin);
    EXPECT_EQ(picture.fillClockwise, c.clockwise);
  }
}

TEST_F(UiTest, FillAmountIsClampedAndAnEmptyFillDrawsNothing) {
  Image& image = Box(t.root(), "bar", {}, {100, 20}).AddComponent<Image>(ImageDef{.picture = "ui/panel"});
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.GetFillAmount(), 1.0f);
  // NaN compares false with everything, so an ordinary clamp could let it through. It has to end
  // up as 0, which also makes the image draw nothing.
  image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(image.GetFillAmount(), 0.0f);
  EXPECT_TRUE(Drawn().empty());
}

// With no picture named, the image becomes a rectangle command. An outline width of 0 means it is
// filled, which is how full-screen fades are drawn.
TEST_F(UiTest, AnImageWithoutPictureIsASolidRectangleOfItsColour) {
  Box(t.root(), "fade", {}, {1080, 1920}).AddComponent<Image>(ImageDef{.color = {0, 0, 0, 0.6f}});
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, DrawCommand::Kind::Rect);
  EXPECT_EQ(drawn[0].rect.color, (Color{0, 0, 0, 0.6f}));
  EXPECT_EQ(drawn[0].rect.outlineWidth, 0.0f);
}

TEST_F(UiTest, AMissingPictureDrawsOnlyADebugOutline) {
  Box(t.root(), "icon", {}, {50, 50}).AddComponent<Image>(ImageDef{.picture = "weapons/99"});
  const auto drawn = Drawn();
#ifdef NDEBUG
  EXPECT_TRUE(drawn.empty());
#else
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, DrawCommand::Kind::Rect);
  EXPECT_EQ(drawn[0].rect.color, (Color{1, 0, 1, 1}));
  EXPECT_GT(drawn[0].rect.outlineWidth, 0.0f);
#endif
}

TEST_F(UiTest, SetNativeSizeTakesThePicturesOwnSizeAndKeepsTheSizeWhenMissing) {
  Object& object = Box(t.root(), "weapon", {}, {10, 10});
  Image& image = object.AddComponent<Image>(ImageDef{.picture = "weapons/7"});
  EXPECT_TRUE(image.SetNativeSize());
  EXPECT_EQ(object.Transform().Size(), (Vec2{96, 128}));
  image.SetPicture("weapons/99");
  EXPECT_FALSE(image.SetNativeSize());
  // The failed call leaves the last size in place and does not collapse the object to zero.
  EXPECT_EQ(object.Transform().Size(), (Vec2{96, 128}));
}

// The label covers the button and is painted after it, so it would be hit first if it took rays.
// By default it doesn't, and a caption never blocks its button.
TEST_F(UiTest, ATextDrawsItsStyleAndLetsTapsThroughUnlessAsked) {
  int taps = 0;
  CountingButton(t.root(), "play", {}, taps);
  Object& label = Box(t.root(), "label", {}, {200, 100});
  Text& text = label.AddComponent<Text>(TextDef{.text = "Play", .font = "display", .size = 60,
                                                .color = Color::Hex(0xffcc00), .align = TextAlign::Left});
  text.SetOutline(3, Color::Black());
  text.SetShadow({0, -4});

  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  const DrawText& style = drawn[1].text;
  EXPECT_EQ(drawn[1].kind, DrawCommand::Kind::Text);
  EXPECT_EQ(style.text, "Play");
  EXPECT_EQ(style.font, "display");
  EXPECT_EQ(style.size, 60.0f);
  EXPECT_EQ(style.align, TextAlign::Left);
  EXPECT_EQ(style.outlineWidth, 3.0f);
  EXPECT_EQ(style.shadowOffset, (Vec2{0, -4}));

  t.Tap({0, 0});
  EXPECT_EQ(taps, 1);
  // Once the label is a ray target it swallows the tap, and the count stays at 1.
  text.SetRaycastTarget(true);
  t.Tap({0, 0});
  EXPECT_EQ(taps, 1);
}

TEST_F(UiTest, ATextsWidthEstimateFollowsItsWidestLine) {
  // The text belongs to no object, as the estimate needs only the string and its style.
  Text text(TextDef{.text = "ab\nabcd", .size = 100});
  const float fourGlyphs = text.EstimateWidth();
  // The bounds are loose on purpose: four glyphs at size 100 may take between 0.375 and 0.75 of
  // the font size each.
  EXPECT_GT(fourGlyphs, 150.0f);
  EXPECT_LT(fourGlyphs, 300.0f);
  text.SetText("\xC3\xA9t\xC3\xA9");  // three glyphs, five bytes
  // Glyphs count, not bytes: 3 / 4 = 0.75, where counting bytes would give 5 / 4.
  EXPECT_FLOAT_EQ(text.EstimateWidth(), fourGlyphs * 0.75f);
}

TEST_F(UiTest, AnEnabledButtonFiresOncePerTapAndADisabledOneIgnoresTaps) {
  int taps = 0;
  Button& button = CountingButton(t.root(), "play", {}, taps);
  t.Tap({10, 10});
  // Close to the corner but inside, since the button reaches 100 units sideways and 50 up from its
  // centre.
  t.Tap({-90, 40});
  EXPECT_EQ(taps, 2);

  button.SetInteractable(false);
  t.Tap({10, 10});
  EXPECT_EQ(taps, 2);

  button.SetInteractable(true);
  t.Tap({10, 10});
  EXPECT_EQ(taps, 3);
}

// A click needs press and release on the same button, so a player can still back out by sliding
// off.
TEST_F(UiTest, APressLiftedOffTheButtonDoesNotClick) {
  int taps = 0;
  CountingButton(t.root(), "play", {}, taps);
  t.Press({0, 0});
  t.Release({500, 500});
  EXPECT_EQ(taps, 0);
}

// AnyClicked is shared by all buttons and fires ahead of onClick, so a general listener runs
// before the button's handler can change the scene. A disabled button raises neither, which is why
// the second tap adds nothing.
TEST_F(UiTest, EveryButtonsTapIsAnnouncedBeforeItsOwnHandler) {
  std::vector<std::string> order;
  Button& button = Box(t.root(), "b", {}, {100, 100}).AddComponent<Button>();
  button.GetObject().AddComponent<Image>();
  const Connection any = Button::AnyClicked().Subscribe([&] { order.push_back("any"); });
  const Connection own = button.onClick.Subscribe([&] { order.push_back("own"); });
  t.Tap({0, 0});
  button.SetInteractable(false);
  t.Tap({0, 0});
  EXPECT_EQ(order, (std::vector<std::string>{"any", "own"}));
}

// A button is interactable only if its own flag and the groups above it allow it. The group here
// blocks it without touching that flag, so enabling the group is enough to make it work again.
TEST_F(UiTest, AButtonUnderANonInteractableGroupIgnoresTaps) {
  int taps = 0;
  Object& popup = Box(t.root(), "popup", {}, {600, 600});
  CanvasGroup& group = popup.AddComponent<CanvasGroup>(CanvasGroupDef{.interactable = false});
  Button& button = CountingButton(popup, "ok", {}, taps);
  EXPECT_FALSE(button.IsInteractable());
  t.Tap({0, 0});
  group.SetInteractable(true);
  t.Tap({0, 0});
  EXPECT_EQ(taps, 1);
}

TEST_F(UiTest, AButtonSwapsToItsPressedAndDisabledPictures) {
  Object& object = Box(t.root(), "buy", {}, {200, 100});
  Image& image = object.AddComponent<Image>(ImageDef{.picture = "ui/button-green"});
  // The pressed picture is not in the size table. That doesn't matter here, as the test compares
  // names and draws nothing.
  Button& button = object.AddComponent<Button>(ButtonDef{.pressedPicture = "ui/button-green-pressed",
                                                         .disabledPicture = "ui/button-grey"});
  t.Press({0, 0});
  EXPECT_EQ(image.ShownPicture(), "ui/button-green-pressed");
  t.Release({0, 0});
  EXPECT_EQ(image.ShownPicture(), "ui/button-green");

  button.SetInteractable(false);
  // ShownPicture follows the button's state while Picture keeps the assigned one, so the normal
  // look can come back without being stored elsewhere.
  EXPECT_EQ(image.ShownPicture(), "ui/button-grey");
  EXPECT_EQ(image.Picture(), "ui/button-green");

  // A group that forbids interaction shows the disabled look too, from the next frame.
  button.SetInteractable(true);
  // The group sits on the button's own object and counts just as one on a parent does.
  CanvasGroup& group = object.AddComponent<CanvasGroup>(CanvasGroupDef{.interactable = false});
  t.Step();
  EXPECT_EQ(image.ShownPicture(), "ui/button-grey");
  group.SetInteractable(true);
  t.Step();
  EXPECT_EQ(image.ShownPicture(), "ui/button-green");
}

TEST_F(UiTest, ASqueezingButtonShrinksWhileHeldAndComesBack) {
  Object& object = Box(t.root(), "b", {}, {200, 100});
  object.AddComponent<Image>();
  object.AddComponent<Button>(ButtonDef{.pressScale = 0.9f});
  t.Press({0, 0});
  // The scale is animated, so the test waits 0.2 seconds for it to arrive before comparing. The
  // release gets the same time to return to 1.
  t.StepSeconds(0.2f);
  EXPECT_NEAR(object.Transform().localScale.x, 0.9f, 1e-4f);
  t.Release({0, 0});
  t.StepSeconds(0.2f);
  EXPECT_NEAR(object.Transform().localScale.x, 1.0f, 1e-4f);
}

TEST_F(UiTest, DisableButtonShowsItsPictureAndStopsTapsUntilEnabled) {
  int taps = 0;
  Button& button = CountingButton(t.root(), "cost", {}, taps);
  WidgetExtensions::DisableButton(button, "ui/button-grey");
  EXPECT_EQ(button.TargetImage()->ShownPicture(), "ui/button-grey");
  t.Tap({0, 0});
  EXPECT_EQ(taps, 0);

  // DisableButton replaces the image's picture, so the caller must name the one to put back when
  // enabling.
  WidgetExtensions::EnableButton(button, "ui/button-green");
  EXPECT_EQ(button.TargetImage()->ShownPicture(), "ui/button-green");
  t.Tap({0, 0});
  EXPECT_EQ(taps, 1);
}

// A button may show its state on a child image. The helpers must go through the target image: the
// picture on the button's own object stays green while the face turns grey.
TEST_F(UiTest, WidgetExtensionsChangeTheButtonsTargetImageNotItsOwn) {
  int taps = 0;
  Button& button = CountingButton(t.root(), "cost", {}, taps);
  Object& face = Box(button.GetObject(), "face", {}, {180, 80});
  Image& faceImage = face.AddComponent<Image>(ImageDef{.picture = "ui/button-green"});
  button.SetTargetImage(faceImage);
  WidgetExtensions::DisableButton(button, "ui/button-grey");
  EXPECT_EQ(faceImage.Picture(), "ui/button-grey");
  EXPECT_EQ(button.GetObject().GetComponent<Image>()->Picture(), "ui/button-green");
}

// A copy must not keep pointing into its template. The target image is matched to the copy's own
// "face" child, and subscriptions stay with the original, so tapping the copy does not count.
TEST_F(UiTest, ACopiedButtonTargetsItsOwnImageAndStartsWithoutHandlers) {
  int taps = 0;
  Button& button = CountingButton(t.root(), "template", {-300, 0}, taps);
  Image& face = Box(button.GetObject(), "face", {}, {180, 80}).AddComponent<Image>(ImageDef{.picture = "ui/panel"});
  button.SetTargetImage(face);
  Object& copy = t.world().Instantiate(button.GetObject(), t.root());
  // The template stands at -300 and is 200 wide, so the tap at 300 can reach only the copy.
  copy.Transform().anchoredPosition = {300, 0};
  Button& copied = *copy.GetComponent<Button>();
  EXPECT_EQ(copied.TargetImage(), copy.Find("face")->GetComponent<Image>());
  t.Tap({300, 0});
  EXPECT_EQ(taps, 0);
}

TEST_F(UiTest, ACanvasGroupMultipliesTheAlphaOfEverythingBelowIt) {
  Object& outer = Box(t.root(), "popup", {}, {600, 600});
  outer.AddComponent<CanvasGroup>(CanvasGroupDef{.alpha = 0.5f});
  Object& inner = Box(outer, "panel", {}, {400, 400});
  inner.AddComponent<CanvasGroup>(CanvasGroupDef{.alpha = 0.5f});
  Box(inner, "icon", {}, {50, 50}).AddComponent<Image>(ImageDef{.picture = "ui/panel", .color = {1, 1, 1, 0.8f}});
  Box(inner, "label", {}, {50, 50}).AddComponent<Text>(TextDef{.text = "x", .outlineWidth = 2});

  auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  // 0.5 * 0.5 * 0.8 = 0.2 for the picture. The text and its outline are opaque by themselves and
  // end at 0.5 * 0.5 = 0.25. If the outline were skipped, it would stand out as the popup fades.
  EXPECT_FLOAT_EQ(drawn[0].picture.tint.a, 0.2f);
  EXPECT_FLOAT_EQ(drawn[1].text.color.a, 0.25f);
  EXPECT_FLOAT_EQ(drawn[1].text.outlineColor.a, 0.25f);

  // Fading the group out with a tween hides the subtree.
  tween::Fade(outer, 0.0f, 0.25f);
  t.StepSeconds(0.5f);
  // An outer alpha of 0 makes the product 0 whatever the inner group has, and commands that would
  // be invisible are not emitted.
  EXPECT_TRUE(Drawn().empty());
}

// The setting covers the whole subtree: the overlay's image stops catching taps, and so does the
// button inside it.
TEST_F(UiTest, AGroupThatDoesNotBlockRaysLetsATapReachTheButtonBeneath) {
  int below = 0, above = 0;
  CountingButton(t.root(), "below", {}, below);
  Object& overlay = Box(t.root(), "overlay", {}, {600, 600});
  overlay.AddComponent<Image>(ImageDef{.color = {0, 0, 0, 0.5f}});
  CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
  CountingButton(overlay, "above", {0, 200}, above);

  t.Tap({0, 0});
  EXPECT_EQ(below, 0);
  group.SetBlocksRaycasts(false);
  t.Tap({0, 0});
  // This point is on "above" but outside "below", which reaches only 50 units up, so neither count
  // changes.
  t.Tap({0, 200});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 0);
}

// The window spans x -100 to 300 and y -100 to 100 in the world. The first button shows only its
// left half, x 200 to 300, and the second lies wholly above the window. Input follows the same
// rectangle as drawing, so hidden parts can't be tapped.
TEST_F(UiTest, AMaskClipsDrawingAndRaysToItsRectangle) {
  int taps = 0;
  Object& window = Box(t.root(), "window", {100, 0}, {400, 200});
  window.AddComponent<RectMask>();
  CountingButton(window, "half-out", {200, 0}, taps);  // spans x 200..400 in the world
  CountingButton(window, "hidden", {0, 400}, taps);

  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u) << "what the mask hides entirely is not drawn";
  ASSERT_TRUE(drawn[0].placement.clip.has_value());
  EXPECT_EQ(*drawn[0].placement.clip, (Rect{{-100, -100}, {400, 200}}));

  t.Tap({250, 0});
  EXPECT_EQ(taps, 1);
  t.Tap({350, 0});  // on the button, outside the mask
  t.Tap({100, 400});
  EXPECT_EQ(taps, 1);
}

// The outer mask covers -200 to 200 on both axes and the inner one 0 to 400, which leaves 0 to
// 200. The icon is centred at (100, 100), inside that overlap, so it is drawn.
TEST_F(UiTest, NestedMasksClipToWhereBothOverlap) {
  Object& outer = Box(t.root(), "outer", {}, {400, 400});
  outer.AddComponent<RectMask>();
  Object& inner = Box(outer, "inner", {200, 200}, {400, 400});
  inner.AddComponent<RectMask>();
  Box(inner, "icon", {-100, -100}, {100, 100}).AddComponent<Image>();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(*drawn[0].placement.clip, (Rect{{0, 0}, {200, 200}}));
}

TEST_F(UiTest, ASliderFillsItsImageAndReportsEachChangeOnce) {
  Object& bar = Box(t.root(), "bar", {}, {600, 40});
  Image& fill = Box(bar, "fill", {}, {600, 40}).AddComponent<Image>(ImageDef{.picture = "ui/panel"});
  Slider& slider = bar.AddComponent<Slider>();
  // Attaching the image also switches it to a horizontal fill, so the caller doesn't have to set
  // the method.
  slider.SetFillImage(fill);
  std::vector<float> reported;
  const Connection c = slider.onValueChanged.Subscribe([&](float v) { reported.push_back(v); });

  slider.SetValue(0.25f);
  slider.SetValue(0.25f);
  slider.SetValue(2.0f);
  slider.SetValueWithoutNotify(0.5f);
  // The repeated 0.25 is no change, 2.0 is clamped to 1.0 before it is reported, and the quiet set
  // moves the fill without a report.
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 1.0f}));
  EXPECT_EQ(fill.GetFillMethod(), FillMethod::Horizontal);
  EXPECT_EQ(fill.GetFillAmount(), 0.5f);

  // The tween is given the bar, not the fill image, so it drives the slider and the image follows.
  // From 0.5 to 0 in one second, it is at 0.25 halfway. The tolerance of 0.02 leaves room for
  // about one frame.
  tween::Fill(bar, 0.0f, 1.0f).SetEase(Ease::Linear);
  t.StepSeconds(0.5f);
  EXPECT_NEAR(slider.Value(), 0.25f, 0.02f);
  EXPECT_NEAR(fill.GetFillAmount(), slider.Value(), 1e-6f);
}

}  // namespace
}  // namespace kf
