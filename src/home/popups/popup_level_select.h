#pragma once
// The level list: pages of twelve level buttons for replaying any level already reached. A level
// button's number is the level it plays; levels below the highest one reached show as passed,
// that one as current (pulsing), the rest as locked, which do nothing. It opens on the page of
// the highest level reached. Ten pages cover levels 1 to 120; a player past them gets as many
// pages as reach their level. Playing a level fades the screen out and opens the level scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class IdleMotion;
class Image;
class Object;
class SceneFader;
class Text;

struct PopupLevelSelectParts {
  Ref<Text> textPage;
  /// The level buttons in order, each a Button with its Image, a child "text" and an IdleMotion.
  Ref<Object> levels;
  Ref<Button> next;
  Ref<Button> previous;
  Ref<Button> close;
  Ref<SceneFader> fading;
  std::string spriteLevelPassed = "ui/level-node-passed";
  std::string spriteLevelCurrent = "ui/level-node-current";
  std::string spriteLevelLocked = "ui/level-node-locked";
};

class PopupLevelSelect final : public Cloneable<PopupLevelSelect> {
 public:
  static constexpr int32_t TOTAL_PAGE = 10;
  static constexpr int32_t LEVEL_PER_PAGE = 12;

  PopupLevelSelect() = default;
  explicit PopupLevelSelect(PopupLevelSelectParts parts) : parts_(std::move(parts)) {}

  /// Level button `index`, 1 to 12 on the page shown. Any other index is logged and ignored.
  void LevelOnClick(int32_t index);
  void NextPageOnClick();
  void PreviousPageOnClick();
  /// Closes the list and brings the home buttons back.
  void CloseOnClick();

  /// 0-based page shown, and how many pages there are.
  int32_t PageIndex() const { return _pageIndex; }
  int32_t PageCount() const { return pageCount_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Display();

  PopupLevelSelectParts parts_;
  std::vector<Ref<Text>> _textLevels;
  std::vector<Ref<Image>> _imageLevels;
  std::vector<Ref<IdleMotion>> _animLevels;
  int32_t _pageIndex = 0;
  int32_t pageCount_ = TOTAL_PAGE;
  int32_t _curLevel = 0;
  ConnectionSet taps_;
};

/// The list's popup under `parent`, hidden, with its component; register it as LevelSelect.
Object& BuildPopupLevelSelect(Object& parent);

}  // namespace kf
