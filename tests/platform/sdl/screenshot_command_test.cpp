// `keepfall screenshot` as reviewers and CI run it: no display, a PNG of the scene out.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/log/log.h"
#include "offscreen_fixture.h"
#include "support/game_program.h"

namespace kf {
namespace {

using test::ProgramRun;
using test::RunWithoutDisplay;

using ScreenshotCommandTest = test::GameProgramTest;

// Runs the real program and reads back the file it wrote. The exit status is asserted first, so a
// failed run shows its own output rather than an unreadable picture.
TEST_F(ScreenshotCommandTest, WritesTheChosenSceneWithNoDisplay) {
  const std::string out = (folder.Path() / "shot.png").string();
  const ProgramRun run = RunWithoutDisplay("screenshot --scene Demo --frames 3 --out '" + out + "'" + SaveDir());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(out), std::string::npos) << run.output;
  const test::Frame frame(out);
  ASSERT_TRUE(frame.Valid());
  EXPECT_EQ(frame.Width(), 540);
  EXPECT_EQ(frame.Height(), 960);
  std::set<int> colours;
  for (int y = 0; y < 960; y += 16)
    for (int x = 0; x < 540; x += 16) {
      const test::Rgba c = frame.At(x, y);
      // Packs each colour into one number with 16 levels per channel, so slight shading
      // differences do not count as new colours: (32, 32, 32) becomes 2 * 256 + 2 * 16 + 2 = 546.
      colours.insert(c.r / 16 * 256 + c.g / 16 * 16 + c.b / 16);
    }
  EXPECT_GT(colours.size(), 20u) << "a drawn scene, not a blank frame";
}

// The canvas keeps 540 of the 1080 pixels, leaving bars of 270 on each side; x 40 and x 1040 are
// inside them.
TEST_F(ScreenshotCommandTest, ASizeOfAnotherShapeIsLetterboxed) {
  const std::string out = (folder.Path() / "wide.png").string();
  const ProgramRun run = RunWithoutDisplay("screenshot --scene Demo --size 1080x960 --out '" + out + "'" + SaveDir());
  ASSERT_EQ(run.status, 0) << run.output;
  const test::Frame frame(out);
  ASSERT_EQ(frame.Width(), 1080);
  EXPECT_TRUE(frame.At(40, 480).Near(test::kBlack));
  EXPECT_TRUE(frame.At(1040, 480).Near(test::kBlack));
  EXPECT_FALSE(frame.At(540, 100).Near(test::kBlack)) << "the scene fills the middle";
}

// Both mistakes exit with status 2, and the unknown scene leaves no file behind.
TEST_F(ScreenshotCommandTest, RefusesAnUnknownSceneOrAMissingOutput) {
  const ProgramRun unknown =
      RunWithoutDisplay("screenshot --scene Nowhere --out '" + (folder.Path() / "x.png").string() + "'" + SaveDir());
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.output.find("no scene named 'Nowhere'"), std::string::npos) << unknown.output;
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.png"));
  EXPECT_EQ(RunWithoutDisplay("screenshot").status, 2);
}

// Two refusals are told apart: a name that is no popup type at all, and a real type that the
// chosen scene does not have.
TEST_F(ScreenshotCommandTest, OpensAPopupOfTheSceneAndRefusesAnUnknownOne) {
  const std::string out = (folder.Path() / "shop.png").string();
  const ProgramRun shop = RunWithoutDisplay("screenshot --scene Home --popup Skin --out '" + out + "'" + SaveDir());
  ASSERT_EQ(shop.status, 0) << shop.output;
  EXPECT_TRUE(test::Frame(out).Valid());

  const ProgramRun unknown = RunWithoutDisplay("screenshot --scene Home --popup Shopp --out '" + out + "'" + SaveDir());
  EXPECT_NE(unknown.status, 0);
  EXPECT_NE(unknown.output.find("no popup type 'Shopp'"), std::string::npos) << unknown.output;

  const ProgramRun elsewhere =
      RunWithoutDisplay("screenshot --scene Home --popup ChooseWeapon --out '" + out + "'" + SaveDir());
  EXPECT_NE(elsewhere.status, 0);
  EXPECT_NE(elsewhere.output.find("has no popup 'ChooseWeapon'"), std::string::npos) << elsewhere.output;
}

// Both runs write to the same path, so the status must be checked before the picture: after a
// failed second run, the first one's file would still load.
TEST_F(ScreenshotCommandTest, TheBossGirlCollectionAndTheLevelScenesCardAlbumOpen) {
  const std::string out = (folder.Path() / "collection.png").string();
  for (const char* scenePopup : {"--scene Home --popup Collection", "--scene InGame --popup MyCards"}) {
    const ProgramRun run = RunWithoutDisplay(Concat("screenshot ", scenePopup, " --out '", out, "'", SaveDir()));
    ASSERT_EQ(run.status, 0) << scenePopup << "\n" << run.output;
    EXPECT_TRUE(test::Frame(out).Valid()) << scenePopup;
  }
}

}  // namespace
}  // namespace kf
