#pragma once
// The beanstalk of bean levels: enemy castles hang on it as branch castles copied from its inner
// castle template, and its roof is moved onto the last of them.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Castle;
class Object;

class Bean final : public Cloneable<Bean> {
 public:
  struct Def {
    Ref<Object> objectBean;  ///< the beanstalk template a level copies
    Ref<Object> inside;      ///< the castle template of each branch castle
    Ref<Object> roof;        ///< put on top of the last branch castle
  };

  Bean() = default;
  explicit Bean(Def def) : def_(std::move(def)) {}

  /// Copies the beanstalk under `parentGame` as `nameBean` at `beanPos` (see SetPosition).
  Bean* OnBuild(Object& parentGame, const std::string& nameBean, Vec2 beanPos) const;
  /// The beanstalk sits lower and to the side of the castle row: (x * 0.85, y * 2).
  static void SetPosition(Bean& bean, Vec2 position);
  /// Moves the roof under `parent` as its first child, keeping its local placement.
  void SetParentRoof(Object& parent) const;
  Castle* castle() const;
  Object* inside() const { return def_.inside.Get(); }

  void RemapReferences(const CloneMap& map) override;

 private:
  Def def_;
};

}  // namespace kf
