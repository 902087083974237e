#pragma once
// The progress meters as scene content, made by code: each builder makes a meter's widgets under
// `parent` and wires its component. The free-skin meter and the piggy bank also make their popup
// under `popupParent`, hidden with a "content" panel; the scene registers it with its
// PopupManager (as PopupType::FreeSkin and PopupType::PiggyBank).

#include <string>

#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"

namespace kf {

class CastleMilestone;
class FreeSkinProgress;
class KeyCount;
class LevelMilestone;
class Object;
class PiggyBankProgress;
class ProcessUnlockBossGirl;
class Text;
class UpdateSkinGirl;

/// Three key images in a row, tagged "KeyCount".
KeyCount& BuildKeyCountMeter(Object& parent, Vec2 position);
/// One mark to start with; Init adds the rest.
CastleMilestone& BuildCastleMilestone(Object& parent, Vec2 position);
/// The items, the two background previews and the star effect.
LevelMilestone& BuildLevelMilestone(Object& parent, Vec2 position);

struct FreeSkinMeter {
  FreeSkinProgress& meter;
  Object& popup;
};
FreeSkinMeter BuildFreeSkinProgress(Object& parent, Vec2 position, Object& popupParent);

/// Where the piggy bank's payout goes: the screen's gold total and its icon.
struct PiggyBankTargets {
  Text* totalGold = nullptr;
  Object* totalGoldPosition = nullptr;
};
struct PiggyBankMeter {
  PiggyBankProgress& bank;
  Object& popup;
};
/// On the home screen (`inHome`) or in a level, where it is drawn at 0.6 of its size.
PiggyBankMeter BuildPiggyBank(Object& parent, Vec2 position, Object& popupParent, bool inHome, PiggyBankTargets targets);

/// A boss-girl figure (dressed through its UpdateSkinGirl) whose feet stand `feet` above the
/// bottom middle of `parent`, drawn at `scale`.
UpdateSkinGirl& AddBossGirlFigure(Object& parent, std::string name, Vec2 feet, float scale,
                                  Color color = Color::White());

/// A boss girl in colour up to a height and in shadow above it: the shadow figure over the
/// whole height, and the coloured one clipped by `mask`, which grows up from her feet.
struct BossGirlReveal {
  UpdateSkinGirl& colour;
  UpdateSkinGirl& silhouette;
  Object& mask;
};
/// Her feet at `feet`, drawn at `scale`; the mask starts at her full height.
BossGirlReveal AddBossGirlReveal(Object& parent, Vec2 feet, float scale);

/// The win screen's boss-girl meter, hidden until the win screen shows it.
ProcessUnlockBossGirl& BuildBossGirlMeter(Object& parent, Vec2 position);

}  // namespace kf
