/*
 * Builds a playable test screen in code. BuildDemoScene creates the objects under the root and
 * subscribes lambdas to their events; the lambdas share one DemoController, which holds the label
 * and sound references, the tap count and the subscriptions. A tap on the chest or the Tap button
 * goes through CountTap to its label, while the clock label is rewritten on every Update. The
 * small helpers create children or components and hand back a reference for the caller to build
 * on.
 */
#include "app/demo_scene.h"

#include <cstdio>
#include <string>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kf {
namespace {

constexpr Color kInk = Color::Hex(0x2b2145);

/// Follows the finger while dragged and squeezes when let go.
class Draggable final : public Cloneable<Draggable>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Draggable() = default;
  // onPickedUp is not copied, so a clone starts with no subscribers and must be subscribed to
  // anew.
  Draggable(const Draggable& other) : Cloneable(other), IBeginDragHandler(other), IDragHandler(other), IEndDragHandler(other) {}
  Event<> onPickedUp;

  void OnBeginDrag(PointerEventData&) override {
    tween::Scale(GetObject(), 1.2f, 0.1f);
    onPickedUp.Invoke();
  }
  void OnDrag(PointerEventData& e) override {
    RectTransform& transform = GetObject().Transform();
    // Adds the pointer's movement instead of jumping to its position, so the spot that was grabbed
    // stays under the finger rather than the centre snapping to it.
    transform.SetWorldPosition(transform.WorldPosition() + e.delta);
  }
  void OnEndDrag(PointerEventData&) override {
    // The pick-up tween enlarged the object to 1.2; putting the scale back first makes the punch
    // start from normal size.
    GetObject().Transform().localScale = {1, 1};
    tween::PunchScale(GetObject(), {0.25f, 0.25f}, 0.3f, 6);
  }
};

/// Runs the demo: counts taps and seconds, plays the sounds, answers the back key.
class DemoController final : public Cloneable<DemoController> {
 public:
  // BuildDemoScene fills these in after the component has been added, so code that uses one tests
  // it first.
  Ref<Text> taps, clock, notice;
  Ref<AudioSource> click, coin, pop, music;
  int tapCount = 0;
  /// The scene's handlers; they go with the controller, so none runs after the scene is gone.
  ConnectionSet handlers;

  void CountTap() {
    ++tapCount;
    if (taps) taps->SetText("Taps: " + std::to_string(tapCount));
  }
  // Shows a message at full opacity for one second, then fades it over 1.5, so it is gone after
  // 2.5 seconds. The colour has to be set each time because the label starts clear and a finished
  // fade leaves it at zero alpha.
  void Notify(const std::string& message) {
    if (!notice) return;
    notice->SetText(message);
    notice->SetColor({1, 1, 1, 1});
    tween::Fade(notice->GetObject(), 0.0f, 1.5f).SetDelay(1.0f);
  }

 protected:
  void Awake() override {
    // Listens to the clicks of any button, so the chest and the buttons from MakeButton sound
    // without wiring of their own.
    handlers += Button::AnyClicked().Subscribe([this] {
      if (click) click->Play();
    });
    AppEvents& app = AppEvents::Global();
    handlers += app.onBack.Subscribe([this] { Notify("Back key"); });
    handlers += app.onPause.Subscribe([] { Log::Debug("demo: the app went to the background"); });
  }
  void Update() override {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", Time().time);
    if (clock) clock->SetText(seconds);
  }
};

Object& Place(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
  Object& object = parent.CreateChild(name);
  object.Transform().anchoredPosition = position;
  object.Transform().sizeDelta = size;
  return object;
}

// Anchors at opposite corners tie the child's rectangle to its parent's, so it follows the
// parent's size and is given none of its own.
Object& Stretch(Object& parent, const std::string& name) {
  Object& object = parent.CreateChild(name);
  object.Transform().anchorMin = {0, 0};
  object.Transform().anchorMax = {1, 1};
  return object;
}

Text& Label(Object& object, std::string text, float size, Color color, float outline = 0.0f) {
  TextDef def;
  def.text = std::move(text);
  def.size = size;
  def.color = color;
  def.outlineWidth = outline;
  def.outlineColor = kInk;
  return object.AddComponent<Text>(def);
}

Button& MakeButton(Object& parent, const std::string& name, const std::string& label, Vec2 position, const char* picture) {
  Object& object = Place(parent, name, position, {300, 130});
  object.AddComponent<Image>(ImageDef{.picture = picture});
  Button& button = object.AddComponent<Button>(ButtonDef{.pressScale = 0.92f});
  Object& text = Stretch(object, "label");
  text.Transform().anchoredPosition = {0, 6};
  Label(text, label, 56, Color::White(), 5);
  return button;
}

AudioSource& Sound(Object& holder, const std::string& clip, bool loop = false, float volume = 1.0f) {
  return holder.AddComponent<AudioSource>(clip, volume, 1.0f, loop);
}

