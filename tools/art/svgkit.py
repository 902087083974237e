"""The picture writer: one SVG document with its own gradient definitions and element helpers.

It writes only what the game's rasteriser draws: basic shapes, paths, groups with transforms and
gradients in <defs>. Gradient positions are written in percent because the rasteriser reads bare
fractions as pixels.
"""

import math
from contextlib import contextmanager

from palette import INK, LINE, DETAIL, WHITE, SHINE_OPACITY, SHADOW_OPACITY


def fmt(value):
    if isinstance(value, str):
        return value
    rounded = round(float(value), 2)
    if rounded == 0:
        rounded = 0.0  # never write "-0"
    return f"{rounded:.2f}".rstrip("0").rstrip(".")


def _attribute_name(key):
    return key.rstrip("_").replace("_", "-")


def _attributes(attrs):
    return "".join(f' {_attribute_name(k)}="{fmt(v)}"' for k, v in attrs.items() if v is not None)


def points(pairs):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pairs)


def star_points(cx, cy, outer, inner, count=5, start=-90.0):
    result = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + i * 180.0 / count)
        result.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return result


def ring_points(cx, cy, r, count, start=-90.0):
    return [(cx + r * math.cos(math.radians(start + i * 360.0 / count)),
             cy + r * math.sin(math.radians(start + i * 360.0 / count))) for i in range(count)]


class Path:
    """Path data built command by command; coordinates are absolute."""

    def __init__(self):
        self._parts = []

    def _add(self, command, *values):
        self._parts.append(command + " ".join(fmt(v) for v in values))
        return self

    def M(self, x, y):
        return self._add("M", x, y)

    def L(self, x, y):
        return self._add("L", x, y)

    def H(self, x):
        return self._add("H", x)

    def V(self, y):
        return self._add("V", y)

    def Q(self, cx, cy, x, y):
        return self._add("Q", cx, cy, x, y)

    def C(self, c1x, c1y, c2x, c2y, x, y):
        return self._add("C", c1x, c1y, c2x, c2y, x, y)

    def A(self, rx, ry, rotation, large, sweep, x, y):
        return self._add("A", rx, ry, rotation, int(large), int(sweep), x, y)

    def Z(self):
        self._parts.append("Z")
        return self

    def poly(self, pairs, close=True):
        first, *rest = pairs
        self.M(*first)
        for p in rest:
            self.L(*p)
        return self.Z() if close else self

    def __str__(self):
        return " ".join(self._parts)


