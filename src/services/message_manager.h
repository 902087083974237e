#pragma once
// A short text message shown over whatever screen is open ("No Video ads are available at the
// moment"). One message at a time: while a message shows, further ones are dropped, not queued.
// The box hides again after its duration of real time, so a paused game does not keep it up.
// A run-long scene object; made on first use.

#include <string>
#include <string_view>

#include "engine/core/singleton.h"

namespace kf {

class Object;
class Text;

class MessageManager final : public Singleton<MessageManager> {
 public:
  static constexpr float kDefaultDuration = 3.0f;

  /// Shows `message` in the running world's box unless one is showing.
  static void Show(std::string_view message);

  /// This box's show; false when the message was dropped.
  bool ShowMessage(std::string_view message);
  bool IsShowing() const { return _isShowing; }
  /// The text of the message showing, or the last one shown.
  std::string Message() const;
  Object* Box() const { return _boxMessage.Get(); }
  /// Seconds a message stays up.
  void SetDuration(float seconds) { _animDuration = seconds; }

 protected:
  void AwakeInstance() override;
  void OnDisable() override;

 private:
  Sequence IShowMessage();

  Ref<Object> _boxMessage;
  Ref<Text> _message;
  float _animDuration = kDefaultDuration;
  bool _isShowing = false;
};

}  // namespace kf
