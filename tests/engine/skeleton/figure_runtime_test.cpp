// The figure runtime played headless: a small figure stepped on the fixed clock, its
// notifications counted by frame and its pose read back through the draw list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/draw_collector.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/test_world.h"

namespace kf {
namespace {

// A body with an arm: "wave" loops every half second, "swing" strikes once with an "attack" key
// at 0.25 s, "raise" lifts the arm and tints the body, "lower" drops the arm below the set-up pose.
constexpr std::string_view kFigure = R"json({
  "size": [100, 150],
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 50},
    {"name": "arm", "parent": "body", "x": 20, "y": 30},
    {"name": "aim", "parent": "root", "x": 100, "y": 80}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ff0000"},
    {"name": "weapon", "bone": "arm", "attachment": "weapon"}
  ],
  "skins": {
    "default": {
      "body": {"body": {"picture": "figures/body", "width": 60, "height": 80}},
      "arm": {"arm": {"type": "rect", "x": 10, "width": 20, "height": 8}}
    },
    "blue": {"body": {"body": {"picture": "figures/body-blue", "width": 60, "height": 80, "color": "8080ff"}}},
    "sword": {"weapon": {"weapon": {"picture": "weapons/7", "x": 30, "width": 12, "height": 36}}},
    "big-body": {"body": {"body": {"picture": "figures/body-big", "width": 70, "height": 90}}}
  },
  "events": ["attack"],
  "animations": {
    "wave": {"duration": 0.5, "bones": {"arm": {"rotate": [[0, 0], [0.25, 30], [0.5, 0]]}}},
    "swing": {"duration": 0.6, "bones": {"arm": {"rotate": [[0, 0], [0.25, -90], [0.6, 0]]}},
              "events": [[0.25, "attack"]]},
    "raise": {"bones": {"arm": {"rotate": [[0, 90]], "translate": [[0, 0, 10]]}},
              "slots": {"body": {"color": [[0, "00ff00"]]}, "weapon": {"attachment": [[0, null]]}}},
    "lower": {"bones": {"arm": {"rotate": [[0, -45]]}}},
    "blink": {"duration": 1, "slots": {"body": {"attachment": [[0, "body"], [0.5, null, "stepped"]]}}}
  },
  "mixes": [{"from": "raise", "to": "lower", "duration": 0.5}]
})json";

// Fills in only the animation and the skin. The caller still has to supply the figure, either as
// parsed data or as a file name; Spawn sets the data itself.
SkeletonAnimationDef Playing(std::string animation, std::string skin = "") {
  SkeletonAnimationDef def;
  def.animation = std::move(animation);
  def.skin = std::move(skin);
  return def;
}

// Parses the shared figure text under the name "puppet", which is the name the log messages in
// these tests carry. A parse error is reported with its text, but the null result is still
// returned.
std::shared_ptr<const SkeletonData> FixtureData() {
  std::string error;
  auto data = SkeletonData::Parse(kFigure, "puppet", &error);
  EXPECT_TRUE(data) << error;
  return data;
}

// Gives each test its own world and freshly parsed figure data. Spawn puts a figure into the
// world, Record listens to its notices, and StepFrames advances the world while keeping the frame
// number that Record's handlers store.
class FigureRuntime : public ::testing::Test {
 protected:
  SkeletonAnimation& Spawn(SkeletonAnimationDef def = {}) {
    // Replaces whatever data the caller's definition held, so figures made here always use the
    // fixture's data.
    def.data = data;
    return world.root().CreateChild("puppet").AddComponent<SkeletonAnimation>(std::move(def));
  }

