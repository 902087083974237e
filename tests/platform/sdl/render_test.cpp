// The SDL renderer drawing widget screens offscreen: pictures, texts, fills, tints, masks and
// the letterbox land where the canvas says, read back from the PNG the screenshot command writes.

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "offscreen_fixture.h"
#include "support/test_world.h"

namespace kf {
namespace {

using test::Frame;
using test::Rgba;

// The background's 0x20 in each channel. It sets bare canvas apart from the black bars.
constexpr Rgba kGrey{32, 32, 32, 255};

// Opens the default 540 x 960 window and lays a grey image under everything. Tests place objects
// over it, draw one frame and compare pixels, where grey means that nothing covered the point.
class RenderTest : public test::OffscreenTest {
 protected:
  void SetUp() override {
    Open();
    Object& background = world->SceneRoot().CreateChild("background");
    // Anchors in opposite corners stretch the background over the whole scene root.
    background.Transform().anchorMin = {0, 0};
    background.Transform().anchorMax = {1, 1};
    background.AddComponent<Image>(ImageDef{.color = Color::Hex(0x202020)});
  }
  // Centres an object of the given size at `position`, measured from the parent's centre with y
  // upwards, and returns it so that the caller can add the component to draw.
  Object& Place(Object& parent, Vec2 position, Vec2 size) {
    Object& object = parent.CreateChild("placed");
    object.Transform().anchoredPosition = position;
    object.Transform().sizeDelta = size;
    return object;
  }
  Object& Place(Vec2 position, Vec2 size) { return Place(world->SceneRoot(), position, size); }
};

// The red box spans x -300 to -100 and y 200 to 400, so the two grey points beside it lie 20 units
// outside. The wide picture is 2:1, so in its 400 x 400 box it is 400 x 200 and covers y 200 to
// 400; y 450 is inside the box but above the picture.
TEST_F(RenderTest, ADemoScreenShowsItsPictureAndTextWherePlaced) {
  Place({-200, 300}, {200, 200}).AddComponent<Image>(ImageDef{.picture = "red"});
  Place({250, 300}, {400, 400}).AddComponent<Image>(ImageDef{.picture = "wide", .preserveAspect = true});
  Object& label = Place({0, -300}, {800, 200});
  label.AddComponent<Text>(TextDef{.text = "HELLO", .size = 120});

  const Frame frame = Draw();
  ASSERT_TRUE(frame.Valid());
  ASSERT_EQ(frame.Width(), 540);
  EXPECT_TRUE(frame.AtCanvas({-200, 300}).Near(test::kRed)) << frame.AtCanvas({-200, 300});
  EXPECT_TRUE(frame.AtCanvas({-200, 420}).Near(kGrey)) << "nothing above the picture";
  EXPECT_TRUE(frame.AtCanvas({-320, 300}).Near(kGrey)) << "nothing left of the picture";
  EXPECT_TRUE(frame.AtCanvas({250, 300}).Near(test::kBlue));
  EXPECT_TRUE(frame.AtCanvas({250, 450}).Near(kGrey)) << "a kept aspect leaves the box's top empty";

  // All three channels must be high, which leaves out the grey, the red and the blue but keeps
  // slightly softened glyph pixels.
  const auto white = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  // The label's box is pixels (70, 580)-(470, 680); its text is drawn in the middle of it.
  EXPECT_GT(frame.Count(70, 580, 470, 680, white), 1000) << "the text is drawn in its box";
  EXPECT_EQ(frame.Count(0, 680, 540, 960, white), 0) << "no text below its box";
  EXPECT_EQ(frame.Count(0, 0, 540, 580, white), 0) << "no text above its box";
}

TEST_F(RenderTest, AShrinkingLabelStaysInsideItsBoxOnOneLine) {
  const auto white = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  Object& label = Place({0, 0}, {200, 200});
  label.AddComponent<Text>(TextDef{.text = "+ 12,345", .size = 120, .shrinkToFit = true});
  // The box is pixels (220, 430)-(320, 530); at its size the text would be three times as wide.
  const Frame frame = Draw();
  ASSERT_TRUE(frame.Valid());
  EXPECT_GT(frame.Count(220, 430, 320, 530, white), 200) << "the text is drawn";
  // Starts four pixels clear of the box, at 216 and 324 rather than 220 and 320, to leave room for
  // soft glyph edges.
  EXPECT_EQ(frame.Count(0, 0, 216, 960, white), 0) << "nothing left of the box";
  EXPECT_EQ(frame.Count(324, 0, 540, 960, white), 0) << "nothing right of the box";
  // Leaves only the 40 pixel rows around the centre at 480, so a wrapped second line would show up
  // outside them.
  EXPECT_EQ(frame.Count(0, 0, 540, 460, white) + frame.Count(0, 500, 540, 960, white), 0) << "one line, in the middle";
}

// Each case fills the same red square in part and probes one point that must be red and one that
// must stay grey. Origin 0 is the left, or the bottom for vertical and radial fills. A quarter
// turn clockwise from the bottom covers the lower left, and the other way the lower right.
TEST_F(RenderTest, FillsShowThePartTheyDescribe) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    Vec2 shown, hidden;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, {-100, 0}, {100, 0}},
      {FillMethod::Horizontal, 1, true, {100, 0}, {-100, 0}},
      {FillMethod::Vertical, 0, true, {0, -100}, {0, 100}},
      {FillMethod::Radial360, 0, true, {-100, -100}, {100, -100}},
      {FillMethod::Radial360, 0, false, {100, -100}, {-100, -100}},
  };
  for (const Case& c : cases) {
    Object& object = Place({0, 0}, {400, 400});
    // A quarter for the radial fill makes its direction visible; at a half from the bottom, each
    // direction would cover both a lower and an upper quarter.
    const float amount = c.method == FillMethod::Radial360 ? 0.25f : 0.5f;
    object.AddComponent<Image>(ImageDef{.picture = "red", .fillMethod = c.method, .fillAmount = amount, .fillOrigin = c.origin,
                                        .fillClockwise = c.clockwise});
    const Frame frame = Draw();
    EXPECT_TRUE(frame.AtCanvas(c.shown).Near(test::kRed)) << int(c.method) << "/" << c.origin << ": " << frame.AtCanvas(c.shown);
    EXPECT_TRUE(frame.AtCanvas(c.hidden).Near(kGrey)) << int(c.method) << "/" << c.origin << ": " << frame.AtCanvas(c.hidden);
    // The next case draws in the same place, so this one must be hidden or its red would show
    // through.
    object.SetActive(false);
  }
}

