/*
 * Runs a paged grid of level buttons and lays out the popup that holds it. Awake gathers each
 * button's label, image and motion into three vectors of equal length, so one index means the same
 * button in all of them. OnEnable takes the player's level, picks the page and draws it; the page
 * arrows change only the page index and draw again. A tap combines the button's place with the
 * page index, so the buttons themselves carry no level. The build function supplies the child
 * names, components and order that Awake relies on.
 */
#include "home/popups/popup_level_select.h"

#include <algorithm>
#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"
#include "ui/idle_motion.h"
#include "ui/scene_fader.h"
#include "services/ads_manager.h"

namespace kf {

namespace GC = GameConstant;
using namespace ui;

void PopupLevelSelect::Awake() {
  // Each child adds one entry to every vector, null where the part is absent, so the vectors stay
  // aligned and Display can test each entry on its own.
  Object* levels = parts_.levels.Get();
  for (size_t i = 0; levels && i < levels->ChildCount(); ++i) {
    Object& button = *levels->Child(i);
    Object* label = button.Find("text");
    _textLevels.emplace_back(label ? label->GetComponent<Text>() : nullptr);
    _imageLevels.emplace_back(button.GetComponent<Image>());
    _animLevels.emplace_back(button.GetComponent<IdleMotion>());
    if (Button* tap = button.GetComponent<Button>()) {
      // The tap keeps the button's place counted from 1, not a level, because the level it stands
      // for changes with the page.
      taps_ += OnTap(*tap, [this, index = int32_t(i) + 1] { LevelOnClick(index); });
    }
  }
  if (parts_.next) taps_ += OnTap(*parts_.next, [this] { NextPageOnClick(); });
  if (parts_.previous) taps_ += OnTap(*parts_.previous, [this] { PreviousPageOnClick(); });
  if (parts_.close) taps_ += OnTap(*parts_.close, [this] { CloseOnClick(); });
}

void PopupLevelSelect::OnEnable() {
  // Copied at each opening; paging, colouring and taps all work from this copy. Taking 1 off
  // before the division below keeps level 12 on page index 0 and puts 13 on index 1.
  _curLevel = MainModel::level;
  // Level 0 shares the first page with 1 to 12.
  _pageIndex = _curLevel < 1 ? 0 : (_curLevel - 1) / LEVEL_PER_PAGE;
  // Level 121 gives page index 10, so the count grows from 10 to 11 and the opening page stays
  // within it.
  pageCount_ = std::max(TOTAL_PAGE, _pageIndex + 1);
  Display();
}

void PopupLevelSelect::Display() {
  if (parts_.textPage) parts_.textPage->SetText(Concat(_pageIndex + 1, "/", pageCount_));
  // The sum is 64-bit because the last page can run past the 32-bit range: for level 2147483647
  // the page index is 178956970 and the twelfth number is 2147483652.
  const int64_t first = int64_t(_pageIndex) * LEVEL_PER_PAGE + 1;
  for (size_t i = 0; i < _imageLevels.size(); ++i) {
    const int64_t number = first + int64_t(i);
    // Stored levels count from 0; a player counts from 1 on every screen.
    if (Text* text = _textLevels[i].Get()) text->SetText(std::to_string(number + 1));
    // With _curLevel 14 the second page starts at 13, so 13 is passed, 14 is current and 15 to 24
    // are locked.
    const bool passed = number < _curLevel;
    const bool current = number == _curLevel;
    if (Image* image = _imageLevels[i].Get()) {
      image->SetPicture(passed    ? parts_.spriteLevelPassed
                        : current ? parts_.spriteLevelCurrent
                                  : parts_.spriteLevelLocked);
    }
    // Set on every button, not just the current one: the same buttons serve all pages, so one that
    // pulsed on the last page must be stopped.
    if (IdleMotion* pulse = _animLevels[i].Get()) pulse->SetPlaying(current);
  }
}

void PopupLevelSelect::NextPageOnClick() {
  if (_pageIndex >= pageCount_ - 1) return;
  ++_pageIndex;
  Display();
}

void PopupLevelSelect::PreviousPageOnClick() {
  if (_pageIndex <= 0) return;
  --_pageIndex;
  Display();
}

void PopupLevelSelect::LevelOnClick(int32_t index) {
  if (index < 1 || index > LEVEL_PER_PAGE) {
    Log::Error("========PopupLevelSelect: level out of range");
    return;
  }
  // The fifth button on the third page gives 5 + 2 * 12 = 29.
  const int64_t level = int64_t(index) + int64_t(_pageIndex) * LEVEL_PER_PAGE;
  // Locked levels stop here. What passes is at most _curLevel, so the cast to 32 bits below loses
  // nothing.
  if (level > _curLevel) return;
  // A replay is a normal level, whatever was played last, and shows the game screen's banner.
  GameController::PlayLevelNormal();
  MainModel::SetLevelPlaying(int32_t(level));
  // Captures the world and not this, so the action doesn't depend on the popup if the fader runs
  // it later.
  auto open = [world = &GetWorld()] {
    AdsManager::Instance(world).ShowBanner(ScreenType::Game);
    LoadSceneByName(GC::SCENE_GAME);
  };
  if (SceneFader* fader = parts_.fading.Get()) {
    fader->FadeOutAndOpen(GC::SCENE_GAME, open);
  } else {
    open();
  }
}

void PopupLevelSelect::CloseOnClick() {
  MainController::ClosePopup(PopupType::LevelSelect);
  MainController::UpdateMainUI(PopupType::LevelSelect);
}

// Points a clone at its own objects. The three vectors filled by Awake need this as much as parts_
// does, and a new Ref member has to be added here too.
void PopupLevelSelect::RemapReferences(const CloneMap& map) {
  parts_.textPage = map.Map(parts_.textPage);
  parts_.levels = map.Map(parts_.levels);
  parts_.next = map.Map(parts_.next);
  parts_.previous = map.Map(parts_.previous);
  parts_.close = map.Map(parts_.close);
  parts_.fading = map.Map(parts_.fading);
  for (auto& text : _textLevels) text = map.Map(text);
  for (auto& image : _imageLevels) image = map.Map(image);
  for (auto& anim : _animLevels) anim = map.Map(anim);
}

namespace {

// Puts Image, Button and IdleMotion on one object with a child named "text", which is the shape
// Awake looks up. The picture, label and stopped motion are only starting values that Display
// replaces.
Object& AddLevelButton(Object& grid, int32_t index) {
  Object& button = grid.CreateChild(Concat("level-", index));
  ImageDef image;
  image.picture = "ui/level-node-locked";
  button.AddComponent<Image>(image);
  button.AddComponent<Button>();
  button.AddComponent<IdleMotion>(
      IdleMotionDef{.kind = IdleKind::Pulse, .amount = 0.08f, .period = 0.9f, .playing = false});
  AddLabel(button, "text", std::to_string(index), {0.0f, 6.0f}, {150.0f, 100.0f}, {.size = 64.0f, .outline = 7.0f});
  return button;
}

}  // namespace

Object& BuildPopupLevelSelect(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "PopupLevelSelect", .title = "LEVELS", .withFade = true});
  Object& content = *frame.content;

  Object& grid = AddNode(content, "levels", {0.0f, 40.0f}, {660.0f, 860.0f});
  // Twelve cells make 3 columns and 4 rows: 3 * 190 + 2 * 40 = 650 wide and 4 * 190 + 3 * 30 = 850
  // high, just inside the 660 by 860 node.
  grid.AddComponent<GridLayoutGroup>(GridLayoutDef{
      .cellSize = {190.0f, 190.0f}, .spacing = {40.0f, 30.0f}, .columnCount = 3, .childAlignment = Alignment::Center});
  for (int32_t i = 1; i <= PopupLevelSelect::LEVEL_PER_PAGE; ++i) AddLevelButton(grid, i);

  const float bottom = -content.Transform().sizeDelta.y * 0.5f;
  Text& page = AddLabel(content, "text-page", "1/10", {0.0f, bottom + 90.0f}, {260.0f, 90.0f}, {.size = 60.0f});
  Button& previous = AddPictureButton(content, "btn-previous", "ui/arrow", {-250.0f, bottom + 90.0f}, {110.0f, 110.0f});
  // Both arrows use one picture; the negative x scale mirrors this one.
  previous.GetObject().Transform().localScale = {-1.0f, 1.0f};
  Button& next = AddPictureButton(content, "btn-next", "ui/arrow", {250.0f, bottom + 90.0f}, {110.0f, 110.0f});

  PopupLevelSelectParts parts;
  parts.textPage = Ref<Text>(page);
  parts.levels = Ref<Object>(grid);
  parts.next = Ref<Button>(next);
  parts.previous = Ref<Button>(previous);
  parts.close = Ref<Button>(*frame.close);
  parts.fading = Ref<SceneFader>(frame.fader);
  frame.popup->AddComponent<PopupLevelSelect>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf
