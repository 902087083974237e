#pragma once
// Starts the analytics app once per run: when it starts it asks the analytics service to check
// its dependencies, and when they are available starts analytics and crash reporting and sets
// MainModel::isInitAnalyticsApp, which remote tuning waits for. Any other answer is logged with
// its name and the flag stays false for the run. A run-long scene object.

#include "engine/core/singleton.h"

namespace kf {

class CrashReportManager final : public Singleton<CrashReportManager> {
 protected:
  void Start() override;

 private:
  bool asked_ = false;
};

}  // namespace kf