  /// Frames (1-based, counted from now) in which the state raised the notice.
  struct Recorder {
    std::vector<std::string> log;
    std::vector<int> completeFrames, eventFrames;
    // Holds the subscriptions, so the handlers stay connected for as long as the recorder lives.
    ConnectionSet connections;
  };
  // The handlers keep references to the recorder and to the caller's frame counter, so both must
  // outlive the stepping. They read the counter when a notice arrives, not when they subscribe. An
  // animation started before this call has already raised its start notice, which is therefore not
  // in the log.
  void Record(SkeletonAnimation& figure, Recorder& recorder, const int& frame) {
    AnimationState& state = *figure.State();
    recorder.connections += state.onStart.Subscribe([&](const TrackEntry& e) { recorder.log.push_back("start " + e.Name()); });
    recorder.connections += state.onEnd.Subscribe([&](const TrackEntry& e) { recorder.log.push_back("end " + e.Name()); });
    recorder.connections += state.onComplete.Subscribe([&](const TrackEntry& e) {
      recorder.log.push_back("complete " + e.Name());
      recorder.completeFrames.push_back(frame);
    });
    recorder.connections += state.onEvent.Subscribe([&](const TrackEntry&, const SkeletonEvent& e) {
      recorder.log.push_back("event " + e.name);
      recorder.eventFrames.push_back(frame);
    });
  }
  void StepFrames(int count, int& frame) {
    for (int i = 0; i < count; ++i) {
      // Counted before the step, so a notice raised during the first step is stored as frame 1.
      ++frame;
      world.Step();
    }
  }
  // Reads the bone's own angle in degrees, relative to its parent, and not its angle in the world.
  // The figure must be valid and have a bone named "arm".
  static float ArmRotation(SkeletonAnimation& figure) { return figure.GetSkeleton()->FindBone("arm")->rotation; }

  test::TestWorld world;
  std::shared_ptr<const SkeletonData> data = FixtureData();
};

TEST_F(FigureRuntime, ALoopingAnimationCompletesOnceAtTheEndOfEveryLoop) {
  SkeletonAnimation& figure = Spawn();
  Recorder recorder;
  int frame = 0;
  Record(figure, recorder, frame);
  figure.SetAnimation(0, "wave", true);
  StepFrames(100, frame);  // 1.67 s of a 0.5 s loop
  // The clock runs at 60 steps a second, so a loop of 0.5 s takes 30 frames. The fourth loop would
  // end at frame 120, after the last step.
  EXPECT_EQ(recorder.completeFrames, (std::vector<int>{30, 60, 90}));
  EXPECT_EQ(figure.State()->GetCurrent(0)->Name(), "wave");
}

TEST_F(FigureRuntime, AnAnimationPlayedOnceCompletesOnceAndHoldsItsLastPose) {
  SkeletonAnimation& figure = Spawn();
  Recorder recorder;
  int frame = 0;
  Record(figure, recorder, frame);
  figure.SetAnimation(0, "swing", false);
  StepFrames(120, frame);
  // 0.6 s is 36 frames; the other 84 frames must not raise the notice again.
  EXPECT_EQ(recorder.completeFrames, (std::vector<int>{36}));
  EXPECT_TRUE(figure.State()->GetCurrent(0)->IsComplete());
  // The last key, at 0.6 s, turns the arm back to 0, and the finished entry stays current and
  // holds that angle.
  EXPECT_NEAR(ArmRotation(figure), 0.0f, 1e-3f);
}

TEST_F(FigureRuntime, ANamedEventFiresAtItsKeyOncePerPlay) {
  SkeletonAnimation& figure = Spawn();
  Recorder recorder;
  int frame = 0;
  Record(figure, recorder, frame);
  figure.SetAnimation(0, "swing", true);
  StepFrames(80, frame);  // two loops of 0.6 s
  // The key at 0.25 s falls on frame 15, and in the second loop on frame 36 + 15 = 51. The third
  // would fall on frame 87, past the 80 steps.
  EXPECT_EQ(recorder.eventFrames, (std::vector<int>{15, 51}));
  // The pose at the event is the blow itself.
  figure.SetAnimation(0, "swing", false);
  // The new entry starts from time zero, so 15 frames bring it to the key at 0.25 s, where the arm
  // stands at -90.
  StepFrames(15, frame);
  EXPECT_NEAR(ArmRotation(figure), -90.0f, 1e-3f);
}

TEST_F(FigureRuntime, AHandlerMayChainTheNextAnimationAndNoticesKeepTheirOrder) {
  SkeletonAnimation& figure = Spawn();
  Recorder recorder;
  int frame = 0;
  Record(figure, recorder, frame);
  // Subscribed after the recorder, so the recorder notes the completion before this handler
  // replaces the animation.
  Connection chain = figure.State()->onComplete.Subscribe([&](const TrackEntry& e) {
    // The name check matters because "wave" raises the same notice at the end of each loop and
    // would otherwise be restarted by it.
    if (e.Name() == "swing") figure.SetAnimation(0, "wave", true);
  });
  figure.SetAnimation(0, "swing", false);
  StepFrames(36, frame);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"start swing", "event attack", "complete swing", "end swing", "start wave"}));
  StepFrames(30, frame);
  // "wave" starts at frame 36, when "swing" completes, and its first loop ends 30 frames later.
  EXPECT_EQ(recorder.completeFrames, (std::vector<int>{36, 66}));
}

