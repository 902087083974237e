#pragma once
// The lose screen of every mode, playing by the mode's EndScreenRules. It shows the hero and the
// balances; after a short wait it offers replay (with the mode's interstitial), skip after the
// mode's rewarded advert (at once in development runs) and home after a fade.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"
#include "core/mode_type.h"
#include "tower/level/end_screen_rules.h"

namespace kf {

class Button;
class Image;
class SkeletonAnimation;
class Text;

struct LoseUIParts {
  Ref<Image> fading;
  Ref<Text> textLevel;
  Ref<Text> textGoldTotal;
  Ref<Text> textDiamondTotal;
  Ref<Button> btnHome;
  Ref<Button> btnSkip;
  Ref<Button> btnReplay;  ///< authored hidden
  Ref<SkeletonAnimation> character;
};

class LoseUI final : public Cloneable<LoseUI> {
 public:
  LoseUI() = default;
  LoseUI(LoseUIParts parts, const EndScreenRules& rules, float fadeDuration = 1.0f)
      : parts_(std::move(parts)), rules_(rules), _fadeDuration(fadeDuration) {}

  void HomeOnClick();
  void ReplayOnClick();
  void SkipLevelOnClick();

  ModeType Mode() const { return rules_.mode; }
  int32_t LevelPlaying() const { return _levelPlaying; }
  const std::string& CurrentSkin() const { return _currentSkin; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSkipped();
  Sequence IShowReplay(float seconds);
  void Leave(std::function<void()> then);

  LoseUIParts parts_;
  EndScreenRules rules_;
  float _fadeDuration = 1.0f;
  int32_t _levelPlaying = 0;
  int32_t _totalGold = 0;
  int32_t _totalDiamond = 0;
  std::string _currentSkin;
  bool leaving_ = false;
  ConnectionSet connections_;
};

}  // namespace kf
