/*
 * Counts quick taps on one button to open the debug popup. m_timeClick is the start of the current
 * series and m_pointClick its length; the centre button advances the series and the right one
 * resets it.
 */
#include "home/popups/cheat_test_game.h"

#include "core/main_controller.h"
#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "ui/widgets.h"

namespace kf {

CheatTestGame::CheatTestGame(Button& centre, Button& right) : centre_(centre), right_(right) {}

void CheatTestGame::Awake() {
  if (centre_) taps_ += ui::OnTap(*centre_, [this] { CenterOnClick(); });
  if (right_) taps_ += ui::OnTap(*right_, [this] { RightOnClick(); });
}

void CheatTestGame::CenterOnClick() {
  const double now = Time().unscaledTime;
  // The window runs from the first tap, not the latest. With the first at 0 s, a fifth at 1.4 s
  // opens the panel, while one at 1.6 s counts as tap 1 of a new series.
  if (now - m_timeClick > m_duration) {
    m_timeClick = now;
    m_pointClick = 1;
  } else {
    ++m_pointClick;
  }
  if (m_pointClick >= TOTAL_CLICK) {
    // A sixth quick tap must not ask for the panel a second time.
    m_pointClick = 0;
    // A time far in the past makes the next tap start a new series.
    m_timeClick = -1.0e9;
    MainController::OpenPopup(PopupType::Cheat);
  }
}

void CheatTestGame::RightOnClick() {
  // The window starts here, so centre taps in the next 1.5 s share what is left of it.
  m_timeClick = Time().unscaledTime;
  m_pointClick = 0;
}

void CheatTestGame::RemapReferences(const CloneMap& map) {
  centre_ = map.Map(centre_);
  right_ = map.Map(right_);
}

}  // namespace kf