TEST_F(FigureRuntime, AQueuedAnimationStartsWhenThePreviousOneEnds) {
  SkeletonAnimation& figure = Spawn();
  Recorder recorder;
  int frame = 0;
  Record(figure, recorder, frame);
  figure.SetAnimation(0, "swing", false);
  // With a delay of zero the queued entry waits for the end of "swing", 36 frames in, instead of
  // cutting it short.
  figure.AddAnimation(0, "wave", true, 0.0f);
  StepFrames(35, frame);
  // 35 frames are about 0.583 s, just short of the 0.6 s that "swing" lasts.
  EXPECT_EQ(figure.State()->GetCurrent(0)->Name(), "swing");
  StepFrames(1, frame);
  EXPECT_EQ(figure.State()->GetCurrent(0)->Name(), "wave");
  StepFrames(30, frame);
  // The first completion belongs to "swing" and the second to "wave", which loses no frame in the
  // handover.
  EXPECT_EQ(recorder.completeFrames, (std::vector<int>{36, 66}));
}

TEST_F(FigureRuntime, MixingBlendsFromTheOldPoseAndSettlesOnTheNewOne) {
  SkeletonAnimation& figure = Spawn();
  figure.SetAnimation(0, "raise", true);
  world.Step();
  Skeleton& skeleton = *figure.GetSkeleton();
  ASSERT_NEAR(ArmRotation(figure), 90.0f, 1e-3f);
  // Translate keys are offsets from the set-up pose: the arm's y of 30 plus the key's 10 gives 40.
  ASSERT_NEAR(skeleton.FindBone("arm")->position.y, 40.0f, 1e-3f);

  figure.SetAnimation(0, "lower", true);  // 0.5 s mix set by the file
  // Half of the 0.5 s mix, so each blended value should lie midway: the arm's y, for example,
  // between 40 and 30. One frame of this mix turns the arm by 135 / 30 = 4.5 degrees, so the
  // one-degree tolerance below also catches a mix that is a frame off.
  world.StepSeconds(0.25f);
  EXPECT_NEAR(ArmRotation(figure), 22.5f, 1.0f);                        // half way from 90 to -45
  EXPECT_NEAR(skeleton.FindBone("arm")->position.y, 35.0f, 0.5f);        // "lower" leaves it: back to set-up
  EXPECT_GT(skeleton.FindSlot("body")->color.r, 0.3f);                   // green fading back to white
  EXPECT_EQ(skeleton.FindSlot("weapon")->attachment, "weapon");          // attachments switch at once

  // 0.75 s have now passed since the switch, more than the mix lasts, so nothing of "raise" may
  // remain and the tolerances are tight.
  world.StepSeconds(0.5f);
  EXPECT_NEAR(ArmRotation(figure), -45.0f, 1e-3f);
  EXPECT_NEAR(skeleton.FindBone("arm")->position.y, 30.0f, 1e-3f);
  EXPECT_EQ(skeleton.FindSlot("body")->color, Color::White());

  // Without a mix of its own a pair switches at once, and what only the old one keyed snaps back.
  figure.SetAnimation(0, "raise", true);
  // The file gives a mix only from "raise" to "lower", not for the way back, so a single step must
  // show the full 90 degrees.
  world.Step();
  EXPECT_NEAR(ArmRotation(figure), 90.0f, 1e-3f);
}

