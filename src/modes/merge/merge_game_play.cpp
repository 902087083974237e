/*
 * Runs the merge scene from loading the board to the end screen or the way home. Awake subscribes
 * to MergeController's events and the buttons, then Start fills the board and starts the
 * controller. A button press goes to MergeController, and the handlers of its events here refresh
 * prices, begin the fight or show the result. Gold, price bases, level and the saved army live in
 * MainModel, outside this object. Three flags guard the flow: m_blockInput stops buying and
 * fighting once a fight begins, isFinish accepts one result, and leaving_ accepts one press of
 * home.
 */
#include "modes/merge/merge_game_play.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/merge/board_ui.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_enemy.h"
#include "modes/merge/merge_resources.h"
#include "services/ads_manager.h"
#include "tower/data/int32_math.h"
#include "tower/level/end_screens.h"

namespace kf::merge {
namespace {

namespace gc = GameConstant;

void Click() {
  if (AudioManager::HasInstance()) AudioManager::Instance().Play(gc::AUDIO_CLICK);
}

// A reference into MainModel, so a reader sees the base as it stands after the latest purchase.
// New values are stored through MainModel's update methods, as OnUpdateSpendTroop does.
int32_t& PriceBase(MergeEnemyType kind) {
  return kind == MergeEnemyType::Archer ? MainModel::troopArcherMerge : MainModel::troopSwordManMerge;
}

// A missing object is skipped, so a layout may lack an icon or a panel.
void SetShown(Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The level record played at `levelPlaying`, with a designer note for each fault.
BoardConfig ChosenLevel(int32_t levelPlaying) {
  // The cast turns a negative index into a huge one, so the single test below catches both ends.
  const size_t index = size_t(LevelFileIndex(levelPlaying));
  if (index >= MainModel::mergeConfig.size()) {
    Log::Error(Concat("=======NOTE FOR DESIGNER=======MergeLevel: there is no merge level ", index,
                      "; the board starts empty"));
    return {};
  }
  std::vector<std::string> faults;
  // Faults are logged, but what could be read of the level is still played.
  BoardConfig level = ReadBoardConfig(MainModel::mergeConfig[index], faults);
  for (const std::string& fault : faults)
    Log::Error(Concat("=======NOTE FOR DESIGNER=======MergeLevel ", index, ": ", fault));
  return level;
}

std::optional<PlayerConfig> SavedArmy() {
  // No save and an unreadable save both give nullopt; the unreadable one is also logged.
  if (!MainModel::troopPlayerMerge) return std::nullopt;
  std::optional<PlayerConfig> army = ReadPlayerConfig(*MainModel::troopPlayerMerge);
  if (!army) Log::Error("=======NOTE FOR DESIGNER=======MergeGamePlay: the saved army cannot be read; the level's own plays");
  return army;
}

}  // namespace

void BindMergeRewards() {
  // The handler captures nothing and works from the advert's data alone, so it does not depend on
  // the scene object that asked for the video.
  AdsManager::Instance().BindReward(std::string(gc::ADS_TROOP_HERO_MODE_MERGE), [](const AdData& data) {
    const std::optional<int32_t> type = AdDataField(data, "type");
    const std::optional<int32_t> bought = AdDataField(data, "bought");
    const std::optional<int32_t> gold = AdDataField(data, "gold");
    // All three fields are needed; with one missing, neither troop nor price can be trusted to
    // match the request, so nothing is given.
    if (!type || !bought || !gold) {
      Log::Error("=======NOTE FOR DESIGNER: the merge troop advert came without its troop; nothing is given");
      return;
    }
    // The numbers are those TroopHeroOnclick sent: type 1 is the archer, and any other value
    // becomes a sword man.
    MergeController::TroopHero(*type == 1 ? MergeEnemyType::Archer : MergeEnemyType::SwordMan, BoughtType(*bought), *gold);
  });
}

void MergeGamePlay::Awake() {
  isFinish = false;
  m_blockInput = false;
  // The stored level counts from 0 and the label from 1: a stored 4 shows as "Level 5".
  m_levelPlaying = int32::Add(MainModel::levelMergePlaying, 1);
  // Subscribed before Start calls Init and UpdateGold on the controller, so that events raised
  // there are already heard.
  connections_ += MergeController::onUpdateTroopEvent.Subscribe([this] {
    OnTroopArcher();
    OnTroopSwordMan();
  });
  connections_ += MergeController::onUpdateSpendTroopEvent.Subscribe(
      [this](MergeEnemyType kind, BoughtType bought, int32_t price) { OnUpdateSpendTroop(kind, bought, price); });
  connections_ += MergeController::onFightEvent.Subscribe([this] { OnFightAction(); });
  connections_ += MergeController::onFinishEvent.Subscribe([this](TeamEnemyType team) { OnFinish(team); });
  connections_ += MergeController::onUpdateGold.Subscribe([this] { OnUpdateTotalGold(); });
  // Each handler plays the click itself, after checking the button may act.
  auto bind = [this](const Ref<Button>& button, std::function<void()> action) {
    // A button absent from the layout is left unbound. The connections are kept so that OnDestroy
    // can drop them.
    if (Button* b = button.Get()) connections_ += b->onClick.Subscribe(std::move(action));
  };
  bind(parts_.troopSwordMan.button, [this] { TroopHeroOnclick(MergeEnemyType::SwordMan); });
  bind(parts_.troopArcher.button, [this] { TroopHeroOnclick(MergeEnemyType::Archer); });
  bind(parts_.buttonFight, [this] { FightOnclick(); });
  bind(parts_.buttonHome, [this] { HomeOnclick(); });
  BindMergeRewards();
}

void MergeGamePlay::Start() {
  if (AudioManager::HasInstance()) {
    // Stopping comes first, or it would silence the music started on the next line.
    AudioManager::Instance().StopAll();
    AudioManager::Instance().Play(gc::AUDIO_LINK_MUSIC);
  }
  Log::Info(Concat("[DEBUG] Level = ", MainModel::levelMergePlaying));
  // The board is filled before the controller starts, because RefreshButton asks it for an empty
  // player cell when choosing how a troop can be bought.
  LoadBoard();
  MergeController::Init();
  if (Text* level = parts_.textLevel.Get()) level->SetText(Concat("Level ", m_levelPlaying));
  MergeController::UpdateGold();
}

void MergeGamePlay::LoadBoard() {
  BoardUI* board = parts_.boardUI.Get();
  if (!board) return;
  // A scene opened without the boot (a screenshot, a direct start) reads the merge files itself.
  if (MainModel::mergeConfig.empty() && LevelConfig::HasInstance()) MainModel::LoadMergeConfig(LevelConfig::Instance().merges);
  std::vector<std::string> notes;
  // The level record and the saved army are merged into one cell list, sized by the board's own
  // rows and columns.
  const std::vector<BlockConfig> cells =
      BoardCells(ChosenLevel(MainModel::levelMergePlaying), SavedArmy(), board->Rows() * board->Columns(), notes);
  for (const std::string& note : notes) Log::Error(Concat("=======NOTE FOR DESIGNER=======MergeGamePlay: ", note));
  board->LoadBoards(cells);
}

void MergeGamePlay::OnDestroy() {
  // The controller's events are static and outlast this object; a handler left behind would call
  // into a destroyed one.
  connections_.Clear();
  MainModel::SaveGame();
}

// ---- Buying -------------------------------------------------------------------------------------

void MergeGamePlay::OnTroopSwordMan() { RefreshButton(MergeEnemyType::SwordMan); }
void MergeGamePlay::OnTroopArcher() { RefreshButton(MergeEnemyType::Archer); }

void MergeGamePlay::RefreshButton(MergeEnemyType kind) {
  const MergeResources* resources = MergeResources::Instance();
  const BoardUI* board = parts_.boardUI.Get();
  const TroopButton& parts = kind == MergeEnemyType::Archer ? parts_.troopArcher : parts_.troopSwordMan;
  Button* button = parts.button.Get();
  if (!resources || !board || !button) return;
  // With a price of 100 and 150 gold the button shows the gold icon and "100"; with 60 gold, the
  // advert icon and "Free". A price of 0 shows "Free" with neither icon.
  const int32_t price = TroopPrice(resources->TroopUnit(), PriceBase(kind));
  const bool shortOfGold = price != 0 && MainModel::totalGold < price;
  const BoughtType bought = BoughtTypeFor(price, MainModel::totalGold, board->HasEmptyPlayerCell());
  (kind == MergeEnemyType::Archer ? m_buyArcherType : m_buySwordManType) = bought;
  Object& object = button->GetObject();
  SetShown(object.Find("icon-gold"), price != 0 && !shortOfGold);
  SetShown(object.Find("ads-reward"), price != 0 && shortOfGold);
  if (Text* text = parts.price.Get()) text->SetText(price == 0 || shortOfGold ? std::string("Free") : std::to_string(price));
  // A troop that cannot be bought in any way has its button hidden, not greyed.
  object.SetActive(bought != BoughtType::Unknown);
  // The pictures are indexed by the value of BoughtType, so the order of that enum and of the
  // sprites must change together.
  if (Image* background = button->TargetImage()) background->SetPicture(parts_.sprites[size_t(bought)]);
}

void MergeGamePlay::TroopHeroOnclick(MergeEnemyType kind) {
  // Tested before the click sound, so a press during the fight stays silent.
  if (m_blockInput) return;
  Click();
  const MergeResources* resources = MergeResources::Instance();
  if (!resources) return;
  const BoughtType bought = BuyType(kind);
  if (bought == BoughtType::Unknown) return;
  // Worked out again at the press from the current base, rather than read back from the label.
  const int32_t price = TroopPrice(resources->TroopUnit(), PriceBase(kind));
  Log::Info(Concat("[DEBUG] - Type = ", int32_t(kind), " - Gold troop = ", price));
  // Enough gold buys at once, and a price of 0 passes with an empty purse. In the editor the
  // advert is skipped even when gold is short.
  if (MainModel::totalGold >= price || GetWorld().Platform().isEditor) {
    MergeController::TroopHero(kind, bought, price);
    return;
  }
  // The purchase waits for the reward. The keys must match those BindMergeRewards reads, or the
  // video would give nothing.
  AdsManager::Instance().ShowVideoReward(
      gc::ADS_TROOP_HERO_MODE_MERGE,
      std::map<std::string, int32_t>{{"type", int32_t(kind)}, {"bought", int32_t(bought)}, {"gold", price}});
}

void MergeGamePlay::OnUpdateSpendTroop(MergeEnemyType kind, BoughtType bought, int32_t price) {
  const MergeResources* resources = MergeResources::Instance();
  if (!resources) return;
  int32_t& base = PriceBase(kind);
  // Kind, way of buying and price paid decide the next base. It is computed before either update
  // below writes to MainModel.
  const int32_t next = NextPriceBase(resources->TroopUnit(), base, bought, price);
  if (kind == MergeEnemyType::Archer) {
    MainModel::UpdateTroopArcher(next);
  } else {
    MainModel::UpdateTroopSwordMan(next);
  }
}

void MergeGamePlay::OnUpdateTotalGold() {
  if (Text* text = parts_.textTotalGold.Get()) text->SetText(std::to_string(MainModel::totalGold));
}

// ---- The fight ----------------------------------------------------------------------------------

void MergeGamePlay::FightOnclick() {
  if (m_blockInput) return;
  // Set before the fight starts, so a second press cannot start it again and no troop can be
  // bought once it runs.
  m_blockInput = true;
  Click();
  Log::Info("[DEBUG] - Fight!!!");
  MergeController::FightAction();
  SetShown(parts_.bottomUI.Get(), false);
}

void MergeGamePlay::SaveArmy() const {
  // Without a board the army saved earlier is left as it was.
  if (const BoardUI* board = parts_.boardUI.Get()) MainModel::UpdateTroopPlayerMerge(ToJson(board->SaveBoardPlayer()));
}

void MergeGamePlay::OnFightAction() {
  // Saved before any target is handed out: SetTarget takes troops out of their cells, and the army
  // to keep is the line-up from before the fight.
  SaveArmy();
  const BoardUI* board = parts_.boardUI.Get();
  if (!board) return;
  const std::vector<MergeEnemy*> troops = board->Troops();
  // The whole board is made ready first, so no troop can still be picked up when the first one
  // sets off.
  for (MergeEnemy* troop : troops) troop->PrepareForFight();
  // Held as Refs because a troop may go while others are being given targets; one that has gone is
  // skipped.
  std::vector<Ref<MergeEnemy>> order(troops.begin(), troops.end());
  for (const Ref<MergeEnemy>& troop : order)
    if (MergeEnemy* t = troop.Get()) MergeController::FindTarget(*t);
}

void MergeGamePlay::OnFinish(TeamEnemyType team) {
  // Each surviving troop can report the win, so later reports must not start a second end screen.
  if (isFinish) return;
  isFinish = true;
  const bool won = team == TeamEnemyType::Blue;
  // Blue is the player's side; the two outcomes have separate screens and delays.
  StartSequence(IShowEndScreen(won ? parts_.canvasWinUI : parts_.canvasLoseUI, won ? kWinScreenDelay : kLoseScreenDelay));
}

// The Ref is taken by value, so the sequence keeps its own copy across the wait, and a screen gone
// by then is simply not shown.
Sequence MergeGamePlay::IShowEndScreen(Ref<Object> screen, float seconds) {
  co_await Wait(seconds);
  SetShown(screen.Get(), true);
}

void MergeGamePlay::HomeOnclick() {
  // A second press during the fade would save, show the advert and load the home scene again.
  if (leaving_) return;
  leaving_ = true;
  Click();
  // The army is stored before the advert and the fade, so the line-up does not depend on either of
  // them finishing.
  SaveArmy();
  AdsManager::Instance().ShowInterstitial(gc::ADS_BACK_HOME_LEVEL_MODE_MERGE, MainModel::levelMergePlaying);
  LeaveThroughFade(parts_.fading, kHomeFadeSeconds, [] { LoadSceneByName(gc::SCENE_HOME); });
}

void MergeGamePlay::RemapReferences(const CloneMap& map) {
  // After cloning, the references must lead to the copy's own board, buttons and texts; a part
  // added to MergeGamePlayParts as a Ref needs its line here too.
  MergeGamePlayParts& p = parts_;
  p.boardUI = map.Map(p.boardUI);
  for (Ref<Object>* object : {&p.canvasWinUI, &p.canvasLoseUI, &p.bottomUI}) *object = map.Map(*object);
  for (TroopButton* button : {&p.troopSwordMan, &p.troopArcher}) {
    button->button = map.Map(button->button);
    button->price = map.Map(button->price);
  }
  p.buttonFight = map.Map(p.buttonFight);
  p.buttonHome = map.Map(p.buttonHome);
  p.textLevel = map.Map(p.textLevel);
  p.textTotalGold = map.Map(p.textTotalGold);
  p.fading = map.Map(p.fading);
}

}  // namespace kf::merge
