// The settings popup: switches that act at once, the progress store that hears of them only
// when the popup hides, and the credits line.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/audio_manager.h"
#include "core/main_model.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/popups/popup_setting.h"
#include "home_fixture.h"

namespace kf {
namespace {

// Presses the switches of the settings popup and compares three places: the picture and word on
// the button, the volume of the playing sounds, and the state in MainModel. A press changes the
// first two at once, while MainModel keeps its old values until the popup closes, so the tests
// read it both before and after closing. The restart test quits and launches again to show that
// the closed popup's values were saved. The two tests at the end need no game and check the
// credits text alone.
class SettingsTest : public test::HomeTest {
 protected:
  void OpenSettings() { TapAndSettle("btn-setting"); }
  void CloseSettings() { TapAndSettle("PopupSetting/content/btn-close"); }
  void Press(const char* button) { TapOn(std::string("PopupSetting/content/") + button); }
  std::string Icon(const char* button) {
    return At(std::string("PopupSetting/content/") + button + "/icon").GetComponent<Image>()->Picture();
  }
  /// What the switch of `button` says at a glance: its track and its word, "on" or "off".
  std::string SwitchShows(const char* button) {
    const std::string path = std::string("PopupSetting/content/") + button + "/switch";
    const std::string track = At(path).GetComponent<Image>()->Picture();
    const std::string word = At(path + "/state").GetComponent<Text>()->GetText();
    // Track and word have to agree. A mix such as the on track with "OFF" returns both parts, so
    // the failure message shows what the player would see.
    if (track == "ui/switch-on" && word == "ON") return "on";
    if (track == "ui/switch-off" && word == "OFF") return "off";
    return track + " with " + word;
  }
  /// The volume the home tune plays at now.
  float TuneVolume() { return AudioManager::Instance(&world()).GetSound("squid-music-2")->source->Volume(); }
  float ClickVolume() { return AudioManager::Instance(&world()).GetSound("click")->source->Volume(); }
};

TEST_F(SettingsTest, SwitchesActAtOnceAndReachTheProgressStoreWhenThePopupHides) {
  OpenHome();
  OpenSettings();
  EXPECT_EQ(Icon("btn-music"), "icons/music-on");
  // The tune must be audible first, or the zero volume after the press would prove nothing.
  ASSERT_GT(TuneVolume(), 0.0f);

  Press("btn-music");
  EXPECT_EQ(TuneVolume(), 0.0f);  // the home tune is silenced on the press
  EXPECT_EQ(Icon("btn-music"), "icons/music-off");
  EXPECT_EQ(SwitchShows("btn-music"), "off");
  // The music press must leave the sound switch alone.
  EXPECT_EQ(SwitchShows("btn-sound"), "on");
  Press("btn-sound");
  EXPECT_EQ(ClickVolume(), 0.0f);
  EXPECT_EQ(MainModel::musicState, 1);  // not yet: the popup is still open
  EXPECT_EQ(MainModel::soundState, 1);

  CloseSettings();
  EXPECT_EQ(MainModel::musicState, 0);
  EXPECT_EQ(MainModel::soundState, 0);
  // Closing writes the switches back, and the one not pressed has to keep its value.
  EXPECT_EQ(MainModel::vibraState, 1);

  OpenSettings();
  EXPECT_EQ(Icon("btn-music"), "icons/music-off");
  EXPECT_EQ(Icon("btn-sound"), "icons/sound-off");
  EXPECT_EQ(SwitchShows("btn-sound"), "off");
  // Pressed in a popup opened afresh, so the switch has to start from the saved off state for this
  // press to turn it on.
  Press("btn-music");
  EXPECT_EQ(SwitchShows("btn-music"), "on");
  EXPECT_GT(TuneVolume(), 0.0f);
}

TEST_F(SettingsTest, TurningVibrationOnAnswersWithOnePulseAndOffWithNone) {
  OpenHome();
  OpenSettings();
  // Vibration starts on, so the first press turns it off.
  Press("btn-vibra");
  EXPECT_TRUE(game->platform().vibrator.pulses.empty());
  EXPECT_EQ(Icon("btn-vibra"), "icons/vibration-off");
  Press("btn-vibra");
  // The list holds the pulses since the start, so one entry shows that turning it on gave a single
  // pulse.
  EXPECT_EQ(game->platform().vibrator.pulses, (std::vector<int64_t>{-1}));
}

TEST_F(SettingsTest, SwitchesSurviveARestart) {
  // A save with no progress boots into the first level, and the checks after the restart need the
  // home screen.
  store->SetInt("map-level", 4);
  OpenHome();
  OpenSettings();
  Press("btn-music");
  Press("btn-vibra");
  CloseSettings();
  Quit();

  Launch();
  ASSERT_TRUE(FinishBoot());
  ASSERT_EQ(world().Scenes().ActiveName(), "Home");
  EXPECT_EQ(MainModel::musicState, 0);
  EXPECT_EQ(MainModel::vibraState, 0);
  EXPECT_EQ(TuneVolume(), 0.0f);  // the home tune starts muted
  OpenSettings();
  EXPECT_EQ(Icon("btn-music"), "icons/music-off");
  // The switch left alone must come back on, so the restart has not simply turned everything off.
  EXPECT_EQ(Icon("btn-sound"), "icons/sound-on");
}

TEST(CreditsLineTest, NamesEachPackageWithItsLicence) {
  // Covers the shapes a package line can take: with a licence line below it, with further indented
  // lines, and with no licence line and a carriage return at the end.
  const std::string credits =
      "Keepfall uses these asset packages:\n"
      "\n"
      "Display font: Fredoka SemiBold, from @fontsource/fredoka 5.0.8\n"
      "  Licence: OFL-1.1 (SIL Open Font License 1.1), Copyright 2016 The Fredoka Project Authors\n"
      "  https://github.com/hafontia/Fredoka-One\n"
      "\n"
      "Icons: Game Icons by GameIcons, from @iconify-json/game-icons 1.1.10\n"
      "  Licence: CC BY 3.0 (https://creativecommons.org/licenses/by/3.0/)\n"
      "  Used (recoloured white): crossed-swords, castle\n"
      "\n"
      "DejaVu Sans Bold (Debian package fonts-dejavu-core), used when the display font is missing: Bitstream Vera\r\n";
  // The name ends at its first comma and the licence before its bracket, so "OFL-1.1 (SIL ...)"
  // gives "OFL-1.1". The last package has no licence line; its brackets belong to the name.
  EXPECT_EQ(CreditsLine(credits),
            "Display font: Fredoka SemiBold (OFL-1.1)\n"
            "Icons: Game Icons by GameIcons (CC BY 3.0)\n"
            "DejaVu Sans Bold (Debian package fonts-dejavu-core)");
}

TEST(CreditsLineTest, WithoutTheFileOrAnyPackageItPointsAtTheFile) {
  // A missing file and a heading with no package under it both lead to the same fallback line.
  for (const std::optional<std::string>& credits :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("Packages:\n\n")}) {
    EXPECT_EQ(CreditsLine(credits), "Fonts and icons: see CREDITS");
  }
}

}  // namespace
}  // namespace kf
