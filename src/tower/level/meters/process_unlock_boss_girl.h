#pragma once
// The boss-girl meter of the win screen. Every fifth tower level fills one boss girl: each won
// level adds a fifth, and the meter counts from where it stood after the last win to where this
// one puts it. When it is full the boss girl becomes pending (held, not yet unlocked) and the
// FreeBossGirl popup offers her for a rewarded video. The figure shows in colour up to the
// meter's height and as a silhouette above it. Tapping the meter opens the card album.

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Object;
class RectTransform;
class Text;
class UpdateSkinGirl;

struct ProcessUnlockBossGirlParts {
  Ref<UpdateSkinGirl> skinGirl;        ///< the coloured figure, under the mask
  Ref<UpdateSkinGirl> silhouetteGirl;  ///< the same figure in shadow, over the whole height
  Ref<Object> mask;                    ///< clips the coloured figure; grows up from its feet
  Ref<Text> text;
  Ref<Button> button;
};

class ProcessUnlockBossGirl final : public Cloneable<ProcessUnlockBossGirl> {
 public:
  static constexpr int MAX_PERCENT = 100;
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kTapCooldownSeconds = 0.5f;

  ProcessUnlockBossGirl() = default;
  explicit ProcessUnlockBossGirl(ProcessUnlockBossGirlParts parts) : parts_(std::move(parts)) {}

  /// The win screen shows the meter for `skin` (GetSkinCollectionBossGirl) after winning
  /// `levelPlaying`: never on the first level, nor when every boss girl is unlocked.
  static bool ShownFor(int32_t levelPlaying, int32_t skin);

  /// Dresses the figure as `skin`, reads where `level` puts the meter and remembers it as the
  /// meter's place for the next win.
  void UpdateUI(int32_t skin, int32_t level);
  /// Counts up to the new place over a second; a full meter then makes the boss girl pending
  /// and opens the FreeBossGirl popup.
  void OnAnimLoadProcess();
  void OnClick();

  int32_t Skin() const { return m_skin; }
  /// Where the meter stood before this win and where it goes, 0 to 1 (0 is full for the latter).
  float OldValue() const { return m_oldValue; }
  float Value() const { return m_value; }
  bool Full() const { return m_value == 0.0f; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Show(float progress);
  void OnCounted();

  ProcessUnlockBossGirlParts parts_;
  int m_maxProcess = 5;
  int32_t m_skin = -1;
  float m_oldValue = 0.0f;
  float m_value = 0.0f;
  float maskHeight_ = 0.0f;
  double lastTap_ = -1.0;
  ConnectionSet connections_;
};

}  // namespace kf
