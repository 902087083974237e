#pragma once
// The chest key meter: up to three keys, each shown on or off. It starts from the keys saved in
// the progress store; special keys claimed on a floor fly to GetNextKeyPosition() and call
// AddKey(), and the treasure chests use and refill keys. Found by the tag "KeyCount". The key
// images are the children of its layout, or its own children when it has none.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "tower/key_special.h"

namespace kf {

class Image;
class Object;

class KeyCount final : public Cloneable<KeyCount>, public KeyCounter {
 public:
  KeyCount() = default;
  KeyCount(std::string imgKeyOn, std::string imgKeyOff) : _imgKeyOn(std::move(imgKeyOn)), _imgKeyOff(std::move(imgKeyOff)) {}

  /// The row of key images, shown by Show() and hidden by Hide(); it plays the meter's show
  /// animation (a WidgetAnimation "show") when shown.
  void SetLayout(Object& layout) { _layout = Ref<Object>(layout); }

  void Show();
  void Hide();
  /// One more key, at most three.
  void AddKey() override;
  /// One key fewer, never below none.
  void UseKey();
  void Refill();
  /// World position of the image the next key flies to (the third once all are held).
  Vec2 GetNextKeyPosition() const override;
  int32_t value() const { return value_; }

  void RemapReferences(const CloneMap& map) override { _layout = map.Map(_layout); }

 protected:
  void Start() override;

 private:
  void Display() const;
  std::vector<Image*> KeyImages() const;

  std::string _imgKeyOn;
  std::string _imgKeyOff;
  Ref<Object> _layout;
  int32_t value_ = 0;
};

}  // namespace kf
