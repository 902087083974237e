/*
 * Activates the social SDK at creation and on each resume. An SDK that is not initialised yet is
 * activated from its completion callback, which looks the service up again.
 */
#include "services/social_activation_manager.h"

#include "engine/platform/app_events.h"
#include "services/telemetry.h"

namespace kf {

void SocialActivationManager::AwakeInstance() {
  Activate();
  resumed_ = AppEvents::Global().onResume.Subscribe([] { Activate(); });
}

void SocialActivationManager::Activate() {
  SocialService& social = Telemetry::Social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Initialize([] { Telemetry::Social().ActivateApp(); });
}

}  // namespace kf
