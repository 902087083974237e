#pragma once
// Installs the run-long services of adverts, telemetry and on-screen messages into a world: the
// ad facade with its mediation back end, the ad network side with the app-open advert, the
// message box, analytics start-up and app activation. The desktop build passes its own
// providers (house adverts, analytics to a local JSON-lines file); tests pass scripted ones.

#include <filesystem>
#include <memory>

#include "services/ad_services.h"
#include "services/desktop_ad_provider.h"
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
};

struct ServiceProviders {
  std::shared_ptr<MediationService> mediation;
  std::shared_ptr<AdNetworkService> network;
  TelemetryProviders telemetry;
};

/// The desktop providers: house adverts drawn in `world`, analytics to the data directory.
ServiceProviders DesktopProviders(World& world, const ServicesSettings& settings);

/// Creates the service objects under the world's persistent root and installs the providers.
/// A provider left empty turns its kind of service off (adverts report none ready).
void InstallServices(World& world, ServiceProviders providers, const ServicesSettings& settings = {});

/// InstallServices with the desktop providers.
void InstallDesktopServices(World& world, const ServicesSettings& settings);

}  // namespace kf
