#pragma once
// One recipe per sound family. Each returns the raw clip starting on its first sample; the
// catalogue trims, fades and levels it afterwards, so recipes care about timbre, not loudness.

#include "dsp.h"

namespace kf::synth::recipes {

// Interface and rewards.
Samples Click();
Samples CollectCoin();
Samples CollectDiamond();
Samples BuySkin();
Samples Yes();
Samples PopWhenDrag();
Samples PointLevelUp();
Samples Heal();
Samples Boost();

// Weapons, blows and objects.
/// The hero's weapon hits; `weapon` 1-10 picks the weapon, each with its own swing and impact.
Samples HeroAttack(int weapon);
Samples SlashDown();
Samples Slash();
Samples BeHit();
Samples TapBattleHit();
Samples Boom();
Samples FlaxSnap();
Samples PillarCrumble();
Samples TreasureOpen();
Samples Laser();
Samples Gunshot();
Samples SearchBeam();
Samples MeteorCast();
Samples MeteorImpact();
Samples Fall();
Samples FallLanding();
Samples FallSlide();
Samples Jump();
/// Running feet; loops seamlessly.
Samples FootSteps();
Samples ArenaBattle();
Samples BattleSound();
Samples CutSceneBattle();
Samples BossAppear();

// Voices.
/// Four different death cries, `which` 1-4.
Samples DeathCry(int which);
Samples FemaleCry();
Samples BossGirlHit();
Samples FallGetUp();
Samples WitchLaugh();
Samples VillainLaugh();
Samples BossDeath();

// Music: loops, jingles and the doll's song.
Samples LevelMusic();
Samples HomeMusic();
Samples ArenaMusic();
Samples LinkMusic();
Samples CutSceneMusic();
Samples Victory();
Samples WinSting();
Samples Lose();
/// The doll's song; `verse` 1 is the tune, 2 its faster variation.
Samples DollSong(int verse);

}  // namespace kf::synth::recipes
