/*
 * Draws a frame's command list with SDL. Draw finds the last command that covers the canvas and
 * the unchanged run at the start, copies or rebuilds the layer, then hands the remaining commands
 * to DrawRange. The picture, text and rectangle paths that follow end in DrawQuad or Submit. Local
 * y points up and pixel y points down, so a rectangle's top edge is its Max().y. The paths share
 * clip_, which ApplyClip must set before DrawQuad and Submit read it, and the scratch list
 * vertices_, filled just before Submit consumes it.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/clip_triangles.h"
#include "platform/sdl/fill_geometry.h"

namespace kf {
namespace {

// Caps the font size asked of the text cache. Text is drawn at its bitmap's own size, so a size of
// 300 units at 2 pixels per unit shows as 512 pixels, not 600.
constexpr int kLargestTextPixels = 512;
// Measured in output pixels; DrawMissing converts it to local units, so the outline looks equally
// thick at different scales.
constexpr float kMissingOutlinePixels = 3.0f;
// Fewer unchanged commands than this are drawn again rather than kept in a layer.
constexpr size_t kSmallestLayer = 8;

/// The upright pixel rectangle of `rect` through `toPixels`, `min` its top-left corner.
Rect PixelBounds(const Affine& toPixels, const Rect& rect) {
  // Two opposite corners give true bounds only while the transform does not turn the rectangle.
  // FirstUncovered checks that first; WorthALayer needs no more than a rough area. Taking min and
  // max absorbs the y flip and mirrored scales.
  const Vec2 a = toPixels.Apply(rect.min), b = toPixels.Apply(rect.Max());
  const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
  return {low, Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} - low};
}

// Shared edges count as inside, so a background exactly as large as the viewport still covers it.
bool Contains(const Rect& outer, const Rect& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.Max().x >= inner.Max().x && outer.Max().y >= inner.Max().y;
}

/// Whether the parallelogram from `corner` along `right` and `down` reaches into `area`.
bool Overlaps(const SDL_Rect& area, Vec2 corner, Vec2 right, Vec2 down) {
  // Tests the upright box around the four corners, so a turned quad can pass while missing the
  // area; SDL's clip rectangle then cuts it. Merely touching an edge does not count as overlap.
  const Vec2 far = corner + right + down;
  const float left = std::min({corner.x, corner.x + right.x, corner.x + down.x, far.x});
  const float top = std::min({corner.y, corner.y + right.y, corner.y + down.y, far.y});
  const float rightmost = std::max({corner.x, corner.x + right.x, corner.x + down.x, far.x});
  const float bottom = std::max({corner.y, corner.y + right.y, corner.y + down.y, far.y});
  return rightmost > float(area.x) && bottom > float(area.y) && left < float(area.x + area.w) && top < float(area.y + area.h);
}

// The length of a transform's column is the pixels per local unit along that axis, whatever the
// rotation: a quarter turn at scale 2 has a = 0 and b = 2, which gives 2. The sign of a mirrored
// scale is lost.
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

SDL_Vertex Vertex(const Affine& toPixels, Vec2 local, Vec2 uv, SDL_Color color) {
  const Vec2 p = toPixels.Apply(local);
  return {{p.x, p.y}, color, {uv.x, uv.y}};
}

// The nine text alignments split into two independent choices, so DrawTextCommand can place a text
// horizontally and vertically on its own terms.
enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

Column ColumnOf(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft: case TextAlign::Left: case TextAlign::BottomLeft: return Column::Left;
    case TextAlign::TopRight: case TextAlign::Right: case TextAlign::BottomRight: return Column::Right;
    default: return Column::Centre;
  }
}

Row RowOf(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft: case TextAlign::Top: case TextAlign::TopRight: return Row::Top;
    case TextAlign::BottomLeft: case TextAlign::Bottom: case TextAlign::BottomRight: return Row::Bottom;
    default: return Row::Middle;
  }
}

// Aligns the lines of one wrapped text against each other inside its bitmap. Where that bitmap
// sits in the box is decided separately in DrawTextCommand.
int WrappedAlign(Column column) {
  switch (column) {
    case Column::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Column::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case Column::Centre: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer), pictures_(renderer, assets), texts_(renderer, assets), shapes_(renderer) {
  SDL_RendererInfo info{};
  // If the renderer cannot be queried, shape copies stay off and drawing goes through SDL's
  // ordinary copy and geometry calls.
  shapeCopies_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::Draw(const DrawList& list, const Letterbox& box) {
  const std::vector<DrawCommand>& commands = list.Commands();
  const Affine canvasToPixels = box.CanvasToPixelMatrix();
  const size_t uncovered = FirstUncovered(commands, box);
  size_t from = 0;
  // A layer from an earlier frame already shows the first commands, so fresh drawing can begin
  // after them.
  if (layer_.Holds(commands, canvasToPixels)) from = layer_.commands.size();
  // This form of mismatch stops at the shorter list, so lists of different lengths compare
  // correctly. On the first frame previous_ is empty, stable is 0 and no layer is built.
  const size_t stable = std::mismatch(commands.begin(), commands.end(), previous_.begin(), previous_.end()).first - commands.begin();
  // A run that stayed the same for two frames is kept, unless most of it is covered anyway.
  if (stable > uncovered && WorthALayer(std::span(commands).subspan(from, stable - from), box) && BuildLayer(commands, stable, box))
    from = stable;

  // The layer copy fills the whole output, so no clip may be in force.
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The layer helps only when it reaches past the last full cover. With uncovered 5 and from 12,
  // the layer is copied and drawing resumes at 12; with from 4, the layer would be hidden
  // entirely, so the output is cleared and drawing starts at 5.
  if (from > uncovered) {
    SDL_RenderCopy(renderer_, layer_.texture.get(), nullptr, nullptr);
    KeepPicturesWarm(commands, from, canvasToPixels);
  } else {
    // The clear also blackens the bars around the canvas, which no command can reach because clips
    // stay inside the viewport. On the other branch the bars come with the layer.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    from = uncovered;
  }
  DrawRange(commands, from, commands.size(), box);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The next frame finds its unchanged run by comparing against this copy.
  previous_ = commands;
  pictures_.EndFrame();
  texts_.EndFrame();
  shapes_.EndFrame();
}

void SdlRenderer::Prepare(const DrawList& list, const Letterbox& box) {
  const Affine canvasToPixels = box.CanvasToPixelMatrix();
  const float pixelsPerUnit = std::abs(canvasToPixels.a);
  for (const DrawCommand& command : list.Commands()) {
    if (command.kind != DrawCommand::Kind::Picture) continue;
    PictureFor(command, canvasToPixels * command.placement.transform);
    // Asks at the plain canvas scale as well, without the placement's own scale. At 2 pixels per
    // unit, a 100-unit picture currently scaled to 0.1 is requested at 20 pixels and at 200.
    // Position does not matter here, since PictureFor uses only column lengths.
    PictureFor(command, Affine::Compose({}, 0, {pixelsPerUnit, pixelsPerUnit}));
  }
}

// Serves both the screen and the layer, so a command looks the same whichever way it arrives. The
// clip is set anew per command, and a command whose clip leaves no pixels is skipped.
void SdlRenderer::DrawRange(const std::vector<DrawCommand>& commands, size_t from, size_t to, const Letterbox& box) {
  const Affine canvasToPixels = box.CanvasToPixelMatrix();
  for (size_t i = from; i < to; ++i) {
    const DrawCommand& command = commands[i];
    if (!ApplyClip(command.placement, box)) continue;
    const Affine toPixels = canvasToPixels * command.placement.transform;
    switch (command.kind) {
      case DrawCommand::Kind::Picture: DrawPictureCommand(command, toPixels); break;
      case DrawCommand::Kind::Text: DrawTextCommand(command, toPixels); break;
      case DrawCommand::Kind::Rect:
        DrawRectShape(toPixels, command.placement.localRect, command.rect.color, command.rect.outlineWidth);
        break;
    }
  }
}

// The run holds only commands the current layer does not already have, so a few small additions do
// not trigger a rebuild.
bool SdlRenderer::WorthALayer(std::span<const DrawCommand> run, const Letterbox& box) const {
  if (run.size() >= kSmallestLayer) return true;
  // A few large pictures (a background) are worth it too: copying the layer costs about as much
  // as drawing half the canvas.
  const Affine canvasToPixels = box.CanvasToPixelMatrix();
  const Rect view = box.ViewportPixels();
  float area = 0;
  for (const DrawCommand& command : run) {
    const Rect bounds = PixelBounds(canvasToPixels * command.placement.transform, command.placement.localRect);
    area += bounds.size.x * bounds.size.y;
  }
  // Overlaps count twice and clips are ignored. In a 540 by 960 viewport the threshold is 259200
  // pixels, so three 540 by 200 pictures, 324000 together, qualify.
  return area >= view.size.x * view.size.y * 0.5f;
}

bool SdlRenderer::Layer::Holds(const std::vector<DrawCommand>& frame, const Affine& canvasToPixels) const {
  // A changed scale or letterbox position invalidates the layer even when the commands match. An
  // empty command list holds trivially, which makes Draw start from 0.
  return texture && toPixels == canvasToPixels && frame.size() >= commands.size() &&
         std::equal(commands.begin(), commands.end(), frame.begin());
}

// Draws the first `count` commands into the layer texture and records them. On false the layer was
// not redrawn, and Draw keeps the starting point it had.
bool SdlRenderer::BuildLayer(const std::vector<DrawCommand>& commands, size_t count, const Letterbox& box) {
  int width = 0, height = 0;
  if (!SDL_RenderTargetSupported(renderer_) || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  // The texture is reused until the output size changes.
  if (!layer_.texture || layer_.pixels.x != width || layer_.pixels.y != height) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    // A 32-bit window format is used as it is. Other depths, or no window at all, fall back to
    // ARGB8888.
    const Uint32 format = SDL_BITSPERPIXEL(windowFormat) == 32 ? windowFormat : Uint32(SDL_PIXELFORMAT_ARGB8888);
    layer_.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!layer_.texture) return false;
    // The layer overwrites what is under it, so Draw needs no clear before copying it.
    SDL_SetTextureBlendMode(layer_.texture.get(), SDL_BLENDMODE_NONE);
    layer_.pixels = {width, height};
  }
  if (SDL_SetRenderTarget(renderer_, layer_.texture.get()) != 0) return false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const int standIns = pictures_.StandIns();
  DrawRange(commands, FirstUncovered(std::span(commands).first(count), box), count, box);
  // Later drawing in this frame must go to the output again, not into the layer.
  SDL_SetRenderTarget(renderer_, nullptr);
  layer_.commands.assign(commands.begin(), commands.begin() + ptrdiff_t(count));
  // A picture drawn at a stand-in size must not stay that way: the layer serves this frame only.
  if (pictures_.StandIns() != standIns) layer_.commands.clear();
  layer_.toPixels = box.CanvasToPixelMatrix();
  return true;
}

void SdlRenderer::KeepPicturesWarm(const std::vector<DrawCommand>& commands, size_t count, const Affine& canvasToPixels) {
  // These commands are not drawn while the layer stands in for them, so nothing else would request
  // their pictures.
  for (size_t i = 0; i < count; ++i)
    if (commands[i].kind == DrawCommand::Kind::Picture) PictureFor(commands[i], canvasToPixels * commands[i].placement.transform);
}

size_t SdlRenderer::FirstUncovered(std::span<const DrawCommand> commands, const Letterbox& box) {
  const Affine canvasToPixels = box.CanvasToPixelMatrix();
  const Rect view = box.ViewportPixels();
  // Searches from the end, so the first match hides the most. The match itself must still be
  // drawn; with no match the result is 0 and nothing is skipped.
  for (size_t i = commands.size(); i-- > 0;) {
    const DrawCommand& command = commands[i];
    if (command.kind == DrawCommand::Kind::Text || (command.placement.clip && !Contains(box.CanvasRectToPixels(*command.placement.clip), view)))
      continue;
    const Affine toPixels = canvasToPixels * command.placement.transform;
    // A turned rectangle is passed over, because PixelBounds would not describe what it really
    // covers.
    if (toPixels.b != 0 || toPixels.c != 0 || !Contains(PixelBounds(toPixels, command.placement.localRect), view)) continue;
    if (command.kind == DrawCommand::Kind::Rect && command.rect.outlineWidth <= 0 && command.rect.color.a >= 1.0f) return i;
    // A partial fill or a kept aspect ratio may leave part of the rectangle empty, and a faded
    // tint lets the background through. Even a full picture counts only if its texture is opaque.
    if (command.kind == DrawCommand::Kind::Picture && command.picture.fill == FillMethod::None && !command.picture.preserveAspect &&
        command.picture.tint.a >= 1.0f) {
      const PictureCache::Texture* texture = PictureFor(command, toPixels);
      if (texture && texture->opaque) return i;
    }
  }
  return 0;
}

const PictureCache::Texture* SdlRenderer::PictureFor(const DrawCommand& command, const Affine& toPixels) {
  const Rect& rect = command.placement.localRect;
  // The size in output pixels, measured along the picture's own sides, so turning it does not ask
  // for another size. Callers must handle a null result.
  const Vec2 drawn{std::abs(rect.size.x) * ColumnLength(toPixels.a, toPixels.b), std::abs(rect.size.y) * ColumnLength(toPixels.c, toPixels.d)};
  return pictures_.Get(command.picture.picture, drawn);
}

bool SdlRenderer::ApplyClip(const DrawPlacement& placement, const Letterbox& box) {
  Rect area = box.ViewportPixels();
  if (placement.clip) {
    const Rect clip = box.CanvasRectToPixels(*placement.clip);
    const Vec2 low{std::max(area.min.x, clip.min.x), std::max(area.min.y, clip.min.y)};
    const Vec2 high{std::min(area.Max().x, clip.Max().x), std::min(area.Max().y, clip.Max().y)};
    area = {low, high - low};
  }
  // Edges are rounded, not sizes, so neighbouring clips meet without a gap: 10.4 to 30.7 becomes
  // 10 to 31, and a neighbour starting at 30.7 also starts at 31.
  const SDL_Rect pixels{int(std::lround(area.min.x)), int(std::lround(area.min.y)),
                        int(std::lround(area.Max().x)) - int(std::lround(area.min.x)),
                        int(std::lround(area.Max().y)) - int(std::lround(area.min.y))};
  // Clips that miss the viewport give a negative size here and are rejected like empty ones.
  if (pixels.w <= 0 || pixels.h <= 0) return false;
  // Kept beside SDL's own clip so that DrawQuad and the shape cache can test against it.
  clip_ = pixels;
  SDL_RenderSetClipRect(renderer_, &pixels);
  return true;
}

void SdlRenderer::DrawPictureCommand(const DrawCommand& command, const Affine& toPixels) {
  const DrawPicture& picture = command.picture;
  Rect rect = command.placement.localRect;
  const PictureCache::Texture* texture = PictureFor(command, toPixels);
  if (!texture) {
    DrawMissing(toPixels, rect);
    return;
  }
  // Done after the lookup, so the texture is requested for the full rectangle, the same size
  // Prepare and KeepPicturesWarm ask for.
  if (picture.preserveAspect && texture->native.y > 0) rect = FitAspect(rect, texture->native.x / texture->native.y);
  // Fills that leave a rectangle take the quicker quad path; the others are built from triangles
  // below.
  if (const std::optional<FillQuad> quad = FillRectangle(rect, picture.fill, picture.fillAmount, picture.fillOrigin)) {
    DrawQuad(texture->texture, toPixels, quad->local, picture.tint, quad->uv, texture->opaque);
    return;
  }
  // SDL_RenderGeometry takes colour from the vertices, so the tint travels there.
  const SDL_Color color = ToSdlColor(picture.tint.r, picture.tint.g, picture.tint.b, picture.tint.a);
  if (color.a == 0) return;
  vertices_.clear();
  for (const FillVertex& v : FillTriangles(rect, picture.fill, picture.fillAmount, picture.fillOrigin, picture.fillClockwise))
    vertices_.push_back(Vertex(toPixels, v.position, v.uv, color));
  Submit(texture->texture);
}

void SdlRenderer::DrawTextCommand(const DrawCommand& command, const Affine& toPixels) {
  const DrawText& text = command.text;
  const Rect& rect = command.placement.localRect;
  const float pixelsPerUnitX = ColumnLength(toPixels.a, toPixels.b);
  const float pixelsPerUnitY = ColumnLength(toPixels.c, toPixels.d);
  // A text scaled to nothing has nothing to show, and the divisions below need scales above zero.
  if (pixelsPerUnitX <= 0 || pixelsPerUnitY <= 0) return;
  const Column column = ColumnOf(text.align);
  TextCache::Key key;
  key.text = text.text;
  key.font = text.font;
  key.pixelSize = std::min(kLargestTextPixels, int(std::lround(text.size * pixelsPerUnitY)));
  // A thin outline never rounds away: 0.4 pixels becomes 1. Zero means no outline.
  key.outlinePixels = text.outlineWidth > 0 ? std::max(1, int(std::lround(text.outlineWidth * pixelsPerUnitY))) : 0;
  // Only texts with spaces wrap: a long number overflows its box rather than breaking mid-word.
  const bool wraps = !text.shrinkToFit && text.text.find(' ') != std::string::npos && rect.size.x > 0;
  // Rounded down so wrapped lines stay within the box; zero turns wrapping off.
  key.wrapPixels = wraps ? int(std::floor(rect.size.x * pixelsPerUnitX)) : 0;
  key.align = WrappedAlign(column);
  const TextCache::Rendered* rendered = texts_.Get(key);
  if (!rendered) return;
  const float boxPixels = rect.size.x * pixelsPerUnitX;
  if (text.shrinkToFit && boxPixels > 0 && float(rendered->fillPixels.x) > boxPixels) {
    // Rendered again at the smaller size, so the glyphs stay sharp.
    const float fit = boxPixels / float(rendered->fillPixels.x);
    // A 200-pixel text at size 40 in a 150-pixel box gives a fit of 0.75 and size 30. Rounding
    // down favours fitting, and the floor of 1 keeps the size valid.
    key.pixelSize = std::max(1, int(std::floor(float(key.pixelSize) * fit)));
    if (key.outlinePixels > 0) key.outlinePixels = std::max(1, int(std::lround(float(key.outlinePixels) * fit)));
    rendered = texts_.Get(key);
    if (!rendered) return;
  }

  // Dividing by the scale cancels the later transform, so one bitmap pixel lands on one output
  // pixel.
  const Vec2 size{rendered->fillPixels.x / pixelsPerUnitX, rendered->fillPixels.y / pixelsPerUnitY};
  float left = rect.Center().x - size.x * 0.5f;
  if (column == Column::Left) left = rect.min.x;
  if (column == Column::Right) left = rect.Max().x - size.x;
  float top = rect.Center().y + size.y * 0.5f;
  if (RowOf(text.align) == Row::Top) top = rect.Max().y;
  if (RowOf(text.align) == Row::Bottom) top = rect.min.y + size.y;
  // Upright text sits on whole pixels, so its glyphs stay sharp.
  if (toPixels.b == 0 && toPixels.c == 0) {
    const Vec2 corner = toPixels.Apply({left, top});
    const Affine inverse = toPixels.Inverse();
    // Snapping happens in pixels, but DrawQuad applies the transform again, so the corner is
    // carried back to local units.
    const Vec2 snapped = inverse.Apply({std::round(corner.x), std::round(corner.y)});
    left = snapped.x;
    top = snapped.y;
  }
  const Rect fillRect{{left, top - size.y}, size};
  Rect outlineRect = fillRect;
  if (rendered->outline) {
    const Vec2 outlineSize{rendered->outlinePixels.x / pixelsPerUnitX, rendered->outlinePixels.y / pixelsPerUnitY};
    const Vec2 border{float(key.outlinePixels) / pixelsPerUnitX, float(key.outlinePixels) / pixelsPerUnitY};
    // The outline bitmap extends past the fill on each side, so its corner moves out by the
    // border: 3 pixels at 2 per unit is 1.5 units left and up. The rectangle's min is its lower
    // corner, hence the subtraction of the height.
    outlineRect = {{left - border.x, top + border.y - outlineSize.y}, outlineSize};
  }
  if (text.shadowOffset.x != 0 || text.shadowOffset.y != 0) {
    // The outline is the larger shape, so it casts the shadow when there is one. Shadow, outline
    // and fill must be drawn in this order, each over the last.
    SDL_Texture* silhouette = rendered->outline ? rendered->outline : rendered->fill;
    Rect shadowRect = rendered->outline ? outlineRect : fillRect;
    shadowRect.min += text.shadowOffset;
    DrawQuad(silhouette, toPixels, shadowRect, text.shadowColor);
  }
  if (rendered->outline) DrawQuad(rendered->outline, toPixels, outlineRect, text.outlineColor);
  DrawQuad(rendered->fill, toPixels, fillRect, text.color);
}

void SdlRenderer::DrawRectShape(const Affine& toPixels, const Rect& rect, Color color, float outlineWidth) {
  if (outlineWidth <= 0) {
    DrawQuad(nullptr, toPixels, rect, color);
    return;
  }
  // The outline grows inward, at most to the middle. A 100 by 40 rectangle with width 10 gets two
  // 100 by 10 strips and two 10 by 20 sides; the strips do not overlap, so a translucent colour is
  // not doubled at the corners.
  const float w = std::min(outlineWidth, std::abs(rect.size.x) * 0.5f);
  const float h = std::min(outlineWidth, std::abs(rect.size.y) * 0.5f);
  const Vec2 lo = rect.min, hi = rect.Max();
  DrawQuad(nullptr, toPixels, {lo, {rect.size.x, h}}, color);
  DrawQuad(nullptr, toPixels, {{lo.x, hi.y - h}, {rect.size.x, h}}, color);
  DrawQuad(nullptr, toPixels, {{lo.x, lo.y + h}, {w, rect.size.y - 2 * h}}, color);
  DrawQuad(nullptr, toPixels, {{hi.x - w, lo.y + h}, {w, rect.size.y - 2 * h}}, color);
}

void SdlRenderer::DrawMissing([[maybe_unused]] const Affine& toPixels, [[maybe_unused]] const Rect& rect) {
#ifndef NDEBUG
  // The lower bound avoids dividing by zero when the rectangle is scaled to nothing.
  const float pixelsPerUnit = std::max(ColumnLength(toPixels.a, toPixels.b), 1e-6f);
  DrawRectShape(toPixels, rect, Color{1, 0, 1, 1}, kMissingOutlinePixels / pixelsPerUnit);
#endif
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const Affine& toPixels, const Rect& rect, Color color, const Rect& uv, bool opaque) {
  const SDL_Color c = ToSdlColor(color.r, color.g, color.b, color.a);
  if (c.a == 0) return;
  const Vec2 lo = rect.min, hi = rect.Max();
  // The texture's top-left corner in pixels, and the pixel vectors of its top and left edges.
  const Vec2 corner = toPixels.Apply({lo.x, hi.y});
  const Vec2 right = toPixels.Apply({hi.x, hi.y}) - corner;
  const Vec2 down = toPixels.Apply({lo.x, lo.y}) - corner;
  if (!Overlaps(clip_, corner, right, down)) return;
  if (texture) {
    // These settings stay on the texture between draws, so they are set again for every quad.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture drawn opaque is copied: nothing under it shows through.
    SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  if (toPixels.b == 0 && toPixels.c == 0) {
    // Upright quads are blits, which the software renderer does far faster than triangles.
    const Vec2 far = corner + right + down;
    // Mirroring can put the far corner left of or above the first. With corner.x 300 and far.x
    // 200, the target starts at 200 with width 100, and the mirroring moves into the flip flags.
    const SDL_FRect target{std::min(corner.x, far.x), std::min(corner.y, far.y), std::abs(far.x - corner.x), std::abs(far.y - corner.y)};
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &target);
      return;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The uv part becomes whole texels of the texture's actual size: 0.25 of 200 is 50. At least
    // one texel is kept, so a sliver of a fill still has a source.
    const SDL_Rect source{int(std::lround(uv.min.x * float(width))), int(std::lround(uv.min.y * float(height))),
                          std::max(1, int(std::lround(uv.size.x * float(width)))), std::max(1, int(std::lround(uv.size.y * float(height))))};
    const int flip = (corner.x > far.x ? SDL_FLIP_HORIZONTAL : 0) | (corner.y > far.y ? SDL_FLIP_VERTICAL : 0);
    // The software renderer makes every RenderCopyEx a scaled copy plus a blend through a
    // temporary surface; a plain copy blends straight into the frame.
    if (flip == 0) {
      // DrawScaled may decline, in which case the ordinary copy draws the quad.
      if (!shapeCopies_ || !shapes_.DrawScaled(texture, source, target, clip_)) SDL_RenderCopyF(renderer_, texture, &source, &target);
    } else SDL_RenderCopyExF(renderer_, texture, &source, &target, 0.0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  const Vec2 uvLo = uv.min, uvHi = uv.Max();
  const SDL_Vertex topLeft = Vertex(toPixels, {lo.x, hi.y}, uvLo, c);
  const SDL_Vertex topRight = Vertex(toPixels, {hi.x, hi.y}, {uvHi.x, uvLo.y}, c);
  const SDL_Vertex bottomRight = Vertex(toPixels, {hi.x, lo.y}, uvHi, c);
  const SDL_Vertex bottomLeft = Vertex(toPixels, {lo.x, lo.y}, {uvLo.x, uvHi.y}, c);
  // Two triangles sharing the diagonal from top left to bottom right.
  vertices_.assign({topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
  Submit(texture);
}

namespace {

/// What the renderer draws into now, in the coordinates its triangles use, with a pixel to spare.
SDL_FRect TargetBounds(SDL_Renderer* renderer) {
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  // Vertices are relative to the viewport, so its position is dropped. A 540-wide view spans -2 to
  // 542.
  return {-2.0f, -2.0f, float(view.w) + 4.0f, float(view.h) + 4.0f};
}

}  // namespace

void SdlRenderer::Submit(SDL_Texture* texture) {
  // Clipping comes first, so the shape cache and SDL see just the triangles near the target;
  // nothing is submitted if none remain.
  ClipTriangles(vertices_, TargetBounds(renderer_));
  if (vertices_.empty()) return;
  if (shapeCopies_ && shapes_.DrawTriangles(texture, vertices_, clip_)) return;
  int width = 0, height = 0;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // A null texture passes size 0 by 0. Splitting changes vertices_, so the count is read
  // afterwards; without indices, each three vertices form a triangle.
  SplitLargeTriangles(vertices_, width, height);
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

}  // namespace kf
