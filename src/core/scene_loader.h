#pragma once
// Opens a scene of the running world by name, as the hubs and scene controllers do: the switch
// happens at the end of the frame. Without a running world nothing happens.

#include <string_view>

namespace kf {

void LoadSceneByName(std::string_view name);
/// Reopens the scene that is active now.
void ReloadCurrentScene();

}  // namespace kf
