#pragma once
// Triangles made safe for SDL's software renderer before it fills them. Its triangle filler
// multiplies a triangle's fixed-point area by texel coordinates in 32 bits, so a turned picture
// larger than the frame (a tall tower swinging, a zoom), or a large texture on a large
// triangle, overflows and reads outside the texture. Triangles are cut to the frame and split
// until the product fits. Positions, colours and texture coordinates are interpolated along the
// cuts, so what shows is unchanged.

#include <SDL.h>

#include <vector>

namespace kf {

/// Replaces `triangles` (three vertices each) by the parts that lie inside `bounds`: a triangle
/// wholly inside is kept as it is, one wholly outside is dropped, one across an edge becomes the
/// fan of its cut polygon.
void ClipTriangles(std::vector<SDL_Vertex>& triangles, const SDL_FRect& bounds);

/// Splits every triangle whose area times its largest texel coordinate (on a texture of
/// `textureWidth` x `textureHeight`, or colour values when there is none) would overflow the
/// filler, halving it across its longest edge until it fits.
void SplitLargeTriangles(std::vector<SDL_Vertex>& triangles, int textureWidth, int textureHeight);

}  // namespace kf
