/*
 * Turns an image's settings into at most one draw command per Draw call. Full transparency, an
 * empty fill or a failed placement ends the call early; after that the shown picture decides
 * between a solid rectangle, a picture and the missing-picture case. The override picture takes
 * part in both drawing and native sizing, because both ask ShownPicture.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/picture_sizes.h"
#include "engine/ui/widget_placement.h"

namespace kf {
namespace {

#ifndef NDEBUG
constexpr Color kMissingPictureColor{1.0f, 0.0f, 1.0f, 1.0f};
constexpr float kMissingPictureOutline = 4.0f;
#endif

}  // namespace

void Image::SetFillMethod(FillMethod method, int origin, bool clockwise) {
  def_.fillMethod = method;
  def_.fillOrigin = origin;
  def_.fillClockwise = clockwise;
}

void Image::SetFillAmount(float amount) {
  // NaN (a ratio of two zeros) shows as empty rather than reaching the renderer.
  def_.fillAmount = amount >= 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

bool Image::SetNativeSize() {
  if (ShownPicture().empty()) return false;
  const std::optional<Vec2> size = PictureSizes::Current().SizeOf(ShownPicture());
  if (!size) return false;
  GetObject().Transform().SetSize(*size);
  return true;
}

void Image::Draw(DrawList& list, const DrawState& state) const {
  const float alpha = def_.color.a * state.alpha;
  // The fill amount counts only when a fill method is set, so an image with method None and amount
  // 0 still draws in full.
  if (alpha <= 0.0f || (def_.fillMethod != FillMethod::None && def_.fillAmount <= 0.0f)) return;
  std::optional<DrawPlacement> placement = PlaceRect(GetObject(), state);
  if (!placement) return;
  Color tint = def_.color;
  tint.a = alpha;

  DrawCommand command;
  command.placement = std::move(*placement);
  const std::string& picture = ShownPicture();
  if (picture.empty()) {
    command.kind = DrawCommand::Kind::Rect;
    command.rect.color = tint;
    list.Add(std::move(command));
    return;
  }
  // The size lookup serves as the test for whether the picture exists; the size itself is not used
  // here.
  if (!PictureSizes::Current().SizeOf(picture)) {
#ifndef NDEBUG
    command.kind = DrawCommand::Kind::Rect;
    command.rect = {kMissingPictureColor, kMissingPictureOutline};
    list.Add(std::move(command));
#endif
    return;
  }
  command.kind = DrawCommand::Kind::Picture;
  command.picture = {picture, tint, def_.fillMethod, def_.fillAmount, def_.fillOrigin, def_.fillClockwise,
                     def_.preserveAspect};
  list.Add(std::move(command));
}

}  // namespace kf