TEST_F(FigureRuntime, FreezingStopsTimeAndCompletionsUntilThawed) {
  SkeletonAnimation& figure = Spawn();
  Recorder recorder;
  int frame = 0;
  Record(figure, recorder, frame);
  figure.SetAnimation(0, "wave", true);
  StepFrames(10, frame);
  // Ten frames in, the arm is between its keys at 0 and 0.25 s, so time that leaked through the
  // freeze would change the angle.
  const float frozenAt = ArmRotation(figure);
  figure.SetTimeScale(0.0f);
  StepFrames(120, frame);
  EXPECT_TRUE(recorder.completeFrames.empty());
  EXPECT_FLOAT_EQ(ArmRotation(figure), frozenAt);
  figure.SetTimeScale(1.0f);
  StepFrames(20, frame);
  // The 120 frozen frames count on the test's counter but not for the animation: 10 + 120 + 20 =
  // 150, of which 30 were played.
  EXPECT_EQ(recorder.completeFrames, (std::vector<int>{150}));

  // An entry's own time scale stretches it: at half speed the loop lasts a second.
  recorder.completeFrames.clear();
  figure.SetAnimation(0, "wave", true)->SetTimeScale(0.5f);
  StepFrames(60, frame);
  // The counter goes on from 150, and a loop of 0.5 s at half speed takes 60 frames.
  EXPECT_EQ(recorder.completeFrames, (std::vector<int>{210}));
}

TEST_F(FigureRuntime, AGameTimeScaleOfZeroFreezesFiguresUnlessTheyRunOnRealTime) {
  SkeletonAnimation& paused = Spawn(Playing("wave"));
  SkeletonAnimationDef onRealTime = Playing("wave");
  onRealTime.unscaledTime = true;
  SkeletonAnimation& realTime = Spawn(onRealTime);
  // Both figures run one frame first, so the angles saved below belong to figures already in
  // motion.
  world.Step();
  world.world().Time().timeScale = 0.0f;
  const float pausedAt = ArmRotation(paused);
  const float realAt = ArmRotation(realTime);
  // Six frames in all keep the arm on its way up, since the peak is at frame 15. The same angle
  // cannot come round again on the way down and hide the movement.
  world.Step(5);
  EXPECT_FLOAT_EQ(ArmRotation(paused), pausedAt);
  EXPECT_NE(ArmRotation(realTime), realAt);
}

TEST_F(FigureRuntime, SteppedKeysHoldUntilTheNextKey) {
  SkeletonAnimation& figure = Spawn(Playing("blink"));
  // 0.45 s lies before the key at 0.5 s and the total of 0.55 s after it. A blend between the two
  // keys has no meaning for an attachment, so the first name must hold until then.
  world.StepSeconds(0.45f);
  EXPECT_EQ(figure.GetSkeleton()->FindSlot("body")->attachment, "body");
  world.StepSeconds(0.1f);
  // A null attachment in the file reads back as an empty name.
  EXPECT_EQ(figure.GetSkeleton()->FindSlot("body")->attachment, "");
}

// Lists what the world draws, in drawing order. Rectangles have no picture, so they appear as
// "rect" and keep their place in the order.
std::vector<std::string> DrawnPictures(World& world) {
  DrawList list;
  CollectDrawList(world, list);
  std::vector<std::string> pictures;
  for (const DrawCommand& command : list.Commands())
    pictures.push_back(command.kind == DrawCommand::Kind::Rect ? "rect" : command.picture.picture);
  return pictures;
}

TEST_F(FigureRuntime, ACombinedSkinKeepsTheAttachmentsOfBothPartsAndLaterPartsWin) {
  SkeletonAnimation& figure = Spawn();
  world.Step();
  // The weapon slot names an attachment, but the default skin has none for that slot, so nothing
  // is drawn there.
  EXPECT_EQ(DrawnPictures(world.world()), (std::vector<std::string>{"figures/body", "rect"}));

  EXPECT_TRUE(figure.GetSkeleton()->SetCombinedSkin("character-base", {"blue", "sword"}));
  figure.ApplyNow();
  // Neither part dresses the arm, so its rectangle still comes from the default skin.
  EXPECT_EQ(DrawnPictures(world.world()), (std::vector<std::string>{"figures/body-blue", "rect", "weapons/7"}));

  // Uses the same name again with one more part, and the new combination must replace the earlier
  // one. Both "blue" and "big-body" dress the body; the one listed later wins.
  figure.GetSkeleton()->SetCombinedSkin("character-base", {"blue", "sword", "big-body"});
  EXPECT_EQ(DrawnPictures(world.world()), (std::vector<std::string>{"figures/body-big", "rect", "weapons/7"}));
  EXPECT_EQ(figure.GetSkeleton()->GetSkin()->Name(), "character-base");
}

