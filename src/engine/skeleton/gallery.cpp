/*
 * Builds contact sheets of the skeleton figures: scenes with a grid of labelled cells, each
 * holding a figure frozen at a chosen moment. RegisterGalleryScene loads the figures through the
 * shared cache, turns them into lists of cells and registers one overview scene plus numbered
 * pages for skins and animations. The cell lists are fixed at registration and copied into the
 * scene builders. A builder runs BuildPage, which lays out the grid and calls PlaceCell to pose,
 * measure and fit a figure.
 */
#include "engine/skeleton/gallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {
namespace {

// Page coordinates have their origin in the centre and y pointing up, so the top left corner is at
// (-540, 960).
constexpr Vec2 kCanvas{1080.0f, 1920.0f};
constexpr int kColumns = 10;
constexpr int kRows = 8;
constexpr int kOverviewColumns = 5;
// Strip at the bottom of a cell that is kept free of the figure.
constexpr float kLabelHeight = 34.0f;
// Keeps small figures from being blown up to fill their cell.
constexpr float kMaxScale = 1.4f;
constexpr Color kPageColor = Color::Hex(0xd9f0ff);
constexpr Color kCellColors[2] = {Color::Hex(0xeef8ff), Color::Hex(0xe3f1fb)};
constexpr Color kInk = Color::Hex(0x2b2145);

// One thing to show: a figure, worn skin (empty for its default), animation, and when to freeze it.
struct Cell {
  std::string figure;
  std::string skin;
  std::string animation;
  float time = 0.0f;
  std::string label;
};

// Draws the page colour and a checkerboard of boxes on the same grid BuildPage uses, so both must
// be given equal column and row counts.
class GalleryBackdrop final : public Cloneable<GalleryBackdrop>, public Drawable {
 public:
  GalleryBackdrop() = default;
  GalleryBackdrop(int columns, int rows) : columns_(columns), rows_(rows) {}

  void Draw(DrawList& list, const DrawState& state) const override {
    DrawCommand page;
    page.placement.localRect = {kCanvas * -0.5f, kCanvas};
    page.placement.clip = state.clip;
    page.rect.color = kPageColor;
    list.Add(page);
    const Vec2 cell{kCanvas.x / float(columns_), kCanvas.y / float(rows_)};
    for (int row = 0; row < rows_; ++row) {
      for (int column = 0; column < columns_; ++column) {
        DrawCommand box;
        // The box is inset by 3 on each side. With 10 columns and 8 rows a cell is 108 by 240, so
        // the top left box starts at (-537, 723) and measures 102 by 234.
        box.placement.localRect = {{-kCanvas.x / 2 + cell.x * float(column) + 3, kCanvas.y / 2 - cell.y * float(row + 1) + 3},
                                   {cell.x - 6, cell.y - 6}};
        box.placement.clip = state.clip;
        box.rect.color = kCellColors[(row + column) % 2];
        list.Add(box);
      }
    }
  }

 private:
  int columns_ = 1;
  int rows_ = 1;
};

class GalleryLabel final : public Cloneable<GalleryLabel>, public Drawable {
 public:
  GalleryLabel() = default;
  GalleryLabel(std::string text, float size) : text_(std::move(text)), size_(size) {}

  void Draw(DrawList& list, const DrawState& state) const override {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.placement.transform = GetObject().Transform().WorldMatrix();
    command.placement.localRect = GetObject().Transform().LocalRect();
    command.placement.clip = state.clip;
    command.text.text = text_;
    command.text.size = size_;
    command.text.color = kInk;
    command.text.color.a *= state.alpha;
    list.Add(std::move(command));
  }

 private:
  std::string text_;
  float size_ = 18.0f;
};

/// The animation a figure is first seen in: the first of its idle animations, else its first.
std::string RestingAnimation(const SkeletonData& data) {
  for (const char* name : {"idle", "idle1", "idle_2"})
    if (data.FindAnimation(name)) return name;
  // An empty name tells PlaceCell to start no animation.
  return data.Animations().empty() ? std::string() : data.Animations().front().name;
}

/// Where an animation tells most: its first event, or a little before its middle.
float TellingTime(const Animation& animation) {
  if (!animation.events.empty()) return animation.events.front().time;
  // Without events, a 2 second animation is shown at 0.8.
  return animation.duration * 0.4f;
}

/// "sword_2" before "sword_10": runs of digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // The casts matter because isdigit is undefined for negative values, which a plain char can
    // hold.
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
      // Without leading zeros the longer run is the larger number, and runs of equal length
      // compare correctly as text. No conversion is needed, so long runs cannot overflow.
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name has run out: "sword" comes before "sword_2". Equal names give false, as sorting
  // requires.
  return a.size() - i < b.size() - j;
}

