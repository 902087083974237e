// The piggy bank: what each won level drops in, when it shows, and breaking it open.

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/level/meters/meter_fixture.h"
#include "tower/level/meters/meter_prefabs.h"
#include "tower/level/meters/piggy_bank_progress.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

// The fixture builds one bank meter and its popup under the test's root and registers the popup,
// so a tap on the pig can open it by type. Level, saved gold and chest gold are statics that a
// test must set before Build, because the deposit is already in MainModel when Build returns.
class PiggyBankTest : public MeterTest {
 protected:
  PiggyBankMeter& Build(bool inHome) {
    Object& totals = game.root().CreateChild("total-gold");
    totals.Transform().anchoredPosition = {300.0f, 850.0f};
    totalText = &totals.AddComponent<Text>();
    // The bank gets the total-gold label as its payout target, which lets a test read the balance
    // being counted up after a break.
    bank.emplace(BuildPiggyBank(game.root(), {-300.0f, 600.0f}, game.root(), inHome, {totalText, &totals}));
    popups->Register(PopupType::PiggyBank, bank->popup);
    game.Step();
    return *bank;
  }
  Object& Popup(std::string_view path) { return *bank->popup.Find(path); }
  Object& Bank(std::string_view path) { return *bank->bank.GetObject().Find(path); }
  std::string Held() { return Bank("frame/text").GetComponent<Text>()->GetText(); }

  // Empty until Build runs, so Popup, Bank and Held may be called only after it.
  std::optional<PiggyBankMeter> bank;
  Text* totalText = nullptr;
};

TEST_F(PiggyBankTest, EachWonLevelDropsItsGoldInUpToTheTop) {
  struct Case {
    int32_t playing;
    int32_t chestGold;
    int32_t saved;
    int32_t held;  ///< -1: the bank is not shown and keeps what it had
  };
  // Level 2 comes before the bank appears, so its 500 stays untouched. A win without chest gold
  // still adds 100: 0 becomes 100 and 500 becomes 600. With 1900 saved and 250 from the chest the
  // sum would pass the top, so it stops at 2000, and a full bank stays at 2000.
  const Case cases[] = {
      {2, 300, 500, -1},
      {3, 0, 0, 100},
      {4, 0, 500, 600},
      {7, 250, 1900, 2000},
      {9, 100, 2000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playing);
    MainModel::levelPlaying = c.playing;
    MainModel::piggyBankGold = c.saved;
    GameController::s_goldEarned = c.chestGold;
    PiggyBankMeter& shown = Build(false);
    EXPECT_EQ(shown.bank.GetObject().ActiveSelf(), c.held >= 0);
    // The saved amount is checked before any waiting: it changes at once, while the counter and
    // the fill get 4 seconds to catch up.
    EXPECT_EQ(MainModel::piggyBankGold, c.held >= 0 ? c.held : c.saved);
    game.StepSeconds(4.0f);
    if (c.held >= 0) {
      EXPECT_EQ(shown.bank.GoldAccumulated(), c.held);
      EXPECT_EQ(Held(), c.held == GC::FULL_PIGGY_BANK ? "Full" : std::to_string(c.held));
      EXPECT_TRUE(Bank("frame").ActiveSelf());
      EXPECT_EQ(Bank("noti").ActiveSelf(), c.held == GC::FULL_PIGGY_BANK);
      // The bar is the share of 2000, so 600 held gives 0.3.
      EXPECT_FLOAT_EQ(Bank("progress").GetComponent<Image>()->GetFillAmount(), float(c.held) / 2000.0f);
    }
    // The next row builds its own bank and popup under the same root, so this row's pair has to go
    // first.
    shown.bank.GetObject().Destroy();
    shown.popup.Destroy();
    game.Step();
  }
}

