/*
 * Makes one dependency check and starts analytics only on a good answer, raising the flag after
 * StartDefaultApp; the callback captures nothing, so it can outlive this object.
 */
#include "services/crash_report_manager.h"

#include "core/main_model.h"
#include "engine/log/log.h"
#include "services/telemetry.h"

namespace kf {

void CrashReportManager::Start() {
  if (asked_) return;
  asked_ = true;
  Telemetry::Analytics().CheckAndFixDependencies([](DependencyStatus status) {
    if (status != DependencyStatus::Available) {
      Log::Error(Concat("Could not resolve all analytics dependencies: ", DependencyStatusName(status)));
      return;
    }
    Telemetry::Analytics().StartDefaultApp();
    MainModel::isInitAnalyticsApp = true;
  });
}

}  // namespace kf