TEST_F(FigureRuntime, EachAttachmentIsDrawnAtItsBoneWithEveryColourMultiplied) {
  Object& holder = world.root().CreateChild("holder");
  holder.Transform().anchoredPosition = {100, -200};
  SkeletonAnimationDef def;
  def.data = data;
  def.skin = "blue";
  def.color = {1, 1, 1, 0.5f};
  SkeletonAnimation& figure = holder.AddComponent<SkeletonAnimation>(def);
  figure.GetSkeleton()->SetCombinedSkin("character-base", {"blue", "sword"});
  // Set by hand: no animation is playing that keys the arm, so the angle survives ApplyNow.
  figure.GetSkeleton()->FindBone("arm")->rotation = 90.0f;
  figure.ApplyNow();

  DrawList list;
  CollectDrawList(world.world(), list);
  // Body, arm and sword, in slot order. The checks below index into the list, so the test must
  // stop here if the count differs.
  ASSERT_EQ(list.Commands().size(), 3u);
  const DrawCommand& body = list.Commands()[0];
  // The skin's colour 8080ff gives 128/255 for red and green; the slot is white, and the figure's
  // own colour adds the alpha of one half.
  EXPECT_EQ(body.picture.tint, (Color{128.0f / 255, 128.0f / 255, 1, 0.5f}));
  // The 60 by 80 picture is centred on its bone, so its corner lies at minus half the size.
  EXPECT_EQ(body.placement.localRect, (Rect{{-30, -40}, {60, 80}}));
  const Vec2 bodyCentre = body.placement.transform.Apply({});
  EXPECT_NEAR(bodyCentre.x, 100.0f, 1e-3f);
  // The holder's y of -200 plus the body bone's 50.
  EXPECT_NEAR(bodyCentre.y, -150.0f, 1e-3f);
  // The sword hangs 30 units along the arm, which now points straight up from (120, -120).
  const Vec2 sword = list.Commands()[2].placement.transform.Apply({});
  EXPECT_NEAR(sword.x, 120.0f, 1e-3f);
  EXPECT_NEAR(sword.y, -90.0f, 1e-3f);
  // The slot's red multiplied by the figure's half alpha; rectangles are tinted in the same way as
  // pictures.
  EXPECT_EQ(list.Commands()[1].rect.color, (Color{1, 0, 0, 0.5f}));
  // A figure with no size of its own gets the figure's, standing on its pivot.
  EXPECT_EQ(holder.Transform().Size(), (Vec2{100, 150}));
  EXPECT_EQ(holder.Transform().pivot, (Vec2{0.5f, 0.0f}));
}

TEST_F(FigureRuntime, AMirroredFigureDrawsFlippedAndAimedBonesPointAtTheirTarget) {
  constexpr std::string_view kArcher = R"json({
    "bones": [{"name": "root"}, {"name": "2/ten", "parent": "root", "y": 50},
              {"name": "IK_1", "parent": "root", "x": 50, "y": 100}],
    "aims": [{"bone": "2/ten", "target": "IK_1"}]
  })json";
  SkeletonAnimationDef def;
  def.data = SkeletonData::Parse(kArcher, "archer");
  SkeletonAnimation& archer = world.root().CreateChild("archer").AddComponent<SkeletonAnimation>(def);
  Skeleton& skeleton = *archer.GetSkeleton();
  // The bone stands at (0, 50) and its target at (50, 100), a direction of (50, 50), which is 45
  // degrees. This holds as soon as the component is added, without a step.
  EXPECT_NEAR(skeleton.FindBone("2/ten")->WorldRotation(), 45.0f, 1e-3f);

  Bone& aim = *skeleton.FindBone("IK_1");
  aim.position = {0, 0};  // straight below the arm
  // Changes to a bone's position or to the skeleton's scale reach the world values read below
  // through this call.
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(skeleton.FindBone("2/ten")->WorldRotation(), -90.0f, 1e-3f);

  aim.position = {50, 100};
  // Flipping x moves the target to (-50, 100), so the direction from (0, 50) is (-50, 50), or 135
  // degrees.
  skeleton.scale = {-1, 1};
  skeleton.UpdateWorldTransform();
  EXPECT_NEAR(aim.WorldPosition().x, -50.0f, 1e-3f);
  EXPECT_NEAR(skeleton.FindBone("2/ten")->WorldRotation(), 135.0f, 1e-3f);
}