TEST_F(PiggyBankTest, TheFirstPiggyLevelPresentsTheBankBigBeforeFillingIt) {
  MainModel::levelPlaying = int32_t(MainModel::tuning.levelShowPiggyBank);
  PiggyBankMeter& shown = Build(false);
  Object& object = shown.bank.GetObject();
  // Its first frame of the way back has already run.
  EXPECT_NEAR(object.Transform().anchoredPosition.y, PiggyBankProgress::kPresentedAt.y, 30.0f);
  // The resting scale is 0.6, so anything above 1.5 shows that the bank is still in its big
  // presentation.
  EXPECT_GT(object.Transform().localScale.x, 1.5f);
  game.StepSeconds(1.1f);
  // After 1.1 seconds it must sit exactly at the position that Build passed in.
  EXPECT_EQ(object.Transform().anchoredPosition, (Vec2{-300.0f, 600.0f}));
  EXPECT_EQ(object.Transform().localScale, (Vec2{0.6f, 0.6f}));
}

TEST_F(PiggyBankTest, ABankThatIsNotFullCannotBeOpened) {
  MainModel::levelPlaying = 5;
  MainModel::piggyBankGold = 600;
  // Built for home, the bank takes no deposit: the 600 is still 600 at the end of the test.
  Build(true);
  TapOn(Bank("pig"));
  game.StepSeconds(0.3f);
  ASSERT_TRUE(popups->IsOpen(PopupType::PiggyBank));
  EXPECT_EQ(Popup("content/slider/text").GetComponent<Text>()->GetText(), "600/2000");
  EXPECT_FALSE(Popup("content/button-open").GetComponent<Button>()->Interactable());
  EXPECT_FALSE(Popup("content/button-open/icon").ActiveSelf());
  EXPECT_TRUE(Popup("content/button-close").ActiveSelf());

  GameController::OpenPiggyBank();  // nothing but the full bank's video may break it
  game.StepSeconds(2.0f);
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::piggyBankGold, 600);
}

TEST_F(PiggyBankTest, BreakingAFullBankPaysExactly2000AndEmptiesIt) {
  MainModel::levelPlaying = 5;
  MainModel::piggyBankGold = 2000;
  MainModel::GainMoney(150, 0);
  Build(true);
  EXPECT_EQ(Held(), "Full");
  EXPECT_TRUE(Bank("noti").ActiveSelf());

  TapOn(Bank("pig"));
  game.StepSeconds(0.3f);
  EXPECT_TRUE(Popup("content/button-open").GetComponent<Button>()->Interactable());
  // With a full bank the close button is held back at first and appears within the next 2 seconds.
  // A bank that is not full shows it right away.
  EXPECT_FALSE(Popup("content/button-close").ActiveSelf());
  game.StepSeconds(2.0f);
  EXPECT_TRUE(Popup("content/button-close").ActiveSelf());

  TapOn(Popup("content/button-open"));
  ASSERT_EQ(provider->rewardedShown, (std::vector<std::string>{std::string(GC::ADS_OPEN_PIGGY_BANK)}));
  EXPECT_EQ(analytics->Count("WATCH_AD_OPEN_PIGGY_BANK"), 1);
  provider->FinishVideo(true);
  game.StepSeconds(4.0f);  // the pig breaks, the coins scatter, fly and count the balance up

  EXPECT_FALSE(popups->IsOpen(PopupType::PiggyBank));
  // The 150 owned before plus the 2000 from the bank.
  EXPECT_EQ(MainModel::totalGold, 2150);
  EXPECT_EQ(MainModel::piggyBankGold, 0);
  EXPECT_EQ(Held(), "0");
  EXPECT_FALSE(Bank("noti").ActiveSelf());
  EXPECT_EQ(analytics->properties["total_earn"], "2150");
  EXPECT_EQ(totalText->GetText(), "2,150") << "the coins count the balance up";
  // One coin sound is expected for each payout coin.
  EXPECT_EQ(game.platform().audio.PlayCount(GC::AUDIO_COLLECT_COIN), PiggyBankProgress::kPayoutCoins);

  GameController::OpenPiggyBank();
  game.StepSeconds(2.0f);
  EXPECT_EQ(MainModel::totalGold, 2150) << "an empty bank pays nothing";
}

}  // namespace
}  // namespace kf::test
