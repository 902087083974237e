/*
 * Assembles the common popup shell from the widget helpers and hands back pointers to the parts a
 * caller fills or wires. The root covers its parent and holds the shade, then the content panel,
 * then the optional fade. It is left inactive.
 */
#include "ui/popup_frame.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/widgets.h"
#include "ui/scene_fader.h"

namespace kf {

using namespace ui;

PopupFrame BuildPopupFrame(Object& parent, const PopupFrameDef& def) {
  PopupFrame frame;
  Object& popup = AddFill(parent, def.name);
  frame.popup = &popup;
  AddShade(popup, "backdrop", Color::Hex(0x140c2a, 0.72f), true);

  Object& content = AddNode(popup, "content", def.panelPosition, def.panelSize);
  frame.content = &content;
  ImageDef panel;
  panel.picture = "ui/popup-panel";
  panel.raycastTarget = true;  // taps on the panel never fall through to the backdrop
  content.AddComponent<Image>(panel);

  // Positions count from the panel's centre. A panel of 860 by 1100 has its top at 550, so the
  // header sits at 540 and the close button at (390, 530).
  const float top = def.panelSize.y * 0.5f;
  AddPicture(content, "header", "ui/popup-header", {0.0f, top - 10.0f}, {def.panelSize.x * 0.86f, 170.0f});
  AddLabel(content, "title", def.title, {0.0f, top}, {def.panelSize.x * 0.8f, 110.0f},
           {.size = 68.0f, .outline = 8.0f});

  Button& close = AddPictureButton(content, "btn-close", "ui/close-x", {def.panelSize.x * 0.5f - 40.0f, top - 20.0f},
                                   {110.0f, 110.0f});
  frame.close = &close;

  if (def.withFade) {
    // Added after the content so that it draws above the panel; it starts clear and lets taps
    // through until its fader starts a fade out.
    Image& fade = AddShade(popup, "fading", Color::Black(), false);
    fade.SetAlpha(0.0f);
    frame.fader = &fade.GetObject().AddComponent<SceneFader>();
  }
  popup.SetActive(false);
  return frame;
}

}  // namespace kf
