#pragma once
// Installs the run-long services of adverts, telemetry and on-screen messages into a world: the
// ad facade with its mediation back end, the ad network side with the app-open advert, the
// message box, analytics start-up and app activation, remote tuning, the daily reminder and the
// store review. The desktop build passes its own providers (house adverts, analytics to a local
// JSON-lines file, remote tuning over HTTP, the reminder recorded in the data directory, the
// review opening the store page); tests pass scripted ones.

#include <filesystem>
#include <memory>

#include "services/ad_services.h"
#include "services/app_review_manager.h"
#include "services/desktop_ad_provider.h"
#include "services/desktop_remote_config.h"
#include "services/notification_manager.h"
#include "services/remote_config_service.h"
#include "services/telemetry.h"

namespace kf {

class World;

/// The deployment and player settings of the services. The app key and ad unit ids are
/// secrets: they go to the services only and are never logged.
struct ServicesSettings {
  /// Where analytics.jsonl goes (kf::ResolveDataDirectory); empty keeps analytics off.
  std::filesystem::path dataDirectory;
  DesktopAdSettings ads;
  MediationInit mediation;
  AdNetworkSettings network;
  RemoteConfigSettings remoteConfig;
  /// The store page the review opens; empty for the "store-page" setting, else the game's own.
  std::string storePage;
};

struct ServiceProviders {
  std::shared_ptr<MediationService> mediation;
  std::shared_ptr<AdNetworkService> network;
  TelemetryProviders telemetry;
  /// Left empty: no remote tuning runs and the class defaults stay.
  std::shared_ptr<RemoteConfigService> remoteConfig = {};
  std::shared_ptr<NotificationService> notifications = {};
  std::shared_ptr<ReviewService> review = {};
};

/// The desktop providers: house adverts drawn in `world`, analytics, the reminder's record and
/// the settings in the data directory, remote tuning from settings.remoteConfig.
ServiceProviders DesktopProviders(World& world, const ServicesSettings& settings);

/// Creates the service objects under the world's persistent root and installs the providers.
/// A provider left empty turns its kind of service off (adverts report none ready).
void InstallServices(World& world, ServiceProviders providers, const ServicesSettings& settings = {});

/// InstallServices with the desktop providers.
void InstallDesktopServices(World& world, const ServicesSettings& settings);

}  // namespace kf
