/*
 * Fills the shared popup shell with the advert consent question and two answer buttons, then hands
 * those buttons to the component that acts on them. The component goes on the popup's root, which
 * the shell builder left inactive, and the caller receives a reference to it.
 */
#include "ui/popup_gdpr_frame.h"

#include "core/popup_gdpr.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

PopupGDPR& BuildPopupGDPR(Object& parent) {
  using namespace ui;
  PopupFrame frame = BuildPopupFrame(parent, {.name = "popup-gdpr", .title = "Your adverts", .panelSize = {880.0f, 980.0f}});
  // The question is answered, never closed.
  if (frame.close) frame.close->GetObject().SetActive(false);
  Object& content = *frame.content;
  AddPicture(content, "icon", "icons/ads", {0.0f, 250.0f}, {180.0f, 180.0f});
  AddLabel(content, "text-question", "May our advert partners show you adverts picked for you?", {0.0f, 80.0f},
           {760.0f, 150.0f}, {.size = 46.0f, .color = kInk, .outline = 0.0f});
  AddLabel(content, "text-note", "Either way the game stays free, and you can play every level.", {0.0f, -95.0f},
           {760.0f, 110.0f}, {.size = 36.0f, .color = kInk, .outline = 0.0f});
  PopupGDPRParts parts;
  // Centres at -200 and 200 with a width of 340 put the inner edges at -30 and 30, a gap of 60
  // between the two answers.
  parts.btnAgree = Ref<Button>(AddWideButton(content, "btn-agree", "green", "Agree", {-200.0f, -280.0f}, {340.0f, 140.0f}));
  parts.btnNoAgree = Ref<Button>(AddWideButton(content, "btn-no-agree", "blue", "Disagree", {200.0f, -280.0f}, {340.0f, 140.0f}));
  return frame.popup->AddComponent<PopupGDPR>(std::move(parts));
}

}  // namespace kf
