/*
 * Changes a button's picture and its interactable flag in one step, so that the look and the
 * behaviour agree. Both public calls go through SetButton and differ only in the flag.
 */
#include "engine/ui/widget_extensions.h"

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace kf {
namespace {

void SetButton(Button& button, std::string picture, bool interactable) {
  // The string is moved only in the branch that has an image, so the error message can still print
  // it. The flag is set in either case.
  if (Image* image = button.TargetImage())
    image->SetPicture(std::move(picture));
  else
    Log::Error(Concat("Button ", button.GetObject().Name(), " has no image to show ", picture));
  button.SetInteractable(interactable);
}

}  // namespace

void WidgetExtensions::DisableButton(Button& button, std::string picture) {
  SetButton(button, std::move(picture), false);
}

void WidgetExtensions::EnableButton(Button& button, std::string picture) {
  SetButton(button, std::move(picture), true);
}

}  // namespace kf