/// A row of icons from the icon package, when the asset pipeline has put them in place.
void AddPackageIcons(Object& root) {
  const Assets assets(Assets::DefaultRoots());
  const char* icons[] = {"broadsword", "pocket-bow", "battle-axe", "hearts", "two-coins"};
  // Five icons 180 apart run from -360 to 360, centred on 0. x moves on only after an icon is
  // placed, so a missing one leaves no gap: without pocket-bow, battle-axe lands at -180.
  float x = -360;
  for (const char* icon : icons) {
    const std::string picture = std::string("gi/") + icon;
    if (!assets.Resolve("pictures/" + picture, {".svg"})) continue;
    Object& object = Place(root, icon, {x, -520}, {120, 120});
    object.AddComponent<Image>(ImageDef{.picture = picture, .color = Color::Hex(0xfff38c), .raycastTarget = false});
    x += 180;
  }
}

}  // namespace

void BuildDemoScene(Object& root) {
  Stretch(root, "background").AddComponent<Image>(ImageDef{.picture = "bgs/bg-0", .raycastTarget = false});
  DemoController& demo = root.CreateChild("demo").AddComponent<DemoController>();
  Object& audio = root.CreateChild("audio");
  demo.click = Sound(audio, "click");
  demo.coin = Sound(audio, "collect-coin");
  demo.pop = Sound(audio, "pop-when-drag");
  demo.music = Sound(audio, "squid-music-2", true, 0.5f);

  Label(Place(root, "title", {0, 780}, {1000, 160}), "Keepfall", 130, Color::Hex(0xfff38c), 8);
  demo.taps = Label(Place(root, "taps", {-250, 600}, {460, 100}), "Taps: 0", 64, Color::White(), 5);
  demo.clock = Label(Place(root, "clock", {250, 600}, {460, 100}), "0.0 s", 64, Color::White(), 5);
  demo.notice = Label(Place(root, "notice", {0, 470}, {1000, 90}), "", 52, Color::Clear(), 4);

  Object& chest = Place(root, "chest", {0, 170}, {380, 380});
  Image& chestImage = chest.AddComponent<Image>(ImageDef{.picture = "items/chest-closed", .preserveAspect = true});
  Button& chestButton = chest.AddComponent<Button>();
  Ref<Image> chestRef(chestImage);
  demo.handlers += chestButton.onClick.Subscribe([chestRef, &demo] {
    if (!chestRef) return;
    // The picture shown is the only record of open or closed: the first tap finds chest-closed and
    // sets chest-open, the second sets it back. Either way the tap is counted.
    const bool open = chestRef->Picture() == "items/chest-open";
    chestRef->SetPicture(open ? "items/chest-closed" : "items/chest-open");
    tween::PunchScale(chestRef->GetObject(), {0.15f, 0.15f}, 0.3f, 6);
    demo.CountTap();
  });

  Object& dial = Place(root, "dial", {370, 220}, {160, 160});
  Image& dialImage = dial.AddComponent<Image>(ImageDef{.picture = "items/coin",
                                                         .raycastTarget = false,
                                                         .fillMethod = FillMethod::Radial360,
                                                         .fillAmount = 0.0f,
                                                         .fillOrigin = 2});
  // Sweeps the dial from empty to full in 2 seconds at an even rate, over and over.
  tween::Fill(dialImage.GetObject(), 1.0f, 2.0f).SetEase(Ease::Linear).SetLoops(-1);

  demo.handlers += MakeButton(root, "tap", "Tap", {-340, -300}, "ui/button-green").onClick.Subscribe([&demo] { demo.CountTap(); });
  demo.handlers += MakeButton(root, "coin-sound", "Coin", {0, -300}, "ui/button-orange").onClick.Subscribe([&demo] {
    if (demo.coin) demo.coin->Play();
  });
  demo.handlers += MakeButton(root, "music", "Music", {340, -300}, "ui/button-blue").onClick.Subscribe([&demo] {
    if (!demo.music) return;
    if (demo.music->IsPlaying()) demo.music->Stop();
    else demo.music->Play();
  });

  AddPackageIcons(root);

  Object& coin = Place(root, "draggable-coin", {0, -760}, {170, 170});
  // The drag has to hit this image, so unlike the dial's it does not turn raycastTarget off.
  coin.AddComponent<Image>(ImageDef{.picture = "items/coin"});
  demo.handlers += coin.AddComponent<Draggable>().onPickedUp.Subscribe([&demo] {
    if (demo.pop) demo.pop->Play();
  });
  Label(Place(root, "hint", {0, -890}, {1000, 70}), "Drag the coin", 44, Color::White(), 4);
}

void RegisterDemoScene(SceneManager& scenes) { scenes.Register(kDemoSceneName, BuildDemoScene); }

}  // namespace kf
