/*
 * Holds a key count between 0 and MAX_KEY_COUNT and redraws the row of images from it. Start loads
 * the count from MainModel; AddKey, UseKey and Refill change only the value held here and then
 * call Display.
 */
#include "tower/level/meters/key_count.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui/widget_animation.h"

namespace kf {

void KeyCount::Start() {
  value_ = std::clamp(MainModel::keyCount, 0, GameConstant::MAX_KEY_COUNT);
  Display();
}

std::vector<Image*> KeyCount::KeyImages() const {
  const Object& holder = _layout ? *_layout : GetObject();
  std::vector<Image*> images;
  // Looked up afresh on each call, in child order; children without an Image are skipped, so image
  // i stands for key i + 1.
  for (const auto& child : holder.Children())
    if (Image* image = child->GetComponent<Image>()) images.push_back(image);
  return images;
}

void KeyCount::Display() const {
  const std::vector<Image*> images = KeyImages();
  for (size_t i = 0; i < images.size() && i < size_t(GameConstant::MAX_KEY_COUNT); ++i)
    images[i]->SetPicture(int32_t(i) < value_ ? _imgKeyOn : _imgKeyOff);
}

void KeyCount::Show() {
  Display();
  Object& row = _layout ? *_layout : GetObject();
  row.SetActive(true);
  PlayWidgetAnimation(&row, "show");
}

void KeyCount::Hide() {
  if (_layout) {
    _layout->SetActive(false);
  } else {
    GetObject().SetActive(false);
  }
}

void KeyCount::AddKey() {
  value_ = std::min(value_ + 1, GameConstant::MAX_KEY_COUNT);
  Display();
}

void KeyCount::UseKey() {
  value_ = std::max(value_ - 1, 0);
  Display();
}

void KeyCount::Refill() {
  value_ = GameConstant::MAX_KEY_COUNT;
  Display();
}

Vec2 KeyCount::GetNextKeyPosition() const {
  const std::vector<Image*> images = KeyImages();
  if (images.empty()) return GetObject().Transform().WorldPosition();
  // Two keys held gives index 2, the third image; with three held it stays 2, and a shorter row
  // falls back to its last image.
  const size_t index = std::min<size_t>(size_t(std::min(value_, 2)), images.size() - 1);
  return images[index]->GetObject().Transform().WorldPosition();
}

}  // namespace kf
