/*
 * Offers two different random weapons and asks for a rewarded video for the one tapped. Start
 * draws the swords and SetUpButton stores each offer in its button's name, which WeaponOnClick
 * later reads back. Nothing is applied here: the request only carries the chosen point and sword.
 */
#include "tower/level/popup_choose_weapon.h"

#include <map>
#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads_manager.h"
#include "ui/widgets.h"

namespace kf {

void PopupChooseWeapon::Awake() {
  if (Button* one = parts_.buttonWeapon1.Get()) taps_ += ui::OnTap(*one, [this, one] { WeaponOnClick(*one); });
  if (Button* two = parts_.buttonWeapon2.Get()) taps_ += ui::OnTap(*two, [this, two] { WeaponOnClick(*two); });
  if (Button* no = parts_.buttonNoThanks.Get()) taps_ += ui::OnTap(*no, [this] { NoThanksOnClick(); });
}

void PopupChooseWeapon::Start() {
  m_indexSword[0] = Rng().Range(kFirstSword, kLastSword + 1);
  // Draws again until the second sword differs from the first, which needs a range of at least two
  // swords.
  do {
    m_indexSword[1] = Rng().Range(kFirstSword, kLastSword + 1);
  } while (m_indexSword[1] == m_indexSword[0]);
  if (Button* one = parts_.buttonWeapon1.Get()) SetUpButton(*one, m_indexSword[0]);
  if (Button* two = parts_.buttonWeapon2.Get()) SetUpButton(*two, m_indexSword[1]);
}

void PopupChooseWeapon::SetUpButton(Button& button, int sword) {
  // The range's upper end is exclusive, hence the + 1 that lets MAX_POINT be drawn.
  const int point = Rng().Range(1, MAX_POINT + 1);
  const std::string name = std::to_string(point) + "_" + std::to_string(sword);
  // The name is also the key into m_dictSword, so a button renamed later would no longer answer
  // taps. The two keys cannot clash, because the swords differ.
  button.GetObject().SetName(name);
  if (Object* icon = button.GetObject().Find("icon"))
    if (Image* image = icon->GetComponent<Image>()) image->SetPicture("weapons/" + std::to_string(sword));
  if (Object* text = button.GetObject().Find("text"))
    if (Text* label = text->GetComponent<Text>()) label->SetText("+" + std::to_string(point));
  m_dictSword[name] = sword;
}

void PopupChooseWeapon::WeaponOnClick(const Button& button) const {
  const std::string& name = button.GetObject().Name();
  const auto sword = m_dictSword.find(name);
  if (sword == m_dictSword.end()) return;
  // The digits before the underscore are the bonus: "3_12" gives point 3, while sword 12 comes
  // from the map. The lookup above has already returned for names not made by SetUpButton, so
  // std::stoi gets a number.
  const int point = std::stoi(name.substr(0, name.find('_')));
  const std::map<std::string, int32_t> upgrade{{"point", point}, {"sword", sword->second}};
  AdsManager::Instance().RequestReward(GameConstant::ADS_UPGRADE_CHOOSE_YOUR_WEAPON, upgrade);
}

void PopupChooseWeapon::NoThanksOnClick() const { GameController::ClosePopup(PopupType::ChooseWeapon); }

// Points a clone at its own buttons; without it, its Awake would subscribe to the original's.
void PopupChooseWeapon::RemapReferences(const CloneMap& map) {
  parts_.buttonWeapon1 = map.Map(parts_.buttonWeapon1);
  parts_.buttonWeapon2 = map.Map(parts_.buttonWeapon2);
  parts_.buttonNoThanks = map.Map(parts_.buttonNoThanks);
}

}  // namespace kf
