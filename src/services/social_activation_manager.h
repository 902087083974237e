#pragma once
// Reports app activation to the social SDK when it is created and every time the app comes
// back to the foreground, initialising the SDK first when it is not yet. A run-long scene object.

#include "engine/core/singleton.h"
#include "engine/event/event.h"

namespace kf {

class SocialActivationManager final : public Singleton<SocialActivationManager> {
 protected:
  void AwakeInstance() override;

 private:
  static void Activate();
  Connection resumed_;
};

}  // namespace kf
