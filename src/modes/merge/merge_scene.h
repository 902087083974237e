#pragma once
// The scene "Merge" as content, made by code: the background, the board of six rows of five
// cells between the two drop areas, the free layer troops move in, the level and gold at the
// top with the home button, the buy and fight buttons below, the troop templates, the two end
// screens and the full-screen fade. MergeGamePlay lays the level on the board when it starts.

namespace kf {
class Object;
}

namespace kf::merge {

/// The scene builder registered as "Merge".
void BuildMergeScene(kf::Object& root);

}  // namespace kf::merge
