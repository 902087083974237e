/*
 * Drives three on/off switches and builds the popup around them, with a credits text at its foot.
 * OnEnable copies the stored states into the popup, each press flips one copy, redraws and acts on
 * it, and OnDisable hands all three back together. A state counts as on when it is exactly 1, both
 * in the drawing and in the flipping. The credits are worked out once, while the popup is built,
 * by reducing a longer text to one line per entry.
 */
#include "home/popups/popup_setting.h"

#include <sstream>
#include <vector>

#include "core/audio_manager.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/vibration_extension.h"
#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

using namespace ui;

namespace {

// Any value other than 1 counts as off and flips to 1, matching the test in Show, so an odd stored
// value such as 5 is back to 0 or 1 after one press.
int32_t Flipped(int32_t state) { return state == 1 ? 0 : 1; }

constexpr const char* kSwitchOn = "ui/switch-on";
constexpr const char* kSwitchOff = "ui/switch-off";
/// The word sits on the track on the side the knob has left.
constexpr float kSwitchWordX = 36.0f;

// Draws one switch from its state. Each part is optional and skipped when its reference is empty.
// Only the word's x is changed, so the height given at build time stays.
void Show(const Ref<Image>& image, const SwitchFace& face, int32_t state, const std::string& on, const std::string& off) {
  const bool isOn = state == 1;
  if (image) image->SetPicture(isOn ? on : off);
  if (face.track) face.track->SetPicture(isOn ? kSwitchOn : kSwitchOff);
  if (face.word) {
    face.word->SetText(isOn ? "ON" : "OFF");
    face.word->GetObject().Transform().anchoredPosition.x = isOn ? -kSwitchWordX : kSwitchWordX;
  }
}

// Returns a view into the caller's text, which has to outlive it. The carriage return is cut at
// the end because std::getline leaves it there when lines end in "\r\n".
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

/// "Display font: Fredoka SemiBold, from @fontsource/fredoka 5.0" -> "Display font: Fredoka SemiBold".
std::string_view EntryName(std::string_view line) {
  // A marker that isn't found gives npos, the largest size, so min picks whichever marker comes
  // first, and with neither present substr keeps the whole line.
  const size_t from = line.find(", from ");
  const size_t used = line.find(", used ");
  return line.substr(0, std::min(from, used));
}

/// "Licence: OFL-1.1 (SIL Open Font License 1.1), Copyright ..." -> "OFL-1.1".
std::string_view LicenceName(std::string_view line) {
  // The line must already begin with "Licence:", since removing a longer prefix than the view
  // holds is undefined. The caller checks this first.
  line.remove_prefix(std::string_view("Licence:").size());
  line = Trimmed(line);
  return line.substr(0, std::min(line.find(" ("), line.find(',')));
}

}  // namespace

void PopupSetting::Awake() {
  if (parts_.sound) taps_ += OnTap(*parts_.sound, [this] { SoundOnClick(); });
  if (parts_.music) taps_ += OnTap(*parts_.music, [this] { MusicOnClick(); });
  if (parts_.vibra) taps_ += OnTap(*parts_.vibra, [this] { VibraOnClick(); });
  if (parts_.close) taps_ += OnTap(*parts_.close, [this] { CloseOnClick(); });
}

void PopupSetting::OnEnable() {
  _musicState = MainModel::musicState;
  _soundState = MainModel::soundState;
  _vibraState = MainModel::vibraState;
  Display();
}

// Runs when the popup is hidden, however that came about, so the close button needs no saving of
// its own. The order is music, sound, vibration; all three are plain integers, so swapped
// arguments would still compile.
void PopupSetting::OnDisable() { MainModel::UpdateSettingOption(_musicState, _soundState, _vibraState); }

void PopupSetting::Display() const {
  Show(parts_.imageSound, parts_.switchSound, _soundState, parts_.spriteSoundOn, parts_.spriteSoundOff);
  Show(parts_.imageMusic, parts_.switchMusic, _musicState, parts_.spriteMusicOn, parts_.spriteMusicOff);
  Show(parts_.imageVibra, parts_.switchVibra, _vibraState, parts_.spriteVibraOn, parts_.spriteVibraOff);
}

// The sound follows the press at once, while MainModel gets the new state only in OnDisable.
void PopupSetting::SoundOnClick() {
  _soundState = Flipped(_soundState);
  Display();
  AudioManager& audio = AudioManager::Instance(&GetWorld());
  _soundState == 1 ? audio.TurnOnSound() : audio.MuteSound();
}

void PopupSetting::MusicOnClick() {
  _musicState = Flipped(_musicState);
  Display();
  AudioManager& audio = AudioManager::Instance(&GetWorld());
  _musicState == 1 ? audio.TurnOnMusic() : audio.MuteMusic();
}

void PopupSetting::VibraOnClick() {
  _vibraState = Flipped(_vibraState);
  Display();
  // Only switching on gives the pulse, as a sample of what was chosen; switching off stays still.
  if (_vibraState == 1) VibrationExtension::VibrateDefault();
}

