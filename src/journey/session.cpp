#include "journey/session.h"

#include "core/main_model.h"
#include "core/tuning_override.h"
#include "core/utc_clock.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace kf {

std::vector<SavedValue> SnapshotSave(const PreferenceStore& store) {
  std::vector<SavedValue> save;
  for (const auto& [key, number] : store.Ints()) save.push_back({key, number, {}});
  for (const auto& [key, text] : store.Strings()) save.push_back({key, std::nullopt, text});
  return save;
}

void RestoreSave(PreferenceStore& store, const std::vector<SavedValue>& save) {
  store.DeleteAll();
  for (const SavedValue& value : save) {
    if (value.number) store.SetInt(value.key, *value.number);
    else store.SetString(value.key, value.text);
  }
  store.Save();
}

GameClockCalendar::GameClockCalendar(World& world, int64_t startTicks) {
  UtcClock::Replace([&world, startTicks] {
    return startTicks + int64_t(world.Time().frameCount) * UtcClock::kTicksPerSecond / 60;
  });
}

GameClockCalendar::~GameClockCalendar() { UtcClock::Replace({}); }

// The one place journeys set tuning values: when a command-line override lands, it goes there.
std::vector<JourneyError> CheckTuning(const JourneySetup& setup) {
  std::vector<JourneyError> errors;
  TuningValues scratch;
  for (const JourneySetting& tuning : setup.tuning) {
    std::string error;
    if (!ApplyTuningOverride(scratch, tuning.key, tuning.value, error)) errors.push_back({tuning.line, error});
  }
  return errors;
}

void ApplyTuning(const JourneySetup& setup) {
  for (const JourneySetting& tuning : setup.tuning) {
    std::string error;
    ApplyTuningOverride(MainModel::tuning, tuning.key, tuning.value, error);
  }
}

}  // namespace kf
