/*
 * Runs an enemy through idle, swing and death, with the figure's completion events closing the
 * swing and the death. Start binds the figure and routes its events to OnAnimComplete, which
 * returns to idle after a swing and switches the object off after a death. BeHit stores the hero's
 * move in actionAttack_, and IDie reads it to pick the clip, the number of plays and the wait. The
 * cut scene and tap duel methods drive the same figure, so their clips end in the same handler.
 */
#include "tower/actors/red_enemy.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "tower/battle_effects.h"

namespace kf {
namespace {

// An unset move matches nothing, so an enemy that dies without one takes the defaults: one play
// and no wait.
bool IsOneOf(const std::optional<std::string>& move, std::initializer_list<std::string_view> moves) {
  return move && std::find(moves.begin(), moves.end(), *move) != moves.end();
}

/// Finishing moves that strike twice.
bool StrikesTwice(const std::optional<std::string>& move) {
  return IsOneOf(move, {"attack_5", "attack_6", "attack_7", "attack_8", "attack_10"});
}

}  // namespace

void RedEnemy::Start() {
  figure_ = Figure(parts_.figure.Get());
  onComplete_ =
      figure_.OnComplete([this](const std::string& animation, int track) { OnAnimComplete(animation, track); });
  Idle();
}

void RedEnemy::Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) {
  Target::Init(type, point, shield, textHealthColor, textPointLayer);
  ParseData(type, point, shield, textHealthColor, textPointLayer);
}

void RedEnemy::Fade(float endValue, float duration) {
  Target::Fade(endValue, duration);
  if (Object* body = parts_.figure.Get()) tween::Fade(*body, endValue, duration).SetEase(Ease::Linear);
}

void RedEnemy::ShowPoint(int32_t point, Color color) const {
  ShowPointText(GroupedNumber(point));
  if (Text* label = PointLabel()) label->SetColor(color);
}

void RedEnemy::ReadSkinType(std::string_view type) {
  const size_t dash = type.find('-');
  // Without a dash, substr(0, npos) makes the whole type the family, and the empty digits lead to
  // variant 1.
  skinType_ = std::string(type.substr(0, dash));
  const std::string_view digits = dash == std::string_view::npos ? std::string_view{} : type.substr(dash + 1);
  int variant = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), variant);
  // The whole tail must be a number: for "boss-12x" parsing stops at the x, short of the end, and
  // variant 1 is used.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    Log::Error(Concat("=======NOTE FOR DESIGNER==== RedEnemy: the type \"", type,
                      "\" has no variant number; variant 1 is used"));
    variant = 1;
  }
  variant_ = variant;
}

void RedEnemy::ParseData(std::string_view type, int32_t point, int32_t, Color textHealthColor, int) {
  shield_ = 0;
  ShowPoint(point, textHealthColor);
  ReadSkinType(type);
  indexAnim_ = 0;
}

void RedEnemy::Idle() {
  // A swing that completes late must not bring a dying enemy back to Idle.
  if (state_ != State::Die) state_ = State::Idle;
}

void RedEnemy::Attack(BluePlayer&) {
  state_ = State::Attacking;
  figure_.Play(IsBoss() ? "attack_1" : "attack1", false);
  AudioManager::Instance().Play(GameConstant::AUDIO_SLASH_DOWN);
}

void RedEnemy::BeHit(std::string_view animAttack) {
  actionAttack_ = std::string(animAttack);
  Die();
}

void RedEnemy::Die() { StartSequence(IDie()); }

std::string RedEnemy::DeathAnimation() const {
  if (IsBoss()) return "die2";
  return actionAttack_ == "attack_9" ? "die2" : "die";
}

float RedEnemy::DeathWait() const {
  if (IsBoss() && IsOneOf(actionAttack_, {"attack_1", "attack_2"})) return 0.25f;
  if (IsOneOf(actionAttack_, {"attack_5", "attack_7", "attack_8", "attack_10"})) return 0.3f;
  if (actionAttack_ == "attack_6") return 0.25f;
  return 0.0f;
}

Sequence RedEnemy::IDie() {
  co_await Wait(0.25f);
  state_ = State::Die;
  // For "attack_5" on a minion, the count is 2 and the wait 0.3 s: "die" plays, plays again 0.3 s
  // later, and the blood and cry follow after another 0.3 s, 0.85 s from the start of the
  // sequence. For "attack_1" it plays once and the blood follows without a further wait.
  indexAnim_ = StrikesTwice(actionAttack_) ? 2 : 1;
  const std::string animation = DeathAnimation();
  const float wait = DeathWait();
  for (int i = 0; i < indexAnim_; ++i) {
    figure_.Play(animation, false);
    co_await Wait(wait);
  }
  ShowEffect(parts_.effectBlood, false);
  PlayDeathSound();
  ShowEffect(parts_.effectBlood, true);
  ShowPointLabel(false);
}

