#pragma once
// A headless world for widget tests, with picture sizes from a table instead of the asset
// folders, and small builders for the objects most tests need.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_collector.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/picture_sizes.h"
#include "support/test_world.h"

namespace kf::test {

class TablePictureSizes final : public PictureSizes {
 public:
  std::optional<Vec2> SizeOf(std::string_view picture) override {
    const auto found = sizes.find(std::string(picture));
    if (found == sizes.end()) return std::nullopt;
    return found->second;
  }
  std::map<std::string, Vec2> sizes{{"ui/panel", {400, 300}}, {"ui/button-green", {320, 150}},
                                    {"ui/button-grey", {320, 150}}, {"weapons/7", {96, 128}}};
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() : previous_(PictureSizes::Install(pictures_)) {}
  ~UiTest() override { PictureSizes::Install(previous_); }

  std::vector<DrawCommand> Drawn() {
    DrawList list;
    CollectDrawList(t.world(), list);
    return list.Commands();
  }

  static Object& Box(Object& parent, const char* name, Vec2 at, Vec2 size) {
    Object& box = parent.CreateChild(name);
    box.Transform().anchoredPosition = at;
    box.Transform().sizeDelta = size;
    return box;
  }

  /// A 200 x 100 button with a picture, counting its taps.
  Button& CountingButton(Object& parent, const char* name, Vec2 at, int& taps) {
    Object& object = Box(parent, name, at, {200, 100});
    object.AddComponent<Image>(ImageDef{.picture = "ui/button-green"});
    Button& button = object.AddComponent<Button>();
    connections_ += button.onClick.Subscribe([&taps] { ++taps; });
    return button;
  }

  std::shared_ptr<TablePictureSizes> pictures_ = std::make_shared<TablePictureSizes>();
  TestWorld t;
  ConnectionSet connections_;

 private:
  std::shared_ptr<PictureSizes> previous_;
};

}  // namespace kf::test
