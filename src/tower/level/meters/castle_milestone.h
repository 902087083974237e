#pragma once
// The castle milestone meter of the level's top bar: one mark per enemy castle, lit one by one
// as the castles are conquered. The marks are the template mark itself and copies of it added to
// the meter in order (the meter's layout lines them up).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace kf {

class Image;
class Object;

class CastleMilestone final : public Cloneable<CastleMilestone> {
 public:
  CastleMilestone() = default;
  /// `objectMilestone` is the meter's first mark, a child of the meter with an Image; `imgOn`
  /// the picture of a reached mark.
  CastleMilestone(Object& objectMilestone, std::string imgOn) : _objectMilestone(objectMilestone), _imgOn(std::move(imgOn)) {}

  /// `nCastles` marks, none reached. Calling it again replaces the marks.
  void Init(int32_t nCastles);
  /// Lights the next mark; nothing once every castle is marked.
  void NextMilestone();

  int32_t value() const { return value_; }
  int32_t TotalCastles() const { return _totalCastles; }
  const std::vector<Ref<Image>>& Milestones() const { return _milestones; }

  void RemapReferences(const CloneMap& map) override;

 private:
  int32_t value_ = 0;
  int32_t _totalCastles = 0;
  Ref<Object> _objectMilestone;
  std::string _imgOn;
  std::string _imgOff;  // the template's own picture, read at the first Init
  std::vector<Ref<Image>> _milestones;
};

}  // namespace kf
