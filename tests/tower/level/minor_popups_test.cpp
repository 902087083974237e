// The level scene's weapon choice and the win screen's rating request, opened in the real level
// scene and answered with the finger.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/popup_type.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "tower/level/popup_choose_weapon.h"
#include "tower/level/popup_rate_us.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

class MinorPopupsTest : public LevelSceneTest {
 protected:
  void OpenLevel(int playing) {
    // One entry more than the index, so the played level is the last in the catalogue: playing 3
    // needs entries 0 to 3.
    SetCatalogue(std::vector<CastleModeConfig>(size_t(playing) + 1, EasyLevel()), playing, playing);
    Open();
    player->StepSeconds(5.0f);
  }
};

TEST_F(MinorPopupsTest, TheWeaponChoiceOffersTwoDifferentSwordsAboveItsLevel) {
  // The swords are drawn at random, so several seeds are tried. The seed and the tuning are set
  // before the level opens, because the draw happens during opening.
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    Restart();
    MainModel::tuning.levelShowChooseYourWeapon = 2;
    Rng().Seed(seed);
    OpenLevel(3);
    ASSERT_TRUE(Shown("popup-choose-weapon"));
    const auto* popup = Find("popup-choose-weapon")->GetComponent<PopupChooseWeapon>();
    const auto swords = popup->Swords();
    EXPECT_NE(swords[0], swords[1]);
    for (const int sword : swords) {
      EXPECT_GE(sword, 2);
      EXPECT_LE(sword, 15);
    }
    std::set<std::string> names;
    for (const auto& child : Find("popup-choose-weapon")->Find("content")->Children()) names.insert(child->Name());
    int offers = 0;
    for (const std::string& name : names) {
      // An offer's object is named point, underscore, sword: "3_12" splits at index 1 into point 3
      // and sword 12. Children without an underscore are other parts of the popup and are skipped.
      const size_t cut = name.find('_');
      if (cut == std::string::npos) continue;
      ++offers;
      const int point = std::stoi(name.substr(0, cut));
      EXPECT_GE(point, 1);
      EXPECT_LE(point, PopupChooseWeapon::MAX_POINT);
      EXPECT_TRUE(std::stoi(name.substr(cut + 1)) == swords[0] || std::stoi(name.substr(cut + 1)) == swords[1]) << name;
    }
    EXPECT_EQ(offers, 2);
  }
  // The popup of the last seed is still open here, so it serves for the refusal.
  TapOn("btn-no-thanks");
  player->StepSeconds(1.0f);
  EXPECT_FALSE(Shown("popup-choose-weapon"));

  Restart();
  // The threshold is not lowered to 2 this time, so level 3 gets no choice.
  OpenLevel(3);
  EXPECT_FALSE(Shown("popup-choose-weapon")) << "not at or below levelShowChooseYourWeapon";
}

TEST_F(MinorPopupsTest, TheRatingRequestAsksForAReviewOnlyForFourOrFiveStars) {
  struct Case {
    std::vector<int> stars;  ///< pressed 0.3 s apart
    int lit;
    int reviews;
  };
  // The last star decides. Pressing 5 and then 2 leaves two stars lit and asks for no review,
  // while 1 and then 4 does ask.
  for (const Case& c : {Case{{3}, 3, 0}, Case{{5}, 5, 1}, Case{{4}, 4, 1}, Case{{5, 2}, 2, 0}, Case{{1, 4}, 4, 1}}) {
    Restart();
    OpenLevel(3);
    int reviews = 0;
    Connection counted = GameController::rateUsEvent.Subscribe([&reviews] { ++reviews; });
    GameController::OpenPopup(PopupType::RateUs);
    player->StepSeconds(0.5f);
    ASSERT_TRUE(Shown("popup-rate-us"));
    for (const int star : c.stars) {
      TapOn("star-" + std::to_string(star));
      // Each press restarts the wait before closing. With two stars the check below comes 0.6
      // seconds after the first press but 0.3 after the second, so the popup must still be open.
      player->StepSeconds(0.3f);
    }
    const auto* popup = Find("popup-rate-us")->GetComponent<PopupRateUs>();
    EXPECT_EQ(popup->Lit(), c.lit);
    EXPECT_TRUE(Shown("popup-rate-us")) << "closes 0.5 s after the last star";
    player->StepSeconds(0.6f);
    EXPECT_FALSE(Shown("popup-rate-us"));
    // Counted after the popup has closed, so a request sent on closing is included.
    EXPECT_EQ(reviews, c.reviews) << "last star " << c.stars.back();
  }
}

}  // namespace
}  // namespace kf::test
