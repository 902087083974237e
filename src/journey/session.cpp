/*
 * Captures and restores the save, swaps the calendar's source for the frame count and installs
 * tuning values. CheckTuning and ApplyTuning parse the same KEY=VALUE text: the first only gathers
 * faults, the second installs what parses. The check has to come first, since ApplyTuning drops a
 * bad line without a word.
 */
#include "journey/session.h"

#include "core/main_model.h"
#include "core/tuning_overrides.h"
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
  // Multiplying before dividing keeps part seconds: 90 frames add one and a half seconds of ticks,
  // not one. The function holds a reference to the world, which must outlive this object.
  UtcClock::Replace([&world, startTicks] {
    return startTicks + int64_t(world.Time().frameCount) * UtcClock::kTicksPerSecond / 60;
  });
}

GameClockCalendar::~GameClockCalendar() { UtcClock::Replace({}); }

// Journeys set tuning values as the command line's overrides do, so they win over the class
// defaults and over remote tuning alike.
std::vector<JourneyError> CheckTuning(const JourneySetup& setup) {
  std::vector<JourneyError> errors;
  for (const JourneySetting& tuning : setup.tuning) {
    std::string error;
    if (TuningOverrides::Parse(tuning.key + "=" + tuning.value, error)) continue;
    // The reason is worded for the command line; a journey names its line instead.
    constexpr std::string_view kOptionPrefix = "--tuning: ";
    if (error.starts_with(kOptionPrefix)) error.erase(0, kOptionPrefix.size());
    errors.push_back({tuning.line, error});
  }
  return errors;
}

void ApplyTuning(const JourneySetup& setup) {
  // Starts from the overrides already installed, because Install is given the whole list; the
  // journey's own follow them.
  std::vector<TuningOverride> overrides = TuningOverrides::Installed();
  for (const JourneySetting& tuning : setup.tuning) {
    std::string error;
    if (std::optional<TuningOverride> parsed = TuningOverrides::Parse(tuning.key + "=" + tuning.value, error)) {
      overrides.push_back(std::move(*parsed));
    }
  }
  TuningOverrides::Install(overrides);
  TuningOverrides::ApplyTo(MainModel::tuning);
}

}  // namespace kf