TEST_F(FigureRuntime, ACopiedTemplatePlaysOnItsOwnWithTheTemplatesLookAndNoneOfItsListeners) {
  Object& model = world.root().CreateChild("model");
  SkeletonAnimationDef def = Playing("wave", "blue");
  def.data = data;
  SkeletonAnimation& original = model.AddComponent<SkeletonAnimation>(def);
  // Set on the running component and not in its definition, so the copy has to take over the
  // current state too.
  original.SetTimeScale(0.5f);
  int originalCompletes = 0;
  Connection counting = original.State()->onComplete.Subscribe([&](const TrackEntry&) { ++originalCompletes; });
  model.SetActive(false);

  Object& copy = world.world().Instantiate(model, world.root());
  copy.SetActive(true);
  SkeletonAnimation& spawned = *copy.GetComponent<SkeletonAnimation>();
  int spawnedCompletes = 0;
  Connection counted = spawned.State()->onComplete.Subscribe([&](const TrackEntry&) { ++spawnedCompletes; });
  // At half speed this is 0.525 s of animation, enough for one loop of 0.5 s. A copy that lost the
  // time scale would complete twice.
  world.StepSeconds(1.05f);
  EXPECT_EQ(spawned.State()->GetCurrent(0)->Name(), "wave");
  EXPECT_EQ(spawned.GetSkeleton()->GetSkin()->Name(), "blue");
  EXPECT_EQ(spawnedCompletes, 1);  // a 0.5 s loop at half speed
  EXPECT_EQ(originalCompletes, 0);  // the template is off, and its listener was not copied
}

TEST_F(FigureRuntime, SwitchingToAnotherFigureFileKeepsListenersAndRefusesABrokenOne) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "keepfall-figure-switch";
  std::filesystem::create_directories(root / "figures");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before anything loads it.
  std::ofstream(root / "figures" / "older.json") << kFigure;
  std::ofstream(root / "figures" / "newer.json")
      << R"({"bones": [{"name": "root"}], "animations": {"wave": {"duration": 0.25}, "bow": {"duration": 1}}})";
  std::ofstream(root / "figures" / "broken.json") << "{";
  // The cache is shared by the whole process, so the default roots are put back at the end;
  // otherwise later tests would look in this folder.
  SkeletonDataCache::Shared().SetRoots({root});
  {
    test::LogCapture log;
    SkeletonAnimationDef def = Playing("wave");
    def.figure = "older";
    SkeletonAnimation& figure = world.root().CreateChild("girl").AddComponent<SkeletonAnimation>(def);
    std::vector<std::string> ended;
    int completes = 0;
    // The listeners attach to the state made with the "older" figure, and the checks after
    // SetFigure show that they are still connected.
    Connection end = figure.State()->onEnd.Subscribe([&](const TrackEntry& e) { ended.push_back(e.Name()); });
    Connection complete = figure.State()->onComplete.Subscribe([&](const TrackEntry&) { ++completes; });
    EXPECT_FALSE(figure.HasAnimation("bow"));

    EXPECT_TRUE(figure.SetFigure("newer"));
    // The switch ends the running entry and then starts the animation of the same name from the
    // new file.
    EXPECT_EQ(ended, std::vector<std::string>{"wave"});
    EXPECT_TRUE(figure.HasAnimation("bow"));
    world.StepSeconds(0.5f);
    EXPECT_EQ(completes, 2);  // the new figure's quarter-second wave

    EXPECT_FALSE(figure.SetFigure("broken"));
    // The failed switch leaves the previous figure in place, and only the log and the return value
    // tell of it.
    EXPECT_EQ(figure.FigureName(), "newer");
    EXPECT_EQ(log.Count("figure broken"), 1);
  }
  SkeletonDataCache::Shared().SetRoots(Assets::DefaultRoots());
  std::filesystem::remove_all(root);
}

