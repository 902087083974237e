// Natural picture sizes read from SVG and PNG headers, and what a missing or broken picture does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/ui/picture_sizes.h"
#include "support/test_world.h"

namespace kf {
namespace {

// The tests check picture sizes at two levels: the parsers, which take header bytes and return no
// value for input they can't use, and AssetPictureSizes, which finds a file by name and passes on
// the parsed size. The asset tests write real files to a temporary folder that is removed
// afterwards.
TEST(PictureSizes, AnSvgDeclaresItsSizeByWidthAndHeightOrByItsViewBox) {
  struct Case {
    const char* document;
    std::optional<Vec2> size;
  };
  // Explicit lengths win over the viewBox, with an inch counted as 96 pixels. A percentage gives
  // no size, so the viewBox is used, and one missing side follows its ratio: 80 * 30 / 40 = 60.
  // Only a complete root svg tag counts, so commented-out tags, inner elements and stroke-width
  // are passed over.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="150" height="120" viewBox="0 0 15 12">)", Vec2{150, 120}},
      {R"(<svg width='64px' height='32px'/>)", Vec2{64, 32}},
      {R"(<svg width="2in" height="0.5in">)", Vec2{192, 48}},
      {R"(<svg viewBox="0 0 512 256"><rect width="9" height="9"/></svg>)", Vec2{512, 256}},
      {R"(<svg width="100%" height="100%" viewBox="0,0,40,30">)", Vec2{40, 30}},
      {R"(<svg width="80" viewBox="0 0 40 30">)", Vec2{80, 60}},
      {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><!DOCTYPE svg>
          <svg stroke-width="3" viewBox="0 0 10 20">)", Vec2{10, 20}},
      {R"(<svg
          height="7" width="5">)", Vec2{5, 7}},
      {R"(<svg width="10" height="-4">)", std::nullopt},
      {R"(<svg fill="red">)", std::nullopt},
      {R"(<html><svg width="5" height="5"></svg></html>)", std::nullopt},
      {R"(<svgx width="5" height="5">)", std::nullopt},
      {R"(<svg width="5" height="5)", std::nullopt},
      {"\x89PNG garbage", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSvgSize(c.document), c.size) << c.document;
}

std::string PngHeader(uint32_t width, uint32_t height) {
  // The length of 16 is explicit because the literal holds zero bytes, at which a plain C string
  // would end.
  std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // Width and height follow as four bytes each, highest byte first.
  for (uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(char((value >> shift) & 0xff));
  return header + std::string("\x08\x06\0\0\0", 5);
}

TEST(PictureSizes, APngGivesTheSizeInItsHeaderChunk) {
  // 70000 does not fit in 16 bits, so a reader that used only the two low bytes would fail here.
  EXPECT_EQ(ParsePngSize(PngHeader(300, 70000)), (Vec2{300, 70000}));
  EXPECT_EQ(ParsePngSize(PngHeader(0, 10)), std::nullopt);
  // Twenty bytes end right after the width, so the height is missing.
  EXPECT_EQ(ParsePngSize(PngHeader(300, 200).substr(0, 20)), std::nullopt);
  std::string wrongChunk = PngHeader(300, 200);
  wrongChunk[12] = 'X';
  EXPECT_EQ(ParsePngSize(wrongChunk), std::nullopt);
  EXPECT_EQ(ParsePngSize("GIF89a" + PngHeader(1, 1).substr(6)), std::nullopt);
}

class AssetPictureSizesTest : public ::testing::Test {
 protected:
  // The process id and test name keep the folders of tests running in parallel apart. The
  // directories must exist before Write, since an ofstream does not create them.
  AssetPictureSizesTest()
      : root_(std::filesystem::temp_directory_path() /
              ("keepfall-pictures-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(root_ / "pictures" / "ui");
    Write("ui/panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"></svg>)");
    Write("ui/broken.svg", "<svg");
    Write("photo.png", PngHeader(640, 480));
  }
  ~AssetPictureSizesTest() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test reads them.
    std::ofstream(root_ / "pictures" / name, std::ios::binary) << bytes;
  }

  std::filesystem::path root_;
};

TEST_F(AssetPictureSizesTest, ReadsSvgAndPngPicturesByName) {
  AssetPictureSizes sizes(Assets({root_}));
  EXPECT_EQ(sizes.SizeOf("ui/panel"), (Vec2{400, 300}));
  EXPECT_EQ(sizes.SizeOf("photo"), (Vec2{640, 480}));
}

// Failures are remembered as well as sizes: three rounds over two bad names leave two log lines,
// not six.
TEST_F(AssetPictureSizesTest, AMissingOrBrokenPictureIsLoggedOnceWithItsPath) {
  test::LogCapture log;
  AssetPictureSizes sizes(Assets({root_}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sizes.SizeOf("weapons/99"), std::nullopt);
    EXPECT_EQ(sizes.SizeOf("ui/broken"), std::nullopt);
  }
  EXPECT_EQ(log.Count("pictures/weapons/99"), 1);
  EXPECT_EQ(log.Count("pictures/ui/broken.svg"), 1);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
}  // namespace kf