TEST_F(RenderTest, ARotatedPictureTurnsWithItsObject) {
  folder.Write("pictures/half.svg",
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\"><rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
               "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
  Object& bar = Place({0, 0}, {400, 200});
  // Positive angles turn counter-clockwise: the left half's centre (-100, 0) goes to (0, -100).
  // The 400 x 200 bar becomes 200 wide, so x 150 falls outside it.
  bar.Transform().localRotation = 90;
  bar.AddComponent<Image>(ImageDef{.picture = "half"});

  const Frame frame = Draw();
  EXPECT_TRUE(frame.AtCanvas({0, -100}).Near(test::kRed)) << "a quarter turn brings the left half down: " << frame.AtCanvas({0, -100});
  EXPECT_TRUE(frame.AtCanvas({0, 100}).Near(test::kBlue)) << frame.AtCanvas({0, 100});
  EXPECT_TRUE(frame.AtCanvas({150, 0}).Near(kGrey)) << "the bar now stands upright";
}

// Half of 255 plus half of the grey's 32 is about 143, and the channels without colour keep half
// of 32, which is 16. The first picture gets its half from its own tint, the second from the group
// on its parent.
TEST_F(RenderTest, TintAndFadeBlendOverWhatIsBehind) {
  Place({0, 0}, {200, 200}).AddComponent<Image>(ImageDef{.picture = "white", .color = {0, 1, 0, 0.5f}});
  Object& faded = Place({0, 400}, {200, 200});
  faded.AddComponent<CanvasGroup>(CanvasGroupDef{.alpha = 0.5f});
  Place(faded, {0, 0}, {200, 200}).AddComponent<Image>(ImageDef{.picture = "red"});

  const Frame frame = Draw();
  EXPECT_TRUE(frame.AtCanvas({0, 0}).Near({16, 143, 16, 255})) << frame.AtCanvas({0, 0});
  EXPECT_TRUE(frame.AtCanvas({0, 400}).Near({143, 16, 16, 255})) << frame.AtCanvas({0, 400});
}

// The mask reaches 100 units from the centre and the picture 400. The points (130, 0) and (0,
// -300) are inside the picture, so only the mask can make them grey.
TEST_F(RenderTest, AMaskClipsWhatLiesBelowIt) {
  Object& window = Place({0, 0}, {200, 200});
  window.AddComponent<RectMask>();
  Place(window, {0, 0}, {800, 800}).AddComponent<Image>(ImageDef{.picture = "red"});

  const Frame frame = Draw();
  EXPECT_TRUE(frame.AtCanvas({0, 0}).Near(test::kRed));
  EXPECT_TRUE(frame.AtCanvas({90, -90}).Near(test::kRed));
  EXPECT_TRUE(frame.AtCanvas({130, 0}).Near(kGrey)) << "cut at the mask's edge";
  EXPECT_TRUE(frame.AtCanvas({0, -300}).Near(kGrey));
}

TEST_F(RenderTest, AWiderWindowKeepsTheCanvasShapeBetweenBlackBars) {
  Place({-200, 300}, {200, 200}).AddComponent<Image>(ImageDef{.picture = "red"});
  // Resized after the scene is built and before the frame. AtCanvas assumes a 540 x 960 window, so
  // this test reads raw pixels with At.
  platform->SetWindowSize({1080, 960});
  const Frame frame = Draw();
  ASSERT_EQ(frame.Width(), 1080);
  EXPECT_TRUE(frame.At(100, 480).Near(test::kBlack)) << "left bar";
  EXPECT_TRUE(frame.At(980, 480).Near(test::kBlack)) << "right bar";
  EXPECT_TRUE(frame.At(540, 480).Near(kGrey)) << "the canvas in the middle";
  // Canvas (-200, 300) at half scale, 270 pixels in: (270 + 170, 480 - 150).
  EXPECT_TRUE(frame.At(440, 330).Near(test::kRed)) << frame.At(440, 330);
}

}  // namespace
}  // namespace kf
