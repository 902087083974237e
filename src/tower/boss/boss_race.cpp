#include "tower/boss/boss_race.h"

#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/boss/race_progress.h"
#include "tower/boss/squid_boss.h"
#include "tower/boss/squid_player.h"
#include "ui/scene_fader.h"

namespace kf {
namespace {

// Track coordinates: the start line at -1700, the finish line at 1300, the doll behind it. The
// opening scroll shows the doll first, then slides back to the start.
constexpr float kTrackLength = 4400.0f;
constexpr float kStartLineX = -1700.0f;
constexpr float kFinishLineX = 1300.0f;
constexpr float kTrackFirstX = -1300.0f;
constexpr float kTrackStartX = 1450.0f;
constexpr float kMeFirstX = -700.0f;
constexpr float kMeStartX = -330.0f;
/// The player's runner has the front lane to itself, below the crowd, so it is easy to follow.
constexpr float kMeLaneY = -720.0f;
/// Where the computer runners' run ends, past the finish line.
constexpr float kRunnersEndX = 1400.0f;
/// The progress strip, under the clock in the top bar.
constexpr float kProgressY = -195.0f;
constexpr float kProgressWidth = 620.0f;
constexpr Color kYouColor = Color::Hex(0xffcc2a);
/// Track x once the player's runner has run the whole way: 100 units past the finish line.
constexpr float kTrackEndX = kMeStartX - kRunnersEndX;

Object& Place(Object& parent, std::string name, Vec2 at, Vec2 size) {
  Object& object = parent.CreateChild(std::move(name));
  object.Transform().anchoredPosition = at;
  object.Transform().SetSize(size);
  return object;
}

Object& Picture(Object& parent, std::string name, std::string picture, Vec2 at, Vec2 size, Color color = Color::White()) {
  Object& object = Place(parent, std::move(name), at, size);
  object.AddComponent<Image>(ImageDef{.picture = std::move(picture), .color = color, .raycastTarget = false});
  return object;
}

Text& Label(Object& parent, std::string name, Vec2 at, Vec2 size, float fontSize) {
  Object& object = Place(parent, std::move(name), at, size);
  return object.AddComponent<Text>(TextDef{.size = fontSize, .outlineWidth = 4.0f});
}

SkeletonAnimation& Figure(Object& parent, std::string name, std::string figure, Vec2 at, float scaleX = 1.0f) {
  Object& object = parent.CreateChild(std::move(name));
  object.Transform().anchoredPosition = at;
  object.Transform().localScale = {scaleX, 1.0f};
  SkeletonAnimationDef def;
  def.figure = std::move(figure);
  def.animation = "idle";
  return object.AddComponent<SkeletonAnimation>(std::move(def));
}

float LaneY(int index, int count) {
  if (count <= 1) return 0.0f;
  // The lowest lane stays clear of the player's marker, which stands over the front lane.
  const float top = 300.0f, bottom = -400.0f;
  return top + (bottom - top) * float(index) / float(count - 1);
}

// The lamp sits in the top bar, beside the clock and clear of the level's corner buttons: the
// doll is off screen for most of the race.
Image& BuildLamp(Object& topMenu) {
  Object& lamp = Picture(topMenu, "traffic-light", "boss/lamp", {-250.0f, -70.0f}, {150.0f, 150.0f});
  return *Picture(lamp, "lamp", "boss/lamp-glow", {0.0f, 0.0f}, {110.0f, 110.0f}, {1.0f, 0.0f, 0.0f, 1.0f}).GetComponent<Image>();
}

struct Doll {
  SquidBoss& boss;
  SkeletonAnimation& figure;
  Image& beam;
};

Doll BuildDoll(Object& track, MinigameBossParts& parts, const BossRaceOptions& options) {
  Object& dollSpot = Place(track, "doll-spot", {kFinishLineX + 330.0f, -60.0f}, {0.0f, 0.0f});
  Image& beam = *Picture(dollSpot, "search", "boss/beam", {-260.0f, 160.0f}, {900.0f, 900.0f}).GetComponent<Image>();
  beam.SetFillMethod(FillMethod::Radial360);
  beam.GetObject().SetActive(false);
  SkeletonAnimation& doll = Figure(dollSpot, "doll", "doll", {0.0f, 0.0f});
  for (int i = 0; i < options.guards; ++i) {
    const float y = i % 2 == 0 ? 340.0f : -640.0f;
    parts.minions.emplace_back(Figure(dollSpot, "guard-" + std::to_string(i + 1), "guard", {-140.0f - 80.0f * float(i / 2), y}));
  }
  return {dollSpot.AddComponent<SquidBoss>(), doll, beam};
}

void BuildRunners(Object& track, MinigameBoss& race, MinigameBossParts& parts, const BossRaceOptions& options) {
  Object& lanes = Place(track, "runners", {kRunnersEndX, 0.0f}, {0.0f, 0.0f});
  for (int i = 0; i < options.computerRunners; ++i) {
    const float y = LaneY(i, options.computerRunners);
    const float stagger = float((i * 37) % 90);
    SkeletonAnimation& figure =
        Figure(lanes, "runner-" + std::to_string(i + 1), "runner", {kStartLineX - kRunnersEndX - stagger, y});
    SquidPlayer& runner = figure.GetObject().AddComponent<SquidPlayer>();
    runner.Setup(race, figure, false, nullptr);
    runner.SetDoomOdds(options.doomOdds);
    parts.players.emplace_back(runner);
  }
}

/// "YOU" over an arrow down to the player's runner, just above its head: between the runner and
/// the crowd's lowest lane, so it points at nobody else.
Object& BuildYouMarker(Object& runner) {
  Object& marker = Place(runner, "arrow", {0.0f, 150.0f}, {120.0f, 140.0f});
  Object& arrow = Picture(marker, "pointer", "ui/arrow", {0.0f, -20.0f}, {76.0f, 76.0f});
  arrow.Transform().localRotation = -90.0f;
  Text& you = Label(marker, "you", {0.0f, 48.0f}, {160.0f, 56.0f}, 44.0f);
  you.SetText("YOU");
  you.SetColor(kYouColor);
  return marker;
}

/// From the start flag to the finish line, under the clock: the fill and a marker on its edge.
void BuildProgressStrip(Object& topMenu, SquidPlayer& runner, Object& finishLine) {
  Object& strip = Picture(topMenu, "race-progress", "ui/bar-bg", {0.0f, kProgressY}, {kProgressWidth, 44.0f});
  Image& fill = *Picture(strip, "fill", "ui/bar-fill-hero", {0.0f, 0.0f}, {kProgressWidth, 44.0f}).GetComponent<Image>();
  fill.SetFillMethod(FillMethod::Horizontal);
  Picture(strip, "start", "boss/line", {-kProgressWidth / 2.0f, 0.0f}, {10.0f, 70.0f});
  Picture(strip, "finish", "boss/barrier", {kProgressWidth / 2.0f, 0.0f}, {22.0f, 84.0f});
  Object& marker = Picture(strip, "marker", "ui/button-round-blue", {-kProgressWidth / 2.0f, 0.0f}, {58.0f, 58.0f});
  Label(marker, "you", {0.0f, 0.0f}, {58.0f, 40.0f}, 24.0f).SetText("YOU");
  strip.AddComponent<RaceProgress>(RaceProgressParts{.runner = runner, .finishLine = finishLine, .fill = fill,
                                                     .marker = marker, .stripWidth = kProgressWidth});
}

}  // namespace

MinigameBoss& BuildBossRace(Object& parent, const CastleModeConfig& level, const BossRaceOptions& options) {
  Object& root = parent.CreateChild("boss-race");
  root.SetActive(false);
  RectTransform& area = root.Transform();
  area.anchorMin = {0.0f, 0.0f};
  area.anchorMax = {1.0f, 1.0f};
  area.sizeDelta = {0.0f, 0.0f};
  MinigameBoss& race = root.AddComponent<MinigameBoss>();
  MinigameBossParts parts;

  Object& track = Picture(root, "background", "boss/track", {kTrackFirstX, 0.0f}, {kTrackLength, 1920.0f});
  Picture(track, "start-line", "boss/line", {kStartLineX, -160.0f}, {24.0f, 1420.0f}, {1.0f, 1.0f, 1.0f, 0.8f});
  parts.finishCollider = Picture(track, "barrier", "boss/barrier", {kFinishLineX, -160.0f}, {40.0f, 1420.0f});
  const Doll doll = BuildDoll(track, parts, options);
  parts.boss = doll.boss;
  BuildRunners(track, race, parts, options);
  parts.background = track;
  parts.desBgXPosition = kTrackStartX;
  parts.desMeXPosition = kMeStartX;
  parts.desBgPosition = Place(root, "des-bg-position", {kTrackEndX, 0.0f}, {0.0f, 0.0f});

  SkeletonAnimation& meFigure = Figure(root, "runner-me", "runner", {kMeFirstX, kMeLaneY});
  Object& arrow = BuildYouMarker(meFigure.GetObject());
  SquidPlayer& me = meFigure.GetObject().AddComponent<SquidPlayer>();
  me.Setup(race, meFigure, true, &arrow);
  parts.myPlayer = me;

  Object& top = Place(root, "top-menu", {0.0f, 840.0f}, {1080.0f, 200.0f});
  parts.textLevelIndex = Label(top, "text-level", {0.0f, 40.0f}, {1000.0f, 80.0f}, 56.0f);
  parts.textTime = Label(top, "text-time", {0.0f, -50.0f}, {300.0f, 90.0f}, 72.0f);
  doll.boss.Setup(race, doll.figure, BuildLamp(top), doll.beam);
  top.SetActive(false);
  BuildProgressStrip(top, me, *parts.finishCollider);
  parts.topMenu = top;
  Object& countDown = Place(root, "count-down", {0.0f, 200.0f}, {1000.0f, 300.0f});
  parts.textHint = Label(countDown, "text-hint", {0.0f, 0.0f}, {1000.0f, 200.0f}, 110.0f);
  parts.textHint->GetObject().SetActive(false);
  countDown.SetActive(false);
  parts.countDown = countDown;

  Object& fading = Place(root, "fading", {0.0f, 0.0f}, {0.0f, 0.0f});
  fading.Transform().anchorMin = {0.0f, 0.0f};
  fading.Transform().anchorMax = {1.0f, 1.0f};
  fading.AddComponent<Image>(ImageDef{.color = Color::Black(), .raycastTarget = false});
  fading.AddComponent<SceneFader>(1.0f);
  parts.fading = fading;

  race.Setup(std::move(parts), level);
  root.SetActive(true);
  return race;
}

}  // namespace kf
