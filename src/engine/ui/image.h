#pragma once
// A picture on the canvas: "weapons/7" from the asset pictures, stretched over its object's
// rectangle (or fitted inside it keeping its aspect), tinted, faded and partly filled for bars
// and radial timers. An image with no picture draws a solid rectangle of its colour, as panels
// and screen fades need. A missing picture draws nothing (a magenta outline in debug builds).

#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tween_targets.h"

namespace kf {

struct ImageDef {
  std::string picture{};  ///< Empty for a solid rectangle.
  Color color = Color::White();  ///< Tint; its alpha fades the image.
  bool raycastTarget = true;     ///< Whether the image catches taps.
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;  ///< 0 to 1.
  int fillOrigin = 0;       ///< As DrawPicture::fillOrigin.
  bool fillClockwise = true;
};

class Image final : public Cloneable<Image>, public Drawable, public ColorTarget, public FillTarget {
 public:
  Image() = default;
  explicit Image(ImageDef def) : def_(std::move(def)) { SetFillAmount(def_.fillAmount); }

  const std::string& Picture() const { return def_.picture; }
  void SetPicture(std::string picture) { def_.picture = std::move(picture); }
  /// Shown in place of Picture() while not empty (buttons swap in pressed and disabled looks).
  void SetOverridePicture(std::string picture) { override_ = std::move(picture); }
  /// The picture that is drawn.
  const std::string& ShownPicture() const { return override_.empty() ? def_.picture : override_; }

  Color GetColor() const override { return def_.color; }
  void SetColor(Color color) override { def_.color = color; }
  float Alpha() const { return def_.color.a; }
  void SetAlpha(float alpha) { def_.color.a = alpha; }

  FillMethod GetFillMethod() const { return def_.fillMethod; }
  void SetFillMethod(FillMethod method, int origin = 0, bool clockwise = true);
  float GetFillAmount() const override { return def_.fillAmount; }
  /// Clamped to 0..1; NaN reads as 0.
  void SetFillAmount(float amount) override;

  bool RaycastTarget() const { return def_.raycastTarget; }
  void SetRaycastTarget(bool catches) { def_.raycastTarget = catches; }
  bool PreserveAspect() const { return def_.preserveAspect; }
  void SetPreserveAspect(bool preserve) { def_.preserveAspect = preserve; }

  /// Resizes the object to the shown picture's natural size (PictureSizes::Current()); false,
  /// leaving the size alone, when the picture is missing or there is none.
  bool SetNativeSize();

  bool CatchesRays() const override { return def_.raycastTarget; }
  void Draw(DrawList& list, const DrawState& state) const override;

 private:
  ImageDef def_;
  std::string override_;
};

}  // namespace kf