void PopupSetting::CloseOnClick() { MainController::ClosePopup(PopupType::Setting); }

// Moves every reference over to the clone's objects, including the two inside each SwitchFace. The
// picture names are plain strings and need no mapping.
void PopupSetting::RemapReferences(const CloneMap& map) {
  parts_.sound = map.Map(parts_.sound);
  parts_.music = map.Map(parts_.music);
  parts_.vibra = map.Map(parts_.vibra);
  parts_.close = map.Map(parts_.close);
  parts_.imageSound = map.Map(parts_.imageSound);
  parts_.imageMusic = map.Map(parts_.imageMusic);
  parts_.imageVibra = map.Map(parts_.imageVibra);
  for (SwitchFace* face : {&parts_.switchSound, &parts_.switchMusic, &parts_.switchVibra}) {
    face->track = map.Map(face->track);
    face->word = map.Map(face->word);
  }
}

// Unindented lines start an entry and an indented "Licence:" line adds to the latest one. "Display
// font: Fredoka SemiBold, from ..." followed by "  Licence: OFL-1.1 (SIL ...)" becomes "Display
// font: Fredoka SemiBold (OFL-1.1)". Other indented lines are dropped, and a text that yields no
// entry gets the same fallback as a missing one.
std::string CreditsLine(const std::optional<std::string>& credits) {
  std::vector<std::string> entries;
  if (credits) {
    std::istringstream lines(*credits);
    std::string raw;
    bool header = true;
    while (std::getline(lines, raw)) {
      // A view into raw, valid until the next getline; entries keep their own copies.
      const std::string_view line = Trimmed(raw);
      if (line.empty()) continue;
      // Tested on raw because trimming has removed the indent from line. A line that isn't empty
      // after trimming means raw has a first character to read.
      const bool indented = raw.front() == ' ' || raw.front() == '\t';
      if (!indented && header && line.back() == ':') continue;  // "Keepfall uses these asset packages:"
      // From the first line that isn't a heading, an unindented line ending in a colon counts as
      // an entry.
      header = false;
      if (!indented) {
        entries.emplace_back(EntryName(line));
      } else if (line.starts_with("Licence:") && !entries.empty()) {
        entries.back() += Concat(" (", LicenceName(line), ")");
      }
    }
  }
  if (entries.empty()) return "Fonts and icons: see CREDITS";
  std::string joined;
  for (const std::string& entry : entries) joined += (joined.empty() ? "" : "\n") + entry;
  return joined;
}

namespace {

// Builds one switch row, hands back the button and the switch through the last two parameters and
// returns the icon. The icon has no picture yet and the switch is drawn as on; Display sets both
// from the real state.
Ref<Image> AddSwitch(Object& content, const char* name, const char* caption, float y, Ref<Button>& button,
                     SwitchFace& face) {
  Button& made = AddWideButton(content, name, "blue", caption, {0.0f, y}, {680.0f, 150.0f});
  Object& text = *made.GetObject().Find("text");
  // Moves the caption towards the middle of the free space: the icon ends at x -218 and the track
  // starts at 125.
  text.Transform().anchoredPosition.x = -40.0f;
  text.GetComponent<Text>()->SetFontSize(48.0f);
  button = Ref<Button>(made);
  Image& track = AddPicture(made.GetObject(), "switch", kSwitchOn, {215.0f, 6.0f}, {180.0f, 94.0f});
  face.track = Ref<Image>(track);
  face.word = Ref<Text>(AddLabel(track.GetObject(), "state", "ON", {0.0f, 2.0f}, {100.0f, 60.0f}, 34.0f));
  return Ref<Image>(AddPicture(made.GetObject(), "icon", "", {-270.0f, 6.0f}, {104.0f, 104.0f}));
}

}  // namespace

Object& BuildPopupSetting(Object& parent) {
  PopupFrame frame =
      BuildPopupFrame(parent, {.name = "PopupSetting", .title = "SETTINGS", .panelSize = {820.0f, 940.0f}});
  Object& content = *frame.content;
  PopupSettingParts parts;
  // Rows are 175 apart and 150 high, which leaves a gap of 25 between them.
  parts.imageSound = AddSwitch(content, "btn-sound", "SOUND", 230.0f, parts.sound, parts.switchSound);
  parts.imageMusic = AddSwitch(content, "btn-music", "MUSIC", 55.0f, parts.music, parts.switchMusic);
  parts.imageVibra = AddSwitch(content, "btn-vibra", "VIBRATION", -120.0f, parts.vibra, parts.switchVibra);
  parts.close = Ref<Button>(*frame.close);

  const std::string credits = CreditsLine(MainModel::GetAssets().LoadText("CREDITS"));
  AddLabel(content, "credits", credits, {0.0f, -315.0f}, {720.0f, 150.0f},
           {.size = 26.0f, .color = kInk, .outline = 0.0f});
  frame.popup->AddComponent<PopupSetting>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf
