#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/fill_geometry.h"

namespace kf {
namespace {

constexpr int kLargestTextPixels = 512;
constexpr float kMissingOutlinePixels = 3.0f;

float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

SDL_Vertex Vertex(const Affine& toPixels, Vec2 local, Vec2 uv, SDL_Color color) {
  const Vec2 p = toPixels.Apply(local);
  return {{p.x, p.y}, color, {uv.x, uv.y}};
}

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
    : renderer_(renderer), pictures_(renderer, assets), texts_(renderer, assets) {}

void SdlRenderer::Draw(const DrawList& list, const Letterbox& box) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Affine canvasToPixels = box.CanvasToPixelMatrix();
  for (const DrawCommand& command : list.Commands()) {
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
  SDL_RenderSetClipRect(renderer_, nullptr);
  pictures_.EndFrame();
  texts_.EndFrame();
}

bool SdlRenderer::ApplyClip(const DrawPlacement& placement, const Letterbox& box) {
  Rect area = box.ViewportPixels();
  if (placement.clip) {
    const Rect clip = box.CanvasRectToPixels(*placement.clip);
    const Vec2 low{std::max(area.min.x, clip.min.x), std::max(area.min.y, clip.min.y)};
    const Vec2 high{std::min(area.Max().x, clip.Max().x), std::min(area.Max().y, clip.Max().y)};
    area = {low, high - low};
  }
  const SDL_Rect pixels{int(std::lround(area.min.x)), int(std::lround(area.min.y)),
                        int(std::lround(area.Max().x)) - int(std::lround(area.min.x)),
                        int(std::lround(area.Max().y)) - int(std::lround(area.min.y))};
  if (pixels.w <= 0 || pixels.h <= 0) return false;
  SDL_RenderSetClipRect(renderer_, &pixels);
  return true;
}

void SdlRenderer::DrawPictureCommand(const DrawCommand& command, const Affine& toPixels) {
  const DrawPicture& picture = command.picture;
  Rect rect = command.placement.localRect;
  const Vec2 drawn{std::abs(rect.size.x) * ColumnLength(toPixels.a, toPixels.b),
                   std::abs(rect.size.y) * ColumnLength(toPixels.c, toPixels.d)};
  const PictureCache::Texture* texture = pictures_.Get(picture.picture, drawn);
  if (!texture) {
    DrawMissing(toPixels, rect);
    return;
  }
  if (picture.preserveAspect && texture->native.y > 0) rect = FitAspect(rect, texture->native.x / texture->native.y);
  if (const std::optional<FillQuad> quad = FillRectangle(rect, picture.fill, picture.fillAmount, picture.fillOrigin)) {
    DrawQuad(texture->texture, toPixels, quad->local, picture.tint, quad->uv);
    return;
  }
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
  if (pixelsPerUnitX <= 0 || pixelsPerUnitY <= 0) return;
  const Column column = ColumnOf(text.align);
  TextCache::Key key;
  key.text = text.text;
  key.font = text.font;
  key.pixelSize = std::min(kLargestTextPixels, int(std::lround(text.size * pixelsPerUnitY)));
  key.outlinePixels = text.outlineWidth > 0 ? std::max(1, int(std::lround(text.outlineWidth * pixelsPerUnitY))) : 0;
  // Only texts with spaces wrap: a long number overflows its box rather than breaking mid-word.
  const bool wraps = !text.shrinkToFit && text.text.find(' ') != std::string::npos && rect.size.x > 0;
  key.wrapPixels = wraps ? int(std::floor(rect.size.x * pixelsPerUnitX)) : 0;
  key.align = WrappedAlign(column);
  const TextCache::Rendered* rendered = texts_.Get(key);
  if (!rendered) return;
  const float boxPixels = rect.size.x * pixelsPerUnitX;
  if (text.shrinkToFit && boxPixels > 0 && float(rendered->fillPixels.x) > boxPixels) {
    // Rendered again at the smaller size, so the glyphs stay sharp.
    const float fit = boxPixels / float(rendered->fillPixels.x);
    key.pixelSize = std::max(1, int(std::floor(float(key.pixelSize) * fit)));
    if (key.outlinePixels > 0) key.outlinePixels = std::max(1, int(std::lround(float(key.outlinePixels) * fit)));
    rendered = texts_.Get(key);
    if (!rendered) return;
  }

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
    const Vec2 snapped = inverse.Apply({std::round(corner.x), std::round(corner.y)});
    left = snapped.x;
    top = snapped.y;
  }
  const Rect fillRect{{left, top - size.y}, size};
  Rect outlineRect = fillRect;
  if (rendered->outline) {
    const Vec2 outlineSize{rendered->outlinePixels.x / pixelsPerUnitX, rendered->outlinePixels.y / pixelsPerUnitY};
    const Vec2 border{float(key.outlinePixels) / pixelsPerUnitX, float(key.outlinePixels) / pixelsPerUnitY};
    outlineRect = {{left - border.x, top + border.y - outlineSize.y}, outlineSize};
  }
  if (text.shadowOffset.x != 0 || text.shadowOffset.y != 0) {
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
  const float pixelsPerUnit = std::max(ColumnLength(toPixels.a, toPixels.b), 1e-6f);
  DrawRectShape(toPixels, rect, Color{1, 0, 1, 1}, kMissingOutlinePixels / pixelsPerUnit);
#endif
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const Affine& toPixels, const Rect& rect, Color color, const Rect& uv) {
  const SDL_Color c = ToSdlColor(color.r, color.g, color.b, color.a);
  if (c.a == 0) return;
  const Vec2 lo = rect.min, hi = rect.Max();
  if (toPixels.b == 0 && toPixels.c == 0) {
    // Upright quads are blits, which the software renderer does far faster than triangles.
    const Vec2 a = toPixels.Apply({lo.x, hi.y}), b = toPixels.Apply({hi.x, lo.y});
    const SDL_FRect target{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &target);
      return;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect source{int(std::lround(uv.min.x * float(width))), int(std::lround(uv.min.y * float(height))),
                          std::max(1, int(std::lround(uv.size.x * float(width)))), std::max(1, int(std::lround(uv.size.y * float(height))))};
    const int flip = (a.x > b.x ? SDL_FLIP_HORIZONTAL : 0) | (a.y > b.y ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, 0.0, nullptr, SDL_RendererFlip(flip));
    return;
  }
  const Vec2 uvLo = uv.min, uvHi = uv.Max();
  const SDL_Vertex topLeft = Vertex(toPixels, {lo.x, hi.y}, uvLo, c);
  const SDL_Vertex topRight = Vertex(toPixels, {hi.x, hi.y}, {uvHi.x, uvLo.y}, c);
  const SDL_Vertex bottomRight = Vertex(toPixels, {hi.x, lo.y}, uvHi, c);
  const SDL_Vertex bottomLeft = Vertex(toPixels, {lo.x, lo.y}, {uvLo.x, uvHi.y}, c);
  vertices_.assign({topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
  Submit(texture);
}

void SdlRenderer::Submit(SDL_Texture* texture) {
  if (vertices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), nullptr, 0);
}

}  // namespace kf
