#pragma once
// The testers' debug panel: level, gold and diamond fields typed on its own digit pad. OK sets
// the level reached, adds the money, saves, reads the save back and reopens the scene; a field
// that is not a plain 32-bit number falls back (the level to the one being played, money to 0).
// Clear data wipes the save, reads the fresh defaults and reopens the scene.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Image;
class Object;
class Text;

/// The whole text as a number when it is one or more of the digits 0 to 9 and fits a 32-bit int.
std::optional<int32_t> ParseDigits(std::string_view text);

/// A line of typed text shown in its label, with a hint while it is empty and a frame lit
/// while it takes the typing.
class DigitField final : public Cloneable<DigitField> {
 public:
  static constexpr size_t kMaxLength = 12;

  DigitField() = default;
  DigitField(Text& label, Image& frame, std::string hint);

  const std::string& Value() const { return text_; }
  /// Cut to kMaxLength characters.
  void SetValue(std::string text);
  void Type(char c);
  void Erase();
  void SetFocused(bool focused);
  bool Focused() const { return focused_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override { Show(); }

 private:
  void Show() const;

  Ref<Text> label_;
  Ref<Image> frame_;
  std::string hint_;
  std::string text_;
  bool focused_ = false;
};

struct PopupCheatParts {
  Ref<DigitField> fieldLevel;
  Ref<DigitField> fieldGold;
  Ref<DigitField> fieldDiamond;
  Ref<Text> msg;
  Ref<Text> level;
  Ref<Text> gold;
  Ref<Text> diamond;
  Ref<Button> ok;
  Ref<Button> clearData;
  Ref<Button> close;
  /// The digit pad: "0" to "9" type, "del" erases; each a Button named so.
  Ref<Object> keypad;
};

class PopupCheat final : public Cloneable<PopupCheat> {
 public:
  PopupCheat() = default;
  explicit PopupCheat(PopupCheatParts parts) : parts_(std::move(parts)) {}

  void OkOnClick();
  void ClearDataOnClick();
  void CloseOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Focus(DigitField* field);
  DigitField* Focused() const;
  void Key(std::string_view key);

  PopupCheatParts parts_;
  ConnectionSet taps_;
};

/// The panel under `parent`, hidden, with its component; register it as Cheat.
Object& BuildPopupCheat(Object& parent);

}  // namespace kf
