/*
 * Edits the saved progress from typed digits. Keypad presses go to the DigitField that has the
 * focus, and each field keeps its own text until OK parses all three. The results go into
 * MainModel and through the save, and the scene is then reloaded so that it starts from the stored
 * values; clearing ends with the same load and reload. The builder names the keypad's buttons, and
 * those names are what Awake passes to Key.
 */
#include "home/popups/popup_cheat.h"

#include <algorithm>
#include <limits>

#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

using namespace ui;

namespace {

constexpr Color kHintColor = Color::Hex(0x8a7fa8);
constexpr Color kFocusColor = Color::Hex(0xffcc2a);
constexpr const char* kHint = "Tap a field, then type on the pad";

/// As much of `gain` as keeps `balance` within 32 bits.
int32_t Headroom(int32_t balance, int32_t gain) {
  // Computed in 64 bits, with a negative balance counted as 0. A balance of 2147483600 leaves room
  // for 47, so a gain of 100 is cut to 47.
  const int64_t room = int64_t(std::numeric_limits<int32_t>::max()) - std::max<int64_t>(balance, 0);
  return int32_t(std::min<int64_t>(gain, room));
}

}  // namespace

// Signs, spaces and other characters reject the whole text, while leading zeros are accepted:
// "007" gives 7.
std::optional<int32_t> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so the 64-bit value stays small however long the text is.
    // 2147483647 passes and 2147483648 does not.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return int32_t(value);
}

DigitField::DigitField(Text& label, Image& frame, std::string hint)
    : label_(label), frame_(frame), hint_(std::move(hint)) {}

// Takes any characters, not just digits; ParseDigits is what rejects the others.
void DigitField::SetValue(std::string text) {
  if (text.size() > kMaxLength) text.resize(kMaxLength);
  text_ = std::move(text);
  Show();
}

void DigitField::Type(char c) {
  // Characters past the limit are dropped. Twelve is more than the ten digits of the largest
  // 32-bit number, so a number too big to parse can still be typed, and OK then uses the fallback.
  if (text_.size() < kMaxLength) text_.push_back(c);
  Show();
}

void DigitField::Erase() {
  if (!text_.empty()) text_.pop_back();
  Show();
}

void DigitField::SetFocused(bool focused) {
  focused_ = focused;
  Show();
}

// Called after every change of text or focus to bring the label and frame up to date. The hint
// goes to the label alone, so Value() stays empty and is never parsed as input.
void DigitField::Show() const {
  if (Text* label = label_.Get()) {
    label->SetText(text_.empty() ? hint_ : text_);
    label->SetColor(text_.empty() ? kHintColor : kInk);
  }
  if (Image* frame = frame_.Get()) frame->SetColor(focused_ ? kFocusColor : Color::White());
}

void DigitField::RemapReferences(const CloneMap& map) {
  label_ = map.Map(label_);
  frame_ = map.Map(frame_);
}

void PopupCheat::Awake() {
  for (const Ref<DigitField>& field : {parts_.fieldLevel, parts_.fieldGold, parts_.fieldDiamond}) {
    if (Button* tap = field ? field->GetObject().GetComponent<Button>() : nullptr) {
      // The field is captured by copy, because the list being looped over is gone by the time of a
      // tap.
      taps_ += OnTap(*tap, [this, field] { Focus(field.Get()); });
    }
  }
  if (Object* keypad = parts_.keypad.Get()) {
    for (size_t i = 0; i < keypad->ChildCount(); ++i) {
      Object& key = *keypad->Child(i);
      // The button's object name is what the key types, so renaming a key changes its effect.
      if (Button* tap = key.GetComponent<Button>()) taps_ += OnTap(*tap, [this, name = key.Name()] { Key(name); });
    }
  }
  if (parts_.ok) taps_ += OnTap(*parts_.ok, [this] { OkOnClick(); });
  if (parts_.clearData) taps_ += OnTap(*parts_.clearData, [this] { ClearDataOnClick(); });
  if (parts_.close) taps_ += OnTap(*parts_.close, [this] { CloseOnClick(); });
}

// Refreshes the captions from MainModel at each opening. Text typed earlier stays in the fields,
// and the level field takes the focus.
void PopupCheat::OnEnable() {
  if (parts_.level) parts_.level->SetText(Concat("LEVEL (now ", MainModel::level, ")"));
  if (parts_.gold) parts_.gold->SetText(Concat("+ GOLD (now ", MainModel::totalGold, ")"));
  if (parts_.diamond) parts_.diamond->SetText(Concat("+ DIAMONDS (now ", MainModel::totalDiamond, ")"));
  if (parts_.msg) parts_.msg->SetText(kHint);
  Focus(parts_.fieldLevel.Get());
}

// Sets all three fields, not just the new one, so that at most one has the focus. A null field
// matches none of them and clears it.
void PopupCheat::Focus(DigitField* field) {
  for (const Ref<DigitField>& each : {parts_.fieldLevel, parts_.fieldGold, parts_.fieldDiamond}) {
    if (each) each->SetFocused(each.Get() == field);
  }
}

// The focus is kept in the fields themselves, so there is no second record to hold in step.
DigitField* PopupCheat::Focused() const {
  for (const Ref<DigitField>& each : {parts_.fieldLevel, parts_.fieldGold, parts_.fieldDiamond}) {
    if (each && each->Focused()) return each.Get();
  }
  return nullptr;
}

void PopupCheat::Key(std::string_view key) {
  DigitField* field = Focused();
  if (!field) return;
  if (key == "del") {
    field->Erase();
  } else if (key.size() == 1) {
    // Any one-character name is typed as it is; longer names other than "del" do nothing.
    field->Type(key.front());
  }
}