void RedEnemy::OnAnimComplete(const std::string& animation, int) {
  if (animation == "attack1" || animation == "attack_1") {
    // The slash that AttackTapBattle kept in tapSound_ ends with its swing; ordinary swings leave
    // the Ref empty.
    if (tapSound_) tapSound_->Destroy();
    tapSound_.Reset();
    Idle();
  } else if (animation == "die" || animation == "die2") {
    Deactivate();
  }
}

void RedEnemy::Deactivate() { GetObject().SetActive(false); }

void RedEnemy::PlayAnimBloodEffect() const { RestartEffect(parts_.effectBlood); }

bool RedEnemy::IsBoss() const { return skinType_ == "boss"; }

void RedEnemy::Win() {
  state_ = State::Idle;
  figure_.Play("win", true);
}

Sequence RedEnemy::LoopAttackInCutScene(int loop) {
  static constexpr std::array kActions = {0, 0, 1, 1, 0};
  bool bled = false;
  bool laughed = false;
  // The table is read backwards from the clamped loop. For loop = 5 the clips are attack_1, fight,
  // fight, attack_1, attack_1, a second apart, with blood and laugh both on the first "fight". For
  // loop = 3 the laugh comes on the opening "fight" and the blood on the next swing. Zero or less
  // plays nothing.
  for (int counter = std::min(loop, int(kActions.size())); counter > 0;) {
    --counter;
    const int action = kActions[size_t(counter)];
    figure_.Play(action == 1 ? "fight" : "attack_1", false);
    if (!bled && counter % 2 == 1) {
      ShowEffect(parts_.effectBlood, true);
      PlayDeathSound();
      bled = true;
    }
    if (action == 0) AudioManager::Instance().Play(GameConstant::AUDIO_SLASH_DOWN);
    if (!laughed && action == 1) {
      AudioManager::Instance().VolumeSound(GameConstant::AUDIO_ARENA_BOSS_LAUGH, 0.6f);
      AudioManager::Instance().Play(GameConstant::AUDIO_ARENA_BOSS_LAUGH);
      laughed = true;
    }
    co_await Wait(1.0f);
    ShowEffect(parts_.effectBlood, false);
  }
}

Sequence RedEnemy::BloodCutScene() {
  RestartEffect(parts_.effectBlood);
  co_await Wait(0.5f);
  ShowEffect(parts_.effectBlood, false);
}

void RedEnemy::DieCutScene() {
  AudioManager::Instance().Play(GameConstant::AUDIO_ARENA_BOSS_DEATH);
  StartSequence(IDieCutScene());
}

Sequence RedEnemy::IDieCutScene() {
  co_await Wait(0.25f);
  state_ = State::Die;
  figure_.Play("die2", false);
  ShowEffect(parts_.effectBlood, true);
  ShowPointLabel(false);
}

Sequence RedEnemy::ICutAttackTapBattle() {
  figure_.Play("attack_1", false);
  co_await Wait(0.66f);
  // Time scale 0 freezes the swing partway, so the figure stays still until EnableTapBattle sets
  // the scale back to 1.
  figure_.SetTimeScale(0.0f);
}

void RedEnemy::EnableTapBattle() const { figure_.SetTimeScale(1.0f); }

void RedEnemy::AttackTapBattle() {
  tapSound_ = AudioManager::Instance().Play(GameConstant::AUDIO_CUT_SCENE_SLASH, false, false);
  figure_.Play("attack_1", false);
}

void RedEnemy::HitTapBattle() {
  Ref<Object> sound = AudioManager::Instance().Play(GameConstant::AUDIO_TAP_BATTLE_HIT, false, false);
  if (sound)
    tween::DelayedCall(GetObject(), 0.5f, [sound] {
      // Half a second has passed, so the sound may already be gone and the Ref is tested again.
      if (sound) sound->Destroy();
    });
}

Sequence RedEnemy::IBloodTapBattle() {
  ShowEffect(parts_.effectBlood, false);
  co_await Wait(0.2f);
  ShowEffect(parts_.effectBlood, true);
}

void RedEnemy::RemapReferences(const CloneMap& map) {
  Target::RemapReferences(map);
  // A clone must drive its own body and blood, so these references, and the one inside figure_,
  // are moved to the copied objects.
  parts_.figure = map.Map(parts_.figure);
  parts_.effectBlood = map.Map(parts_.effectBlood);
  figure_.Remap(map);
}

}  // namespace kf
