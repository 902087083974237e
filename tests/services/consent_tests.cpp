// The first-run advert consent: the answer saved as "Adbridge_Consent" (1 agreed, 2 refused),
// the mediation service started only with the answer and told it, and a refusal keeping the
// impressions out of the attribution reports while the local analytics still record them.

#include <gtest/gtest.h>

#include <string>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/popup_gdpr.h"
#include "engine/core/object.h"
#include "engine/prefs/preference_store.h"
#include "services/mediation_manager.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

// Follows one consent answer from the popup to the saved preference, the mediation provider and
// the revenue reports. The popup is put up before the services are installed, so they find the
// question open and must hold back until a button is pressed. After the answer, one scripted
// impression shows which of the two report sinks receives it.
class ConsentTest : public ServicesTest {
 protected:
  PopupGDPR& ShowPopup() {
    Object& holder = game.world().PersistentRoot().CreateChild("popup-gdpr");
    PopupGDPR& popup = holder.AddComponent<PopupGDPR>();
    game.Step();
    popup.Show();
    return popup;
  }
  // Zero is the fallback for a missing entry, so it differs from both saved answers, 1 and 2.
  int SavedConsent() const { return MainModel::Store().GetInt(std::string(GameConstant::PLAYER_PREF_ADS_CONSENT), 0); }
  void AnswerAndCheck(bool agree, int saved, size_t attributionReports) {
    PopupGDPR& popup = ShowPopup();
    Install();
    // Two seconds of frames with the question open give a start that ignores it time to show up in
    // the counters.
    game.StepSeconds(2.0f);
    EXPECT_EQ(provider->initCalls, 0) << "the mediation waits for the answer";
    EXPECT_FALSE(Network().IsInitialized()) << "so does the ad network with its app-open advert";
    EXPECT_TRUE(popup.showGDPR);
    if (agree) {
      popup.AgreeOnClick();
    } else {
      popup.NoAgreeOnClick();
    }
    game.StepSeconds(0.5f);
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_FALSE(popup.showGDPR);
    EXPECT_FALSE(popup.GetObject().ActiveSelf());
    EXPECT_EQ(SavedConsent(), saved);
    EXPECT_EQ(provider->initCalls, 1);
    EXPECT_EQ(provider->consent, std::optional<bool>(agree));
    // Counted just before the impression, so events recorded during start-up do not matter and
    // exactly one more is expected.
    const size_t events = analytics->events.size();
    Impression();
    EXPECT_EQ(attribution->revenue.size(), attributionReports);
    EXPECT_EQ(analytics->events.size(), events + 1) << "the local analytics record impressions either way";
  }
  void Impression() {
    ImpressionData impression;
    impression.adNetwork = "house";
    impression.adUnit = "interstitial";
    impression.placement = "ads-complete-level";
    provider->Impression(impression);
  }
};

TEST_F(ConsentTest, AgreeingSavesOneAndStartsTheAdvertsWithConsent) { AnswerAndCheck(true, PopupGDPR::kAgreed, 1); }

TEST_F(ConsentTest, RefusingSavesTwoAndKeepsImpressionsOutOfAttribution) { AnswerAndCheck(false, PopupGDPR::kRefused, 0); }

TEST_F(ConsentTest, WithoutTheConsentStepTheAdvertsStartAtOnceAsAgreed) {
  // No popup was created here, and the checks follow without a single frame stepped: the provider
  // must be started, with consent true, inside the installation itself.
  Install();
  EXPECT_EQ(provider->initCalls, 1);
  EXPECT_EQ(provider->consent, std::optional<bool>(true));
}

}  // namespace
}  // namespace kf::test
