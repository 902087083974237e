/*
 * Runs the store review in two steps: Start obtains a prepared review, and OnRateUs spends it when
 * the rating event arrives. Both steps depend on the static `rated`, which AwakeInstance loads
 * from the preferences, so waking has to come before starting.
 */
#include "services/app_review_manager.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

namespace kf {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InternalError: return "InternalError";
    case ReviewErrorCode::Other: return "Other";
  }
  return "Other";
}

AppReviewManager::AppReviewManager(std::shared_ptr<ReviewService> service) : m_reviewManager(std::move(service)) {}

void AppReviewManager::AwakeInstance() {
  rated = MainModel::Store().GetInt(std::string(GameConstant::PLAYER_PREF_RATE_US), 0) == 1;
  if (rated) return;
  rateUs_ = GameController::rateUsEvent.Subscribe([this] { OnRateUs(); });
}

void AppReviewManager::Start() {
  if (rated || !m_reviewManager || requested_) return;
  // Stays set after an error too, so a failed request is not repeated by this object.
  requested_ = true;
  Ref<AppReviewManager> self(this);
  m_reviewManager->RequestReviewFlow([self](std::optional<PreparedReview> review, ReviewErrorCode error) {
    if (!self) return;
    if (!review) {
      Log::Error(Concat("APP_REVIEW-", ReviewErrorCodeName(error)));
      return;
    }
    self->m_playReviewInfo = review;
  });
}

void AppReviewManager::OnRateUs() {
  if (rated || !m_reviewManager || !m_playReviewInfo) return;
  Ref<AppReviewManager> self(this);
  m_reviewManager->LaunchReviewFlow(*m_playReviewInfo, [self] {
    if (self) self->m_playReviewInfo.reset();
  });
  // Set without waiting for the flow to finish: the launch counts as the one ask, whatever the
  // player does in it.
  rated = true;
  PreferenceStore& store = MainModel::Store();
  store.SetInt(std::string(GameConstant::PLAYER_PREF_RATE_US), 1);
  store.Save();
  rateUs_.Disconnect();
}

}  // namespace kf
