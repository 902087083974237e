/*
 * Holds compile-time strings and numbers, with no code that runs. The names act as keys between
 * separate parts: RegisterGame registers scenes under the SCENE_ strings, and LoadSoundLists
 * builds its fallback lists from the two sound arrays. Everything is inline constexpr, so each
 * including source shares one definition. The strings are views, so code that needs a std::string
 * has to convert explicitly, as RegisterGame does.
 */
#pragma once
// Every named constant of the game in one place, grouped by prefix: saved keys, scene names,
// template tags, animation and sound names, advert placements, asset paths and limits. The
// words of the level files (slot types, level types, goals) come from tower/data/slot_types.h
// and live in the same namespace. The strings are game data: saves, assets and figures use them
// exactly as written.

#include <array>
#include <string_view>

#include "tower/data/skin_config.h"
#include "tower/data/slot_types.h"

namespace kf::GameConstant {

// Saved progress keys of the preference store.
inline constexpr std::string_view PLAYER_PREF_LEVEL = "map-level";
// Each mode has a level key of its own, so progress in one does not overwrite another. "map-level"
// is also the start of "map-level-merge", so keys have to be matched whole, never by prefix.
inline constexpr std::string_view PLAYER_PREF_HALLOWEEN_LEVEL = "map-halloween-level";
inline constexpr std::string_view PLAYER_PREF_LEVEL_MERGE = "map-level-merge";
// The constant says gold while the stored key says coin. Renaming the constant is harmless;
// changing the string would leave the amount in existing saves under a key nobody asks for.
inline constexpr std::string_view PLAYER_PREF_TOTAL_GOLD = "user-coin";
inline constexpr std::string_view PLAYER_PREF_TOTAL_DIAMOND = "user-diamond";
inline constexpr std::string_view PLAYER_PREF_MAXIMUM_GOLD = "maximum-gold";
inline constexpr std::string_view PLAYER_PREF_MAXIMUM_DIAMOND = "maximum-diamond";
inline constexpr std::string_view PLAYER_PREF_UNLOCK_SKINS = "unlock-skins";
inline constexpr std::string_view PLAYER_PREF_TRIED_SKINS = "tried-skins";
inline constexpr std::string_view PLAYER_PREF_CURRENT_SKIN = "current-skin";
// The skin on trial has its own key beside "current-skin", so writing one leaves the other as it
// was. The next key differs from this one only by its "is-" prefix.
inline constexpr std::string_view PLAYER_PREF_TRYING_SKIN = "trying-skin";
inline constexpr std::string_view PLAYER_PREF_IS_TRYING_SKIN = "is-trying-skin";
inline constexpr std::string_view PLAYER_PREF_KEY_COUNT = "key-count";
inline constexpr std::string_view PLAYER_PREF_PIGGY_BANK_GOLD = "piggy-bank-gold";
inline constexpr std::string_view PLAYER_PREF_ARENA_POINT = "arena-point";
inline constexpr std::string_view PLAYER_PREF_ARENA_LEVEL = "arena-level";
inline constexpr std::string_view PLAYER_PREF_LINK_GAME_LEVEL = "link-game-level";
inline constexpr std::string_view PLAYER_PREF_CUT_SCENE = "is-cut-scene";
// The key above is the beginning of this one, so the two stay apart only under whole-string
// comparison.
inline constexpr std::string_view PLAYER_PREF_CUT_SCENE_BOSS_GIRL = "is-cut-scene-boss-girl";
// The word order differs between constant and key, so the key cannot be worked out from the
// constant's name; copy it from here.
inline constexpr std::string_view PLAYER_PREF_LEVEL_SHOW_KICK_BOSS_GIRL = "show-cut-scene-kick-boss-girl";
inline constexpr std::string_view PLAYER_PREF_PLAY_LEVEL_BOSS_GIRL = "play-level-boss-girl";
inline constexpr std::string_view PLAYER_PREF_SKIN_BOSS_GIRL = "skin-boss-girl";
// Differs from the next key only by the leading "time-". They are separate entries, and mixing
// them up would still compile.
inline constexpr std::string_view PLAYER_PREF_TIME_DAY_PLAYING = "time-day-playing";
inline constexpr std::string_view PLAYER_PREF_DAY_PLAYING = "day-playing";
// Contains the whole of the next key, "collection-boss", so a substring search would confuse the
// two.
inline constexpr std::string_view PLAYER_PREF_UNLOCK_COLLECTION_BOSS = "unlock-collection-boss";
inline constexpr std::string_view PLAYER_PREF_COLLECTION_BOSS = "collection-boss";
inline constexpr std::string_view PLAYER_PREF_PROCESS_BOSS_GIRL = "process-boss-girl";
inline constexpr std::string_view PLAYER_PREF_FIRST_USED_MY_CARDS = "first-used-my-cards";
inline constexpr std::string_view PLAYER_PREF_SOUND = "sound-setting";
inline constexpr std::string_view PLAYER_PREF_MUSIC = "music-setting";
inline constexpr std::string_view PLAYER_PREF_VIBRA = "vibra-setting";
inline constexpr std::string_view PLAYER_PREF_TREASURE_SKIN = "treasure-skin";
inline constexpr std::string_view PLAYER_PREF_BACKGROUND_INGAME = "background-ingame";
// This key and the next use underscores where their neighbours use hyphens. A tidied spelling
// would be a different key, and values already saved under this one would no longer be found.
inline constexpr std::string_view PLAYER_PREF_LEVELS_CHALLENGE_PASSED = "levels_challenge_passed";
inline constexpr std::string_view PLAYER_PREF_LEVELS_CHALLENGE_PAID = "levels_challenge_paid";
inline constexpr std::string_view PLAYER_PREF_REWARD_MERGE = "reward-merge";
inline constexpr std::string_view PLAYER_PREF_TROOP_SWORD_MAN = "troop-sword-man";
inline constexpr std::string_view PLAYER_PREF_TROOP_ARCHER = "troop-archer";
inline constexpr std::string_view PLAYER_PREF_TROOP_PLAYER_MERGE = "troop-player-merge";
// Keys owned by the screens and services that use them.
inline constexpr std::string_view PLAYER_PREF_RATE_US = "rate-us";
// Capitals and an underscore are part of this key, and the next one is camel case; neither follows
// the lower-case hyphen style above, and both have to stay as they are.
inline constexpr std::string_view PLAYER_PREF_ADS_CONSENT = "Adbridge_Consent";
inline constexpr std::string_view PLAYER_PREF_SHOW_GDPR = "showGDPR";

// Scenes, by the names they are loaded with.
inline constexpr std::string_view SCENE_LOADING = "Loading";
inline constexpr std::string_view SCENE_HOME = "Home";
// The string is "InGame", not "Game". RegisterGame uses it twice: as the registered scene name and
// as the name of the controller object inside that scene.
inline constexpr std::string_view SCENE_GAME = "InGame";
inline constexpr std::string_view SCENE_HALLOWEEN = "Halloween";
inline constexpr std::string_view SCENE_ARENA = "Arena";
inline constexpr std::string_view SCENE_LINK_GAME = "LinkGame";
inline constexpr std::string_view SCENE_MERGE = "Merge";
/// What a button says when the screen it leads to is not in the game yet.
inline constexpr std::string_view MSG_FEATURE_NOT_OPENED = "This feature has been not opened yet. Come back later";

// Text assets.
inline constexpr std::string_view PATH_LEVEL_CONFIG = "level-config/";
// The separators are already in the strings: the folder above, this prefix and the number 12 join
// to "level-config/level-12". Adding another slash or hyphen would give a different path.
inline constexpr std::string_view PREFIX_FILE_LEVEL_CONFIG = "level-";
// A folder with its trailing slash, like the next one, so a name can be appended directly.
inline constexpr std::string_view PATH_MERGE_CONFIG = "merge-config/";
inline constexpr std::string_view PATH_HALLOWEEN_CONFIG = "halloween-config/";
// A complete asset name, not a folder: there is no trailing slash and nothing is to be appended.
// It carries no extension, and neither does the next one.
inline constexpr std::string_view PATH_SKIN_CONFIG = "skin-config/config-skins";
// LoadSoundLists passes this to Assets::LoadText. When no text comes back, the fallback lists are
// built from AUDIO_SOUNDS and AUDIO_MUSICS below.
inline constexpr std::string_view PATH_SOUND_MANIFEST = "sounds/manifest";

// Template tags: each slot type spawns a copy of the scene object carrying its tag.
inline constexpr std::string_view TAG_PLAYER = "Player";
inline constexpr std::string_view TAG_KEY_COUNT = "KeyCount";
inline constexpr std::string_view TAG_TREASURE = "Treasure";
// Minions and archers are numbered 1 to 5, from one and without padding. A tag put together from a
// number has to keep to that range: "Minion-0" and "Minion-01" match nothing here.
inline constexpr std::string_view TAG_MINION_1 = "Minion-1";
inline constexpr std::string_view TAG_MINION_2 = "Minion-2";
inline constexpr std::string_view TAG_MINION_3 = "Minion-3";
inline constexpr std::string_view TAG_MINION_4 = "Minion-4";
inline constexpr std::string_view TAG_MINION_5 = "Minion-5";
inline constexpr std::string_view TAG_ARCHER_1 = "Archer-1";
inline constexpr std::string_view TAG_ARCHER_2 = "Archer-2";
inline constexpr std::string_view TAG_ARCHER_3 = "Archer-3";
inline constexpr std::string_view TAG_ARCHER_4 = "Archer-4";
inline constexpr std::string_view TAG_ARCHER_5 = "Archer-5";
// Bosses stop at 4, one short of the minions and archers, so a loop over tiers cannot share one
// upper bound for all three.
inline constexpr std::string_view TAG_BOSS_1 = "Boss-1";
inline constexpr std::string_view TAG_BOSS_2 = "Boss-2";
inline constexpr std::string_view TAG_BOSS_3 = "Boss-3";
inline constexpr std::string_view TAG_BOSS_4 = "Boss-4";
// The letter tags run from A to F, with a capital after the hyphen.
inline constexpr std::string_view TAG_ALPHABET_A = "Alphabet-A";
inline constexpr std::string_view TAG_ALPHABET_B = "Alphabet-B";
inline constexpr std::string_view TAG_ALPHABET_C = "Alphabet-C";
inline constexpr std::string_view TAG_ALPHABET_D = "Alphabet-D";
inline constexpr std::string_view TAG_ALPHABET_E = "Alphabet-E";
inline constexpr std::string_view TAG_ALPHABET_F = "Alphabet-F";
inline constexpr std::string_view TAG_ALLY = "Ally";
// "Weapon-default" begins with the next tag, "Weapon", so a prefix test for the shorter one would
// catch both. Note the lower-case "default".
inline constexpr std::string_view TAG_WEAPON_DEFAULT = "Weapon-default";
inline constexpr std::string_view TAG_WEAPON = "Weapon";
// The tags from here to "ObjectKey" are one word without a hyphen, unlike the numbered tags above.
inline constexpr std::string_view TAG_OBJECT_FOOD = "ObjectFood";
inline constexpr std::string_view TAG_OBJECT_SHIELD = "ObjectShield";
inline constexpr std::string_view TAG_OBJECT_FLAX = "ObjectFlax";
inline constexpr std::string_view TAG_OBJECT_PILLAR = "ObjectPillar";
inline constexpr std::string_view TAG_OBJECT_BOOM = "ObjectBoom";
inline constexpr std::string_view TAG_OBJECT_TREASURE = "ObjectTreasure";
inline constexpr std::string_view TAG_OBJECT_KEY = "ObjectKey";

// Animation names of the shared figures.
inline constexpr std::string_view ANIM_PIGGY_BANK_FULL = "full";
inline constexpr std::string_view ANIM_PIGGY_BANK_BROKEN = "broken";
// The idle animation here is "idle_2", with an underscore and a number. It is not the plain "idle"
// that the hero on the boot screen plays, so the two names cannot be swapped.
inline constexpr std::string_view ANIM_PIGGY_BANK_IDLE = "idle_2";
inline constexpr std::string_view ANIM_PIGGY_BANK_VIBRATE = "vibrate";

// Skins.
inline constexpr std::string_view SKIN_DEFAULT_PLAYER = "0";
/// Said by the buttons of ways to get a skin that are not open yet.
inline constexpr std::string_view MESSAGE_NO_FEATURE = "This feature has been not opened yet. Come back later";
/// How many hero looks the shop can list.
inline constexpr int32_t SKIN_COUNT = kSkinCount;
// Equals the prefix on the next line plus "1". If the prefix changes, this has to change with it,
// or the default weapon no longer fits the pattern of the others.
inline constexpr std::string_view SKIN_DEFAULT_WEAPON = "sword_1";
// The underscore is included, so weapon 7 is "sword_7" when the bare number is appended.
inline constexpr std::string_view SKIN_PREFIX_WEAPON = "sword_";
inline constexpr std::string_view SKIN_CHARACTER_BASE = "character-base";
/// The free special skin worn on the first levels and offered after them.
inline constexpr std::string_view MEME_SKIN = "20";

// Music.
inline constexpr std::string_view AUDIO_MUSIC_1 = "squid-music-1";
// Without a manifest each name doubles as its clip name, so a clip with exactly this stem has to
// exist. A new tune also has to be added to AUDIO_MUSICS, or the fallback lists will not know it.
inline constexpr std::string_view AUDIO_MUSIC_2 = "squid-music-2";
inline constexpr std::string_view AUDIO_MUSIC_ARENA = "arena-music";
inline constexpr std::string_view AUDIO_LINK_MUSIC = "link-music";
inline constexpr std::string_view AUDIO_CUT_SCENE_MUSIC = "cut-scene-music";
// Interface and rewards.
inline constexpr std::string_view AUDIO_CLICK = "click";
inline constexpr std::string_view AUDIO_COLLECT_COIN = "collect-coin";
inline constexpr std::string_view AUDIO_COLLECT_DIAMOND = "collect-diamond";
inline constexpr std::string_view AUDIO_BUY_SKIN = "buy-skin";
// The words cross over: AUDIO_WIN is "squid-victory" and AUDIO_VICTORY on the next line is
// "squid-win". Choose by the constant, and check the string before replacing a clip.
inline constexpr std::string_view AUDIO_WIN = "squid-victory";
inline constexpr std::string_view AUDIO_VICTORY = "squid-win";
inline constexpr std::string_view AUDIO_LOSE = "squid-lose";
inline constexpr std::string_view AUDIO_YES = "sound-yes";
// Tower battle.
inline constexpr std::string_view AUDIO_SLASH_DOWN = "weapon_slash_down";
// Spelled with underscores, as is "ak47_shot" further down, while the other sound names use
// hyphens. The lookup compares exact strings, so the difference matters.
inline constexpr std::string_view AUDIO_HEAL = "item-heal";
inline constexpr std::string_view AUDIO_BOOST = "boost";
// The hit sound takes number 3 out of the series that the death sounds also use. AUDIO_DEAD_1 and
// AUDIO_DEAD_2 match clips 1 and 2, but AUDIO_DEAD_3 is "squid-hit-4" and AUDIO_DEAD_4 is
// "squid-hit-5", so the clip number cannot be taken from the constant's number.
inline constexpr std::string_view AUDIO_BE_HIT = "squid-hit-3";
inline constexpr std::string_view AUDIO_DEAD_1 = "squid-hit-1";
inline constexpr std::string_view AUDIO_DEAD_2 = "squid-hit-2";
inline constexpr std::string_view AUDIO_DEAD_3 = "squid-hit-4";
inline constexpr std::string_view AUDIO_DEAD_4 = "squid-hit-5";
inline constexpr std::string_view AUDIO_DEAD_FEMALE = "squid-hit-female";
inline constexpr std::string_view AUDIO_HIT_BOOM = "object-boom-off";
inline constexpr std::string_view AUDIO_HIT_FLAX = "object-flax-off";
inline constexpr std::string_view AUDIO_HIT_PILLAR = "object-pillar-off";
inline constexpr std::string_view AUDIO_TREASURE_OPEN = "object-treasure-open";
inline constexpr std::string_view AUDIO_LASER = "laser";
// Ten attack sounds, numbered from 1 without padding. A name built from a number has to stay
// within 1 to 10; anything else is unknown to AudioManager, which logs it and plays nothing.
inline constexpr std::string_view AUDIO_HIT_ATTACK_1 = "attack-1";
inline constexpr std::string_view AUDIO_HIT_ATTACK_2 = "attack-2";
inline constexpr std::string_view AUDIO_HIT_ATTACK_3 = "attack-3";
inline constexpr std::string_view AUDIO_HIT_ATTACK_4 = "attack-4";
inline constexpr std::string_view AUDIO_HIT_ATTACK_5 = "attack-5";
inline constexpr std::string_view AUDIO_HIT_ATTACK_6 = "attack-6";
inline constexpr std::string_view AUDIO_HIT_ATTACK_7 = "attack-7";
inline constexpr std::string_view AUDIO_HIT_ATTACK_8 = "attack-8";
inline constexpr std::string_view AUDIO_HIT_ATTACK_9 = "attack-9";
inline constexpr std::string_view AUDIO_HIT_ATTACK_10 = "attack-10";
// Squid challenge.
inline constexpr std::string_view AUDIO_GUN = "ak47_shot";
inline constexpr std::string_view AUDIO_SQUID_SEARCH = "squid-search";
// Two variants of one sound: the original has number 1 and the plain AUDIO_SQUID_PLAY has number
// 2.
inline constexpr std::string_view AUDIO_SQUID_PLAY_ORIGINAL = "squid-play-1";
inline constexpr std::string_view AUDIO_SQUID_PLAY = "squid-play-2";
// Arena and link battles.
inline constexpr std::string_view AUDIO_ARENA_BATTLE = "arena-battle";
inline constexpr std::string_view AUDIO_ARENA_FOOT_STEP = "arena-foot-step";
inline constexpr std::string_view AUDIO_ARENA_BOSS_DEATH = "arena-boss-death";
// A separate entry from the cut scene's "boss-laugh" below, so each can have its own clip and
// volume in the manifest.
inline constexpr std::string_view AUDIO_ARENA_BOSS_LAUGH = "arena-boss-laugh";
inline constexpr std::string_view AUDIO_ARENA_POINT_LEVEL_UP = "arena-point-level-up";
inline constexpr std::string_view AUDIO_POP_WHEN_DRAG = "pop-when-drag";
inline constexpr std::string_view AUDIO_BATTLE_SOUND = "battle-sound";
// Cut scenes and the tap battle.
inline constexpr std::string_view AUDIO_CUT_SCENE_BATTLE = "cut-scene-battle";
inline constexpr std::string_view AUDIO_CUT_SCENE_BOSS_LAUGH = "boss-laugh";
// The three names after this one begin with "fall" too. AudioManager compares whole names, so
// asking for "fall" never finds "fall-getup".
inline constexpr std::string_view AUDIO_CUT_SCENE_FALL = "fall";
inline constexpr std::string_view AUDIO_CUT_SCENE_FALL_GETUP = "fall-getup";
inline constexpr std::string_view AUDIO_CUT_SCENE_FALL_LANDING = "fall-landing";
inline constexpr std::string_view AUDIO_CUT_SCENE_FALL_SLIDE = "fall-slide";
inline constexpr std::string_view AUDIO_CUT_SCENE_SLASH = "slash";
// The spelling "meteour" is part of the name, here and on the next line. The manifest entry, or
// the clip when there is no manifest, has to be spelled the same way.
inline constexpr std::string_view AUDIO_CUT_SCENE_METEOUR_CAST = "meteour-cast";
inline constexpr std::string_view AUDIO_CUT_SCENE_METEOUR_IMPACT = "meteour-impact";
inline constexpr std::string_view AUDIO_CUT_SCENE_JUMP = "jump-in-cut-scene";
inline constexpr std::string_view AUDIO_CUT_SCENE_BOSS_GIRL_HIT = "boss-girl-hit";
inline constexpr std::string_view AUDIO_CUT_SCENE_BOSS_APPEAR = "boss-appear";
// A new effect needs its constant and also a place in AUDIO_SOUNDS below; the array takes its size
// from its entries. Left out, it would be missing from the fallback list, and playing it without a
// manifest would only log an unknown name. A name should be in one array only, because the lookup
// stops at the effects and would never reach a tune of the same name.
inline constexpr std::string_view AUDIO_TAP_BATTLE_HIT = "tap-battle-hit";

/// Every tune, governed by the music switch.
inline constexpr std::array AUDIO_MUSICS = {
    AUDIO_MUSIC_1, AUDIO_MUSIC_2, AUDIO_MUSIC_ARENA, AUDIO_LINK_MUSIC, AUDIO_CUT_SCENE_MUSIC,
};
/// Every sound effect, governed by the sound switch.
inline constexpr std::array AUDIO_SOUNDS = {
    AUDIO_CLICK, AUDIO_COLLECT_COIN, AUDIO_COLLECT_DIAMOND, AUDIO_BUY_SKIN, AUDIO_WIN, AUDIO_VICTORY,
    AUDIO_LOSE, AUDIO_YES, AUDIO_SLASH_DOWN, AUDIO_HEAL, AUDIO_BOOST, AUDIO_BE_HIT, AUDIO_DEAD_1,
    AUDIO_DEAD_2, AUDIO_DEAD_3, AUDIO_DEAD_4, AUDIO_DEAD_FEMALE, AUDIO_HIT_BOOM, AUDIO_HIT_FLAX,
    AUDIO_HIT_PILLAR, AUDIO_TREASURE_OPEN, AUDIO_LASER, AUDIO_HIT_ATTACK_1, AUDIO_HIT_ATTACK_2,
    AUDIO_HIT_ATTACK_3, AUDIO_HIT_ATTACK_4, AUDIO_HIT_ATTACK_5, AUDIO_HIT_ATTACK_6, AUDIO_HIT_ATTACK_7,
    AUDIO_HIT_ATTACK_8, AUDIO_HIT_ATTACK_9, AUDIO_HIT_ATTACK_10, AUDIO_GUN, AUDIO_SQUID_SEARCH,
    AUDIO_SQUID_PLAY_ORIGINAL, AUDIO_SQUID_PLAY, AUDIO_ARENA_BATTLE, AUDIO_ARENA_FOOT_STEP,
    AUDIO_ARENA_BOSS_DEATH, AUDIO_ARENA_BOSS_LAUGH, AUDIO_ARENA_POINT_LEVEL_UP, AUDIO_POP_WHEN_DRAG,
    AUDIO_BATTLE_SOUND, AUDIO_CUT_SCENE_BATTLE, AUDIO_CUT_SCENE_BOSS_LAUGH, AUDIO_CUT_SCENE_FALL,
    AUDIO_CUT_SCENE_FALL_GETUP, AUDIO_CUT_SCENE_FALL_LANDING, AUDIO_CUT_SCENE_FALL_SLIDE,
    AUDIO_CUT_SCENE_SLASH, AUDIO_CUT_SCENE_METEOUR_CAST, AUDIO_CUT_SCENE_METEOUR_IMPACT,
    AUDIO_CUT_SCENE_JUMP, AUDIO_CUT_SCENE_BOSS_GIRL_HIT, AUDIO_CUT_SCENE_BOSS_APPEAR, AUDIO_TAP_BATTLE_HIT,
};

// Advert placements.
inline constexpr std::string_view ADS_SKIP_LEVEL = "ads-skip-level";
inline constexpr std::string_view ADS_SKIP_HALLOWEEN_LEVEL = "ads-skip-halloween-level";
inline constexpr std::string_view ADS_BONUS_GOLD = "ads-bonus-gold";
inline constexpr std::string_view ADS_BUY_SKIN = "ads-buy-skin";
inline constexpr std::string_view ADS_REPLAY_LEVEL = "ads-replay-level";
inline constexpr std::string_view ADS_COMPLETE_LEVEL = "ads-complete-level";
inline constexpr std::string_view ADS_FAIL_LEVEL = "ads-fail-level";
// The "-mode-link" ending sets this and the next two apart from the three plain placements above,
// which are otherwise the same strings.
inline constexpr std::string_view ADS_REPLAY_LEVEL_MODE_LINK = "ads-replay-level-mode-link";
inline constexpr std::string_view ADS_COMPLETE_LEVEL_MODE_LINK = "ads-complete-level-mode-link";
inline constexpr std::string_view ADS_FAIL_LEVEL_MODE_LINK = "ads-fail-level-mode-link";
// The string leaves out the "play" of the constant's name, so it cannot be derived from it.
inline constexpr std::string_view ADS_PLAY_LEVEL_SPECIAL = "ads-level-special";
inline constexpr std::string_view ADS_GET_FREE_SKIN = "ads-free-skin";
// Extends the placement above with "-meme"; the two are distinct and have to be compared whole.
inline constexpr std::string_view ADS_GET_FREE_SKIN_MEME = "ads-free-skin-meme";
// Placements mix two styles: this one and the next two use underscores only, while most of the
// others use hyphens. Each is an identifier to be passed on unchanged.
inline constexpr std::string_view ADS_GET_FREE_KEYS = "ads_free_keys";
inline constexpr std::string_view ADS_OPEN_PIGGY_BANK = "ads_piggy_bank";
inline constexpr std::string_view ADS_BACK_HOME = "ads_back_home";
// Both styles meet in one string: underscores up to "home", hyphens after it.
inline constexpr std::string_view ADS_BACK_HOME_MODE_LINK = "ads_back_home-mode-link";
inline constexpr std::string_view ADS_REPLAY_LEVEL_CHALLENGE = "ads-replay-challenge";
inline constexpr std::string_view ADS_TRY_SKIN_ONE_LEVEL = "ads_try_skin_one_level";
inline constexpr std::string_view ADS_UPGRADE_ARENA_POINT = "ads-upgrade-arena-point";
inline constexpr std::string_view ADS_SKIP_ARENA = "ads-skip-arena";
inline constexpr std::string_view ADS_SKIP_MODE_LINK = "ads-skip-mode-link";
inline constexpr std::string_view ADS_UPGRADE_POINT_CHAR = "ads-upgrade-point-char";
inline constexpr std::string_view ADS_UPGRADE_CHOOSE_YOUR_WEAPON = "ads-upgrade-choose-your-weapon";
inline constexpr std::string_view ADS_DEFENSE_BOSS = "ads-defense-boss";
inline constexpr std::string_view ADS_WATCH_COLLECTION_BOSS = "ads-watch-collection-boss";
inline constexpr std::string_view ADS_TROOP_HERO_MODE_MERGE = "ads-troop-hero-mode-merge";
inline constexpr std::string_view ADS_REPLAY_LEVEL_MODE_MERGE = "ads-replay-level-mode-merge";
inline constexpr std::string_view ADS_COMPLETE_LEVEL_MODE_MERGE = "ads-complete-level-mode-merge";
inline constexpr std::string_view ADS_BACK_HOME_LEVEL_MODE_MERGE = "ads-back-home-level-mode-merge";
inline constexpr std::string_view ADS_FAIL_LEVEL_MODE_MERGE = "ads-fail-level-mode-merge";

// Challenge titles: the first is every "boss" level's, the second also picks a background.
inline constexpr std::string_view CHALLENGE_TITLE_SQUID_1 = "Red Light, Green Light";
inline constexpr std::string_view CHALLENGE_TITLE_SQUID_2 = "Sugar Honeycombs";
inline constexpr std::string_view CHALLENGE_TITLE_SQUID_3 = "Tug of War";
inline constexpr std::string_view CHALLENGE_TITLE_SQUID_4 = "Marbles";
inline constexpr std::string_view CHALLENGE_TITLE_SQUID_5 = "Hopscotch";
inline constexpr std::string_view CHALLENGE_TITLE_PREMIUM = "Premium Level";

// Catalogue sizes the game is built for.
inline constexpr int COUNT_TOTAL_LEVEL = 255;
// Like the counts around it, this is a fixed number and is not taken from the level files, so
// adding a level file does not raise it.
inline constexpr int COUNT_TOTAL_HALLOWEEN_LEVEL = 10;
inline constexpr int COUNT_TOTAL_MERGE_LEVEL = 10;

// Limits and amounts.
inline constexpr int MAX_KEY_COUNT = 3;
inline constexpr int COUNT_CHEST = 9;
inline constexpr int FULL_PIGGY_BANK = 2000;
inline constexpr int PLUS_GOLD = 100;
inline constexpr int MAX_BACKGROUND_INGAME = 5;
inline constexpr int DEFAULT_GOLD_REWARD_CHALLENGE = 100;
// With both defaults in force a challenge pays 100 gold and no diamonds.
inline constexpr int DEFAULT_DIAMOND_REWARD_CHALLENGE = 0;
inline constexpr int DEFAULT_ARENA_POINT = 10;

// Boss girls: the collection order of their skin ids; ids up to the old count use the first
// figure set, the rest the second one with the id less that count.
inline constexpr std::array COLLECT_BOSS_GIRL = {1, 3, 4, 5, 6, 7, 8, 9, 10};
// Taken from the array, so adding an id updates it. It is 9 although the ids reach 10, because id
// 2 is not in the list. Position and id therefore differ: position 2 holds id 3 and belongs to
// level 10, and position 9 holds id 10 and belongs to level 45.
inline constexpr int COLLECT_BOSS_COUNT = static_cast<int>(COLLECT_BOSS_GIRL.size());
// Id 6 is the last to use the first figure set under its own number. Id 7 becomes 7 - 6 = 1 in the
// second set.
inline constexpr int MAX_COLLECTION_BOSS_GIRL_OLD = 6;
// Together with the 6 above this reaches id 10, the highest in the collection, which becomes
// number 4 of the second set. An id of 11 would need this raised as well as a new array entry.
inline constexpr int MAX_COLLECTION_BOSS_GIRL_NEW = 4;
/// The boss girl at collection position k (from 1) belongs to level k times this.
inline constexpr int LEVELS_PER_BOSS_GIRL = 5;

}  // namespace kf::GameConstant
