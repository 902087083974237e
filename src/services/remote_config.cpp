/*
 * Carries published values from the service into the game's tuning and level list. Waking
 * registers the defaults, starting launches the sequence, and the fetch and activation callbacks
 * lead one after the other to the parse. Those callbacks are delivered by the service's poll, so
 * the chain advances only while this component is updated.
 */
#include "services/remote_config.h"

#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/main_model.h"
#include "core/tuning_overrides.h"
#include "engine/log/log.h"

namespace kf {
namespace {

/// The service's current value of `key`, read as the key's type.
std::optional<TuningValue> ReadValue(const RemoteConfigService& service, const TuningKey& key) {
  // A type without a case of its own is read as text. An empty result means the field is left as
  // it is.
  switch (ReadType(key.type)) {
    case TuningType::Integer:
      if (auto value = service.GetInteger(key.key)) return TuningValue{*value};
      break;
    case TuningType::Number:
      if (auto value = service.GetNumber(key.key)) return TuningValue{*value};
      break;
    case TuningType::Bool:
      if (auto value = service.GetBool(key.key)) return TuningValue{*value};
      break;
    default:
      if (auto value = service.GetText(key.key)) return TuningValue{std::move(*value)};
      break;
  }
  return std::nullopt;
}

}  // namespace

RemoteConfig::RemoteConfig(std::shared_ptr<RemoteConfigService> service) : service_(std::move(service)) {}

void RemoteConfig::AwakeInstance() {
  if (service_) service_->SetDefaults(RegisteredTuningDefaults());
}

void RemoteConfig::Start() {
  if (started_ || !service_) return;
  started_ = true;
  StartSequence(IFetchRemoteConfig());
}

void RemoteConfig::Update() {
  if (service_) service_->Poll();
}

Sequence RemoteConfig::IFetchRemoteConfig() {
  co_await WaitUntil([] { return MainModel::isInitAnalyticsApp; });
  Ref<RemoteConfig> self(this);
  // The fetch status is ignored on purpose of the flow: after a failure, activation keeps the
  // values it had and the parse still runs on them and the defaults. Each callback tests the
  // reference first, since the component may be gone by then.
  service_->Fetch(kCacheExpiry, [self](FetchStatus) {
    if (!self) return;
    self->service_->Activate([self](bool) {
      if (self) self->Parse();
    });
  });
}

void RemoteConfig::Parse() {
  if (!service_) return;
  ParseTuningFields();
  ParseLevelSlots();
  // Overrides come after the published fields so that they win, and the level list is loaded only
  // once its slots have been pointed at their files.
  TuningOverrides::ApplyTo(MainModel::tuning);
  if (Singleton<LevelConfig>::HasInstance(&GetWorld()))
    MainModel::LoadLevelConfig(LevelConfig::Instance(&GetWorld()).levels);
  parsed_ = true;
  MainModel::isRemoteConfig = true;
  Log::Debug("FetchComplete Remote Config = True");
}

void RemoteConfig::ParseTuningFields() {
  for (const TuningKey& key : TuningFieldKeys()) {
    const std::optional<TuningValue> value = ReadValue(*service_, key);
    // A refused value is logged and the loop goes on, so one bad key does not hold up the rest.
    if (value && !SetTuningField(MainModel::tuning, key, *value))
      Log::Error(Concat("=======NOTE FOR DESIGNER=======Remote tuning: ", key.key, " is out of range; it keeps its value"));
  }
}

void RemoteConfig::ParseLevelSlots() {
  if (!Singleton<LevelConfig>::HasInstance(&GetWorld())) return;
  LevelConfig& files = LevelConfig::Instance(&GetWorld());
  for (int slot = 0; slot < kLevelSlotKeys; ++slot) {
    const std::string key = LevelSlotKey(slot);
    std::optional<std::string> value = TuningOverrides::ValueOf(key);
    // The service is asked only when no override exists for the slot. A value of "12" then becomes
    // "level-12".
    if (!value) value = service_->GetText(key);
    if (!value || !files.IsExistAssetLevel(slot) || IsBlank(*value)) continue;
    const std::string before = files.levels[size_t(slot)];
    files.SetLevelSourceFile(slot, std::string(GameConstant::PREFIX_FILE_LEVEL_CONFIG) + *value);
    // Comparing with the earlier name keeps a refused or unchanged file out of the log.
    if (files.levels[size_t(slot)] != before) Log::Debug(Concat("Level ", slot, " plays ", files.levels[size_t(slot)]));
  }
}

}  // namespace kf