class Picture:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._gradient_ids = {}
        self._body = []
        self._depth = 1
        self._scales = [1.0]

    # --- gradients -------------------------------------------------------------------------
    def _gradient(self, tag, geometry, stops):
        stops = tuple((s[0], s[1], s[2] if len(s) > 2 else 1.0) for s in stops)
        key = (tag, tuple(sorted(geometry.items())), stops)
        if key not in self._gradient_ids:
            gid = f"g{len(self._gradient_ids) + 1}"
            self._gradient_ids[key] = gid
            lines = [f'<{tag} id="{gid}"{_attributes(geometry)}>']
            for offset, colour, opacity in stops:
                alpha = "" if opacity >= 1.0 else f' stop-opacity="{fmt(opacity)}"'
                lines.append(f'  <stop offset="{fmt(offset * 100)}%" stop-color="{colour}"{alpha}/>')
            lines.append(f"</{tag}>")
            self._defs.append("\n".join("  " + line for line in lines))
        return f"url(#{self._gradient_ids[key]})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Across the shape's own box, in percent; top to bottom unless told."""
        return self._gradient("linearGradient", {"x1": f"{fmt(x1)}%", "y1": f"{fmt(y1)}%",
                                                 "x2": f"{fmt(x2)}%", "y2": f"{fmt(y2)}%"}, stops)

    def linear_at(self, stops, x1, y1, x2, y2):
        """Between two points of the picture, in its own units."""
        return self._gradient("linearGradient", {"gradientUnits": "userSpaceOnUse", "x1": x1, "y1": y1,
                                                 "x2": x2, "y2": y2}, stops)

    def radial(self, stops, cx=50, cy=50, r=50):
        return self._gradient("radialGradient", {"cx": f"{fmt(cx)}%", "cy": f"{fmt(cy)}%",
                                                 "r": f"{fmt(r)}%"}, stops)

    def radial_at(self, stops, cx, cy, r):
        return self._gradient("radialGradient", {"gradientUnits": "userSpaceOnUse", "cx": cx, "cy": cy,
                                                 "r": r}, stops)

    # --- elements --------------------------------------------------------------------------
    def el(self, tag, **attrs):
        self._body.append("  " * self._depth + f"<{tag}{_attributes(attrs)}/>")

    def rect(self, x, y, w, h, r=0, **attrs):
        self.el("rect", x=x, y=y, width=w, height=h, rx=r if r else None, ry=r if r else None, **attrs)

    def circle(self, cx, cy, r, **attrs):
        self.el("circle", cx=cx, cy=cy, r=r, **attrs)

    def ellipse(self, cx, cy, rx, ry, **attrs):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs)

    def path(self, d, **attrs):
        self.el("path", d=str(d), **attrs)

    def polygon(self, pairs, **attrs):
        self.el("polygon", points=points(pairs), **attrs)

    def polyline(self, pairs, **attrs):
        self.el("polyline", points=points(pairs), fill="none", **attrs)

    def line(self, x1, y1, x2, y2, **attrs):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **attrs)

    @contextmanager
    def group(self, transform=None, scale=1.0, **attrs):
        """`scale` is the uniform scale `transform` applies, so lines inside keep their width."""
        self._body.append("  " * self._depth + f"<g{_attributes(dict(transform=transform, **attrs))}>")
        self._depth += 1
        self._scales.append(self._scales[-1] * scale)
        try:
            yield self
        finally:
            self._scales.pop()
            self._depth -= 1
            self._body.append("  " * self._depth + "</g>")

    @contextmanager
    def placed(self, x, y, scale=1.0, angle=0.0):
        """Draws a part made around (0, 0) at (x, y), scaled and turned by `angle` degrees."""
        transform = f"translate({fmt(x)} {fmt(y)})"
        if angle:
            transform += f" rotate({fmt(angle)})"
        if scale != 1.0:
            transform += f" scale({fmt(scale)})"
        with self.group(transform, scale=scale):
            yield self

    # --- the one line style -----------------------------------------------------------------
    def ink(self, width=LINE, colour=INK):
        """A dark ink outline with round joins and caps, `width` pixels wide as seen."""
        return {"stroke": colour, "stroke_width": width / self._scales[-1], "stroke_linejoin": "round",
                "stroke_linecap": "round"}

    def detail(self, colour=INK):
        return self.ink(DETAIL, colour)

    def outline(self, width=LINE, colour=INK):
        """Ink only, for the last pass over shapes whose fills and details are already drawn."""
        return dict(fill="none", **self.ink(width, colour))

    # --- the shared finishing touches -------------------------------------------------------
    def tone(self, family, x2=0, y2=100):
        """Soft two-tone body shading: lit at the top, shaded at the bottom."""
        return self.linear([(0, family.light), (0.42, family.base), (1, family.dark)], x2=x2, y2=y2)

    def tone_across(self, family):
        return self.linear([(0, family.light), (0.45, family.base), (1, family.dark)], x2=100, y2=0)

    def orb(self, family):
        """Round things are lit from the upper left."""
        return self.radial([(0, family.light), (0.5, family.base), (1, family.dark)], cx=36, cy=30, r=78)

    def shine(self, cx, cy, rx, ry, angle=-28, opacity=SHINE_OPACITY):
        self.ellipse(cx, cy, rx, ry, fill=WHITE, fill_opacity=opacity,
                     transform=f"rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})" if angle else None)

    def shadow(self, cx, cy, rx, ry, opacity=SHADOW_OPACITY):
        self.ellipse(cx, cy, rx, ry, fill=INK, fill_opacity=opacity)

    def glow(self, cx, cy, r, colour, strength=0.75):
        self.circle(cx, cy, r, fill=self.radial_at([(0, colour, strength), (0.45, colour, strength * 0.45),
                                                    (1, colour, 0)], cx, cy, r))

    def blob(self, circles, fill, outline=INK, width=LINE):
        """Overlapping circles drawn as one outlined shape (clouds, bushes, smoke)."""
        for cx, cy, r in circles:
            self.circle(cx, cy, r, fill=outline, stroke=outline, stroke_width=width * 2 / self._scales[-1])
        for cx, cy, r in circles:
            self.circle(cx, cy, r, fill=fill)

    # --- output -----------------------------------------------------------------------------
    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.width)}" height="{fmt(self.height)}" '
                f'viewBox="0 0 {fmt(self.width)} {fmt(self.height)}">')
        parts = [head]
        if self._defs:
            parts.append("  <defs>")
            parts.extend(self._defs)
            parts.append("  </defs>")
        parts.extend(self._body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"