TEST_F(FigureRuntime, UnknownNamesAreLoggedOnceWithTheFigureAndThePoseIsKept) {
  test::LogCapture log;
  SkeletonAnimation& figure = Spawn(Playing("raise", "blue"));
  world.Step();
  const float before = ArmRotation(figure);
  // Asks for each missing name three times, with steps in between, so a message repeated per call
  // or per frame would raise the counts below.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(figure.SetAnimation(0, "dance", true), nullptr);
    EXPECT_FALSE(figure.GetSkeleton()->SetSkin("gold"));
    EXPECT_EQ(figure.GetSkeleton()->FindBone("tail"), nullptr);
    world.Step();
  }
  EXPECT_EQ(log.Count("figure puppet: unknown animation \"dance\""), 1);
  EXPECT_EQ(log.Count("figure puppet: unknown skin \"gold\""), 1);
  EXPECT_EQ(log.Count("figure puppet: unknown bone \"tail\""), 1);
  // Three names and three lines in all, so nothing else was logged, neither by the figure nor by
  // the steps.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(figure.State()->GetCurrent(0)->Name(), "raise");
  EXPECT_EQ(figure.GetSkeleton()->GetSkin()->Name(), "blue");
  EXPECT_FLOAT_EQ(ArmRotation(figure), before);
}

TEST(FigureFiles, AFileThatIsBrokenOrMissingIsLoggedOnceAndTheFigureStaysInert) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "keepfall-figure-files";
  std::filesystem::create_directories(root / "figures");
  // Cut off inside the slot list, so it is not JSON at all; the next file is valid JSON but names
  // a parent bone that does not exist.
  std::ofstream(root / "figures" / "torn.json") << R"({"bones": [{"name": "root"}], "slots": [)";
  std::ofstream(root / "figures" / "orphan.json") << R"({"bones": [{"name": "arm", "parent": "body"}]})";
  SkeletonDataCache::Shared().SetRoots({root});

  test::LogCapture log;
  test::TestWorld world;
  // "torn" comes twice: the second figure meets the same broken file and must not log it again.
  for (const char* name : {"torn", "torn", "orphan", "absent"}) {
    SkeletonAnimationDef def = Playing("idle");
    def.figure = name;
    SkeletonAnimation& figure = world.root().CreateChild(name).AddComponent<SkeletonAnimation>(def);
    EXPECT_FALSE(figure.IsValid());
    // An inert figure answers with null and adds no message about the unknown animation, as the
    // line count further down confirms.
    EXPECT_EQ(figure.SetAnimation(0, "idle", true), nullptr);
    EXPECT_EQ(figure.GetSkeleton(), nullptr);
  }
  world.Step(3);
  DrawList list;
  CollectDrawList(world.world(), list);
  EXPECT_TRUE(list.Commands().empty());
  // Four figures but three lines, one for each bad file.
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Count("figure torn: figures/torn.json does not load: the file is not valid JSON"), 1);
  EXPECT_EQ(log.Count("figure orphan: figures/orphan.json does not load: no bone \"body\""), 1);
  EXPECT_EQ(log.Count("figure absent: no such asset figures/absent.json"), 1);

  SkeletonDataCache::Shared().SetRoots(Assets::DefaultRoots());
  std::filesystem::remove_all(root);
}

// Each text is well-formed JSON that breaks one rule of the figure format. The parser must return
// null and name the culprit. Only a fragment of the message is compared, so the wording around it
// may change.
TEST(FigureFiles, ContentFaultsNameWhatIsWrong) {
  struct Case {
    const char* fault;
    const char* json;
    const char* expected;
  };
  const Case cases[] = {
      {"no bones", R"({"bones": []})", "has no bones"},
      {"a slot on a missing bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})", "no bone \"hip\""},
      {"a bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})", "colour \"red\""},
      {"a skin for a missing slot", R"({"bones": [{"name": "root"}], "skins": {"a": {"hat": {}}}})", "no slot \"hat\""},
      {"keys out of order", R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [[1, 0], [0, 1]]}}}}})", "out of time order"},
      {"an undeclared event", R"({"bones": [{"name": "root"}], "animations": {"a": {"events": [[0, "boom"]]}}})", "undeclared event \"boom\""},
      {"an unknown curve", R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root": {"rotate": [[0, 1, "bezier"]]}}}}})", "curve \"bezier\""},
      {"a mix of an unknown animation", R"({"bones": [{"name": "root"}], "mixes": [{"from": "a", "to": "b", "duration": 1}]})", "unknown animation \"a\""},
      {"a number where a name belongs", R"({"bones": [{"name": 7}]})", "type must be string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Fresh for each case, so a message left by the previous one cannot satisfy the check.
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(c.json, "bad", &error), nullptr);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace kf
