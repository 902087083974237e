/*
 * Builds the providers for a desktop run and wires a set of providers into a world.
 * InstallServices first sets up what lives outside the scene (Telemetry, the ServiceHooks
 * callbacks, the AppOpenAdManager instance), then creates the service objects under the persistent
 * root and hands them their providers. DesktopProviders only prepares that input, so other
 * providers go through the same installation.
 */
#include "services/services.h"

#include "core/service_hooks.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "services/ad_network_manager.h"
#include "services/ads_manager.h"
#include "services/app_open_ad_manager.h"
#include "services/crash_report_manager.h"
#include "services/desktop_device_services.h"
#include "services/desktop_settings.h"
#include "services/desktop_telemetry.h"
#include "services/mediation_manager.h"
#include "services/message_manager.h"
#include "services/remote_config.h"
#include "services/social_activation_manager.h"
#include "services/user_property_manager.h"

namespace kf {

namespace {

// The hooks capture nothing and look up the world and the managers at each call, so they hold no
// pointer that a change of world could leave dangling.
void InstallCoreHooks() {
  ServiceHooks::isAppOpenAdShowing = [] { return AppOpenAdManager::Instance().isShowingAd; };
  ServiceHooks::showGameBanner = [] {
    World* world = World::Current();
    // Without a current world, or in a world that has no AdsManager, the request is dropped.
    if (world && AdsManager::HasInstance(world)) AdsManager::Instance(world).ShowBanner(ScreenType::Game);
  };
  ServiceHooks::reportDaysPlayed = [](int32_t days) { UserPropertyManager::DaysPlaying(days); };
}

}  // namespace

ServiceProviders DesktopProviders(World& world, const ServicesSettings& settings) {
  ServiceProviders providers;
  // One object fills both advert roles, and the two pointers share its ownership.
  const std::shared_ptr<DesktopAdProvider> adverts = DesktopAdProvider::Create(world, settings.ads);
  providers.mediation = adverts;
  providers.network = adverts;
  // With no directory the telemetry members stay null, and Telemetry::Install replaces them with
  // silent services.
  if (!settings.dataDirectory.empty()) providers.telemetry = DesktopTelemetry(settings.dataDirectory);
  providers.remoteConfig = std::make_shared<DesktopRemoteConfig>(settings.remoteConfig);
  providers.notifications = std::make_shared<DesktopNotifications>(settings.dataDirectory);
  std::string storePage = settings.storePage;
  // The first non-empty source wins: settings.storePage, then the stored setting, then the
  // default. A setting stored as empty text also falls through to the default.
  if (storePage.empty()) storePage = ReadDesktopSetting(settings.dataDirectory, StorePageReview::kSettingKey).value_or("");
  if (storePage.empty()) storePage = StorePageReview::kDefaultStorePage;
  providers.review = std::make_shared<StorePageReview>(world.Platform().urlOpener.get(), std::move(storePage));
  return providers;
}

void InstallServices(World& world, ServiceProviders providers, const ServicesSettings& settings) {
  // Goes before the components are created, so that anything they report reaches these providers
  // and not the silent ones. Only the telemetry member is moved from; the others are still needed
  // below.
  Telemetry::Install(std::move(providers.telemetry));
  InstallCoreHooks();
  AppOpenAdManager::Instance().SetService(providers.network, settings.network.appOpenAdUnitId);

  Object& root = world.PersistentRoot();
  Object& ads = root.CreateChild("AdsManager");
  Object& mediation = ads.CreateChild("MediationManager");
  // Added before AdsManager, so the mediation back end is already in the scene when the facade
  // joins it.
  mediation.AddComponent<MediationManager>(providers.mediation, settings.mediation);
  ads.AddComponent<AdsManager>();

  root.CreateChild("AdNetworkManager").AddComponent<AdNetworkManager>(providers.network, settings.network);
  root.CreateChild("MessageManager").AddComponent<MessageManager>();
  root.CreateChild("CrashReportManager").AddComponent<CrashReportManager>();
  root.CreateChild("SocialActivationManager").AddComponent<SocialActivationManager>();
  root.CreateChild("RemoteConfig").AddComponent<RemoteConfig>(std::move(providers.remoteConfig));
  root.CreateChild("NotificationManager").AddComponent<NotificationManager>(std::move(providers.notifications));
  root.CreateChild("AppReviewManager").AddComponent<AppReviewManager>(std::move(providers.review));
}

void InstallDesktopServices(World& world, const ServicesSettings& settings) {
  InstallServices(world, DesktopProviders(world, settings), settings);
}

}  // namespace kf
