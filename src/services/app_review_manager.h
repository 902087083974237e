#pragma once
// The in-app store review, asked for at most once in the player's life. When it wakes it reads
// "rate-us" (1 once rated); a rated player is never asked again and nothing more happens. Else
// it listens for the rating popup's rateUsEvent and, when it starts, asks the review service to
// prepare a review flow (an error is logged as "APP_REVIEW-" and its name). On rateUsEvent with a
// prepared request it launches the flow, marks the player rated, and writes and flushes "rate-us"
// at once; an event before the request is prepared does nothing, so a later one can still ask.
// With no review service installed nothing is asked for. A run-long scene object.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/singleton.h"
#include "engine/event/event.h"

namespace kf {

/// A review flow the store has prepared, to be launched once.
struct PreparedReview {
  int id = 0;
};

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NetworkError, InternalError, Other };
std::string_view ReviewErrorCodeName(ReviewErrorCode code);

class ReviewService {
 public:
  virtual ~ReviewService() = default;
  /// `done` gets the prepared flow, or none with the reason.
  virtual void RequestReviewFlow(std::function<void(std::optional<PreparedReview>, ReviewErrorCode)> done) = 0;
  virtual void LaunchReviewFlow(const PreparedReview& review, std::function<void()> done) = 0;
};

class AppReviewManager final : public Singleton<AppReviewManager> {
 public:
  /// The player has been asked; saved as "rate-us" = 1.
  static inline bool rated = false;

  explicit AppReviewManager(std::shared_ptr<ReviewService> service = {});
  bool HasPreparedRequest() const { return m_playReviewInfo.has_value(); }

 protected:
  void AwakeInstance() override;
  void Start() override;

 private:
  void OnRateUs();

  std::shared_ptr<ReviewService> m_reviewManager;
  std::optional<PreparedReview> m_playReviewInfo;
  Connection rateUs_;
  bool requested_ = false;
};

}  // namespace kf