void PopupCheat::OkOnClick() {
  // A missing field reads as empty text, which does not parse, so it gets the same fallback as an
  // empty one.
  auto read = [](const Ref<DigitField>& field) { return ParseDigits(field ? field->Value() : std::string_view()); };
  const int32_t level = read(parts_.fieldLevel).value_or(MainModel::levelPlaying);
  const int32_t gold = read(parts_.fieldGold).value_or(0);
  const int32_t diamond = read(parts_.fieldDiamond).value_or(0);
  if (parts_.msg) parts_.msg->SetText("");
  MainModel::SetLevelCheat(level);
  // Both gains are cut to fit before the call, so neither total can pass the 32-bit limit.
  MainModel::GainMoney(Headroom(MainModel::totalGold, gold), Headroom(MainModel::totalDiamond, diamond));
  // Saving has to come before loading, or the load would bring back the old values. The reload is
  // last, so the new scene sees the final state.
  MainModel::SaveGame();
  MainModel::LoadGame();
  ReloadCurrentScene();
}

void PopupCheat::ClearDataOnClick() {
  MainModel::Store().DeleteAll();
  // Emptying the store does not touch what MainModel holds in memory, so the load has to follow it
  // and precede the reload.
  MainModel::LoadGame();
  ReloadCurrentScene();
}

void PopupCheat::CloseOnClick() { MainController::ClosePopup(PopupType::Cheat); }

void PopupCheat::RemapReferences(const CloneMap& map) {
  PopupCheatParts& p = parts_;
  p.fieldLevel = map.Map(p.fieldLevel);
  p.fieldGold = map.Map(p.fieldGold);
  p.fieldDiamond = map.Map(p.fieldDiamond);
  p.msg = map.Map(p.msg);
  p.level = map.Map(p.level);
  p.gold = map.Map(p.gold);
  p.diamond = map.Map(p.diamond);
  p.ok = map.Map(p.ok);
  p.clearData = map.Map(p.clearData);
  p.close = map.Map(p.close);
  p.keypad = map.Map(p.keypad);
}

namespace {

/// A caption over a tappable field; returns the field.
DigitField& AddField(Object& content, const char* name, float y, Ref<Text>& caption) {
  // The caption is handed back through the reference because its text, with the current value, is
  // set at each opening.
  caption = Ref<Text>(AddLabel(content, Concat(name, "-caption"), "", {0.0f, y + 62.0f}, {640.0f, 50.0f},
                               {.size = 34.0f, .color = kInk, .outline = 0.0f}));
  Image& frame = AddPicture(content, name, "ui/panel-light", {0.0f, y}, {600.0f, 86.0f});
  // The frame itself has to receive taps for the Button added to it.
  frame.SetRaycastTarget(true);
  frame.GetObject().AddComponent<Button>();
  Text& label = AddLabel(frame.GetObject(), "text", "", {}, {560.0f, 80.0f}, {.size = 44.0f, .outline = 0.0f});
  // The field sits on the same object as the Button, which is where Awake looks for it.
  return frame.GetObject().AddComponent<DigitField>(label, frame, "type a number");
}

Object& AddKeypad(Object& content, Vec2 at) {
  Object& keypad = AddNode(content, "keypad", at, {640.0f, 210.0f});
  // Six columns take 6 * 96 + 5 * 12 = 636 of the 640 width. The eleven keys make two rows, 2 * 96
  // + 14 = 206 of the 210 height.
  keypad.AddComponent<GridLayoutGroup>(GridLayoutDef{
      .cellSize = {96.0f, 96.0f}, .spacing = {12.0f, 14.0f}, .columnCount = 6, .childAlignment = Alignment::Center});
  // Each string is both the object name that Key receives and the label shown.
  for (const char* key : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) {
    AddWideButton(keypad, key, "orange", key, {}, {96.0f, 96.0f});
  }
  AddWideButton(keypad, "del", "red", "DEL", {}, {96.0f, 96.0f});
  return keypad;
}

}  // namespace

Object& BuildPopupCheat(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "PopupCheat", .title = "DEBUG", .panelSize = {820.0f, 1360.0f}});
  Object& content = *frame.content;
  PopupCheatParts parts;
  // Each call also fills the matching caption in parts. The fields are 170 apart, which leaves
  // room for the caption 62 above each one.
  parts.fieldLevel = Ref<DigitField>(AddField(content, "field-level", 400.0f, parts.level));
  parts.fieldGold = Ref<DigitField>(AddField(content, "field-gold", 230.0f, parts.gold));
  parts.fieldDiamond = Ref<DigitField>(AddField(content, "field-diamond", 60.0f, parts.diamond));
  parts.keypad = Ref<Object>(AddKeypad(content, {0.0f, -130.0f}));
  parts.msg = Ref<Text>(
      AddLabel(content, "msg", "", {0.0f, -300.0f}, {700.0f, 50.0f}, {.size = 30.0f, .color = kInk, .outline = 0.0f}));
  parts.ok = Ref<Button>(AddWideButton(content, "btn-ok", "green", "OK", {-190.0f, -530.0f}, {300.0f, 130.0f}));
  parts.clearData =
      Ref<Button>(AddWideButton(content, "btn-clear-data", "red", "CLEAR DATA", {170.0f, -530.0f}, {360.0f, 130.0f}));
  parts.close = Ref<Button>(*frame.close);
  // Added once the keypad and its keys exist, since Awake walks the keypad's children to connect
  // them.
  frame.popup->AddComponent<PopupCheat>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf
