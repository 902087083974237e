#pragma once
// The boot scene's controller. On its first frame it turns screen sleep off, asks for 60 frames
// a second and prepares the run at once: saved progress, the level and skin catalogues, the
// screen shape and the count of days played. Then its bar fills by 1/240 each frame (four
// seconds at 60 frames a second); once full, and with no consent popup or app-open advert on
// screen, it waits no longer when remote tuning has already been applied, else two seconds, and
// opens "InGame" while the player is inside the two tutorial levels, or "Home". Once the save
// is read, quitting (or the app going to the background) saves, as on every other screen.

#include "core/level_config.h"
#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/image.h"  // slider.h alone leaves Image incomplete
#include "engine/ui/slider.h"

namespace kf {

class LoadingScene final : public Cloneable<LoadingScene> {
 public:
  static constexpr int kFramesToFill = 240;
  static constexpr int kTargetFrameRate = 60;
  static constexpr float kWaitWithoutRemoteTuning = 2.0f;

  /// The whole of the run's preparation from saved data and assets, in boot order.
  static void LoadResources(const LevelConfig& files);
  /// Counts a new day of play when today's UTC date differs from the last one recorded.
  static void LoadDayPlaying();

  /// The bar shown while the scene fills, if any.
  void SetBar(Slider& bar) { _slider = Ref<Slider>(bar); }
  /// 0 to 1.
  float Progress() const;
  /// The switch to the next scene has started.
  bool Opened() const { return m_opened; }

  /// True while the first-run consent popup is on screen; that step is off in this game, so it
  /// stays false unless a consent popup sets it.
  bool showGDPR = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LoadScene();
  Sequence IEWaitLoadScene(float seconds);

  Ref<Slider> _slider;
  int framesFilled_ = 0;
  bool m_opened = false;
  Connection onPause_;
};

}  // namespace kf
