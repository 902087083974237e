#pragma once
// The squares of the link board: a Cell, with its links to the four straight neighbours and its
// highlight; the HeroCell, the soldier standing on every soldier and start cell, whose look shows
// its power's tier; and the WallGrass, the stone tile of a blocked cell.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"

namespace kf {

struct CellGameData;
class Image;
class SkeletonAnimation;
class Text;

class Cell final : public Cloneable<Cell> {
 public:
  static constexpr Color kStartColor{254.0f / 255.0f, 181.0f / 255.0f, 43.0f / 255.0f, 1.0f};
  static constexpr Color kSelectColor{0.0f, 216.0f / 255.0f, 1.0f, 1.0f};

  Cell() = default;
  explicit Cell(Ref<Image> spriteColor) : spriteColor(std::move(spriteColor)) {}

  /// Links the cell at row-major `index` of `level` to its neighbours among `board` (every cell
  /// of the board by index) that carry a soldier.
  void Init(const CellGameData& level, int index, const std::vector<Ref<Cell>>& board);
  /// True when `other` is one of the four links.
  bool CanConnectTo(const Cell& other) const;
  /// Resting look: a start cell glows orange, any other shows no highlight.
  void setColorStart();
  /// Chosen look: the cyan highlight, on any cell.
  void setColorSelect();
  bool HasSoldier() const;
  /// Whether a world point lies on the cell's square.
  bool Contains(Vec2 worldPoint) const;

  int Index() const { return index_; }
  void RemapReferences(const CloneMap& map) override;

  Ref<Cell> groundUp;
  Ref<Cell> groundDown;
  Ref<Cell> groundLeft;
  Ref<Cell> groundRight;
  Ref<Image> spriteColor;
  bool isStartPoint = false;

 private:
  int index_ = -1;
};

class HeroCell final : public Cloneable<HeroCell> {
 public:
  HeroCell() = default;
  HeroCell(Ref<Text> powerText, Ref<SkeletonAnimation> ske) : powerText(std::move(powerText)), ske(std::move(ske)) {}

  /// The skin tier of a soldier of power `v`: (v + 1) / 5 within 0 to 4, as "0" to "4".
  static std::string SkinTier(int v);
  void UpdatePower(int v);
  const std::string& SkinName() const { return skin_; }

  void RemapReferences(const CloneMap& map) override;

  Ref<Text> powerText;
  Ref<SkeletonAnimation> ske;
  int power = 0;

 private:
  std::string skin_;
};

class WallGrass final : public Cloneable<WallGrass> {
 public:
  WallGrass() = default;
  WallGrass(std::vector<std::string> textures, Ref<Image> spriteRenderer)
      : textures(std::move(textures)), spriteRenderer(std::move(spriteRenderer)) {}

  void RemapReferences(const CloneMap& map) override;

  std::vector<std::string> textures;
  Ref<Image> spriteRenderer;

 protected:
  /// Shows one of the textures, chosen at random.
  void Awake() override;
};

}  // namespace kf