/// The rectangle a posed figure covers, in its own space.
Rect DrawnBounds(const SkeletonAnimation& figure) {
  DrawList list;
  figure.Draw(list, {});
  // Starts inside out so that the first corner sets both ends. If nothing is drawn it stays that
  // way, and the check after the loop returns an empty rectangle.
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  // Takes the object's own placement out of the result, so PlaceCell can derive a new scale and
  // position from it.
  const Affine toFigure = figure.GetObject().Transform().WorldMatrix().Inverse();
  for (const DrawCommand& command : list.Commands()) {
    const Rect& r = command.placement.localRect;
    // Under rotation any of the four corners can be the outermost one.
    for (const Vec2 corner : {r.min, r.Max(), Vec2{r.min.x, r.Max().y}, Vec2{r.Max().x, r.min.y}}) {
      const Vec2 p = toFigure.Apply(command.placement.transform.Apply(corner));
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  }
  if (low.x > high.x) return {};
  return {low, high - low};
}

// `origin` is the cell's bottom left corner. The order matters: the figure is posed first, then
// measured, and only then scaled and moved.
void PlaceCell(Object& page, const Cell& cell, Vec2 origin, Vec2 size, float labelSize) {
  Object& label = page.CreateChild(cell.label);
  label.Transform().anchoredPosition = origin + Vec2{size.x / 2, kLabelHeight / 2 + 2};
  label.Transform().SetSize({size.x, kLabelHeight});
  // Long labels shrink to their cell (text runs about half its size wide a character).
  const float fitted = size.x * 0.95f / (0.55f * float(std::max<size_t>(cell.label.size(), 1)));
  // In a cell 108 wide, a label of 20 characters fits at 102.6 / 11, about 9.3, and so is drawn
  // below the requested 15. Counting at least one character avoids dividing by zero for an empty
  // label.
  label.AddComponent<GalleryLabel>(cell.label, std::min(labelSize, fitted));

  Object& holder = page.CreateChild(cell.figure + ":" + cell.skin + ":" + cell.animation);
  SkeletonAnimationDef def;
  def.figure = cell.figure;
  def.skin = cell.skin;
  def.raycastTarget = false;
  SkeletonGraphic& figure = holder.AddComponent<SkeletonGraphic>(def);
  // The label is already in place, so a figure that could not be set up still shows its name.
  if (!figure.IsValid()) return;
  if (!cell.animation.empty()) {
    if (const std::shared_ptr<TrackEntry> entry = figure.SetAnimation(0, cell.animation, true)) entry->SetTrackTime(cell.time);
  }
  // With no time passing, the entry stays at the track time set above.
  figure.SetTimeScale(0.0f);
  // Poses the figure now, because DrawnBounds measures what it draws in its present pose.
  figure.ApplyNow();

  // Fit what the figure draws in this pose into the cell above the label, centred.
  const Rect bounds = DrawnBounds(figure);
  const Vec2 room{size.x * 0.92f, size.y - kLabelHeight - 12};
  // Nothing visible to fit; this also keeps the divisions below from dividing by zero.
  if (bounds.size.x <= 0.0f || bounds.size.y <= 0.0f) return;
  // The tighter direction wins. A figure of 200 by 400 in a room of 99.36 by 194 gets min(1.4,
  // 0.497, 0.485) = 0.485.
  const float scale = std::min({kMaxScale, room.x / bounds.size.x, room.y / bounds.size.y});
  const Vec2 roomCentre = origin + Vec2{size.x / 2, kLabelHeight + 6 + room.y / 2};
  holder.Transform().localScale = {scale, scale};
  // The drawn area is seldom centred on the figure's origin. If its centre lies 200 above the
  // origin and the scale is 0.485, the holder goes 97 below the room's centre.
  holder.Transform().anchoredPosition = roomCentre - bounds.Center() * scale;
}

// Fills the grid row by row from the top left. There is no limit check, so callers must pass at
// most columns * rows cells or the rest land below the page.
void BuildPage(Object& root, const std::vector<Cell>& cells, int columns, int rows, float labelSize) {
  root.AddComponent<GalleryBackdrop>(columns, rows);
  const Vec2 size{kCanvas.x / float(columns), kCanvas.y / float(rows)};
  for (size_t i = 0; i < cells.size(); ++i) {
    const int column = int(i) % columns;
    const int row = int(i) / columns;
    const Vec2 origin{-kCanvas.x / 2 + size.x * float(column), kCanvas.y / 2 - size.y * float(row + 1)};
    PlaceCell(root, cells[i], origin, size, labelSize);
  }
}

std::vector<Cell> OverviewCells(const std::vector<std::string>& figures) {
  std::vector<Cell> cells;
  for (const std::string& figure : figures) {
    Cell cell{figure, "", "", 0.0f, figure};
    // A figure that fails to load keeps its cell and label here, whereas the skin and animation
    // lists leave it out.
    if (const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure)) {
      cell.animation = RestingAnimation(*data);
      if (const Animation* animation = data->FindAnimation(cell.animation)) cell.time = animation->duration * 0.25f;
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::vector<Cell> SkinCells(const std::vector<std::string>& figures) {
  std::vector<Cell> cells;
  for (const std::string& figure : figures) {
    const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure);
    if (!data) continue;
    const std::string resting = RestingAnimation(*data);
    std::vector<std::string> skins;
    // The default skin is left out, so a figure with no other skin adds no cells.
    for (const Skin& skin : data->Skins())
      if (skin.Name() != "default") skins.push_back(skin.Name());
    // Sorted by name, so the order does not depend on how the figure lists its skins.
    std::ranges::sort(skins, NaturalLess);
    for (const std::string& skin : skins) cells.push_back({figure, skin, resting, 0.0f, figure + " " + skin});
  }
  return cells;
}

// Keeps the animations in the figure's own order, with the default skin.
std::vector<Cell> AnimationCells(const std::vector<std::string>& figures) {
  std::vector<Cell> cells;
  for (const std::string& figure : figures) {
    const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure);
    if (!data) continue;
    for (const Animation& animation : data->Animations())
      cells.push_back({figure, "", animation.name, TellingTime(animation), figure + " " + animation.name});
  }
  return cells;
}

void RegisterPages(SceneManager& scenes, std::vector<std::string>& names, const std::string& prefix,
                   const std::vector<Cell>& cells) {
  const size_t perPage = size_t(kColumns * kRows);
  // Pages count from 1: 170 cells give pages of 80, 80 and 10. An empty list registers nothing.
  for (size_t first = 0, page = 1; first < cells.size(); first += perPage, ++page) {
    std::vector<Cell> onPage(cells.begin() + std::ptrdiff_t(first),
                             cells.begin() + std::ptrdiff_t(std::min(cells.size(), first + perPage)));
    std::string name = prefix + "-" + std::to_string(page);
    // The page's cells are captured by value, since the builder can run after this local vector is
    // gone.
    scenes.Register(name, [onPage](Object& root) { BuildPage(root, onPage, kColumns, kRows, 15.0f); });
    names.push_back(std::move(name));
  }
}

}  // namespace

std::vector<std::string> RegisterGalleryScene(SceneManager& scenes) {
  const std::vector<std::string> figures = SkeletonDataCache::Shared().FigureNames();
  std::vector<std::string> names{"Gallery"};
  const std::vector<Cell> overview = OverviewCells(figures);
  // Rounds up so that a part-filled last row counts: 12 figures in 5 columns need 3 rows.
  const int rows = std::max(1, int(std::ceil(float(overview.size()) / float(kOverviewColumns))));
  scenes.Register("Gallery", [overview, rows](Object& root) {
    // At least four rows, so a few figures do not get overly tall cells. The overview is not split
    // into pages: 23 figures make 5 rows, and the cells shrink from 480 to 384 high.
    BuildPage(root, overview, kOverviewColumns, std::max(rows, 4), 24.0f);
  });
  RegisterPages(scenes, names, "Gallery-Skins", SkinCells(figures));
  RegisterPages(scenes, names, "Gallery-Animations", AnimationCells(figures));
  return names;
}

}  // namespace kf
