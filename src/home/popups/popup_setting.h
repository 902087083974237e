#pragma once
// The settings popup: three switches, sound, music and vibration. It works on its own copies of
// the player's switches while it is open; each shows its state as a green switch with its knob at
// the right and "ON", or a grey one at the left and "OFF"; sound and music take effect at each press, vibration
// answers with one pulse when it is turned on, and the copies are handed to the progress store
// when the popup hides (the scene's next save writes them). Its foot names the font, icon and
// other asset packages the game is made with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Image;
class Object;
class Text;

/// The switch drawn on a settings button: its track (knob included) and its word.
struct SwitchFace {
  Ref<Image> track;
  Ref<Text> word;
};

struct PopupSettingParts {
  Ref<Button> sound;
  Ref<Button> music;
  Ref<Button> vibra;
  Ref<Button> close;
  Ref<Image> imageSound;
  Ref<Image> imageMusic;
  Ref<Image> imageVibra;
  SwitchFace switchSound;
  SwitchFace switchMusic;
  SwitchFace switchVibra;
  std::string spriteSoundOn = "icons/sound-on";
  std::string spriteSoundOff = "icons/sound-off";
  std::string spriteMusicOn = "icons/music-on";
  std::string spriteMusicOff = "icons/music-off";
  std::string spriteVibraOn = "icons/vibration-on";
  std::string spriteVibraOff = "icons/vibration-off";
};

class PopupSetting final : public Cloneable<PopupSetting> {
 public:
  PopupSetting() = default;
  explicit PopupSetting(PopupSettingParts parts) : parts_(std::move(parts)) {}

  void SoundOnClick();
  void MusicOnClick();
  void VibraOnClick();
  void CloseOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Display() const;

  PopupSettingParts parts_;
  int32_t _musicState = 1;
  int32_t _soundState = 1;
  int32_t _vibraState = 1;
  ConnectionSet taps_;
};

/// The credits line from the asset packages' CREDITS text: one line per package with its
/// licence. Without the text, "Fonts and icons: see CREDITS".
std::string CreditsLine(const std::optional<std::string>& credits);

/// The popup under `parent`, hidden, with its component; register it as Setting.
Object& BuildPopupSetting(Object& parent);

}  // namespace kf
