#pragma once
// The weapon choice before a level: two different swords, each drawn from 2 to 15 with a bonus
// point from 1 to 5 (drawn once per popup, so once per level scene). A sword's button is named
// point + "_" + sword ("3_12"), shows the sword and "+point", and asks for the rewarded video
// "ads-upgrade-choose-your-weapon" with {"point", "sword"}; its reward hands the upgrade to the
// level scene and closes the popup. "No thanks" just closes it.

#include <array>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;

struct ChooseWeaponParts {
  Ref<Button> buttonWeapon1, buttonWeapon2;  ///< each with children "icon" and "text"
  Ref<Button> buttonNoThanks;
};

class PopupChooseWeapon final : public Cloneable<PopupChooseWeapon> {
 public:
  static constexpr int MAX_POINT = 5;
  static constexpr int kFirstSword = 2;
  static constexpr int kLastSword = 15;

  PopupChooseWeapon() = default;
  explicit PopupChooseWeapon(ChooseWeaponParts parts) : parts_(std::move(parts)) {}

  const std::array<int, 2>& Swords() const { return m_indexSword; }
  void WeaponOnClick(const Button& button) const;
  void NoThanksOnClick() const;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { taps_.Clear(); }

 private:
  void SetUpButton(Button& button, int sword);

  ChooseWeaponParts parts_;
  std::map<std::string, int> m_dictSword;
  std::array<int, 2> m_indexSword{};
  ConnectionSet taps_;
};

}  // namespace kf
