"""The picture writer: one SVG document with its own gradient definitions and element helpers.

It writes only what the game's rasteriser draws: basic shapes, paths, groups with transforms and
gradients in <defs>. Gradient positions are written in percent because the rasteriser reads bare
fractions as pixels.
"""

import math
import re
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

    # --- cropping ---------------------------------------------------------------------------
    def content_box(self):
        """(left, top, right, bottom) holding everything drawn, ink included; None when empty.
        Conservative: curves are bounded by their control points, arcs by their radii."""
        stack = [_IDENTITY]
        low, high = [math.inf, math.inf], [-math.inf, -math.inf]
        for line in self._body:
            text = line.strip()
            if text.startswith("</g"):
                stack.pop()
                continue
            tag = re.match(r"<(\w+)", text).group(1)
            attrs = dict(re.findall(r'([\w-]+)="([^"]*)"', text))
            matrix = _compose(stack[-1], _parse_transform(attrs.get("transform", "")))
            if tag == "g":
                stack.append(matrix)
                continue
            local = _local_points(tag, attrs)
            if not local:
                continue
            reach = float(attrs.get("stroke-width", 0)) / 2 if attrs.get("stroke", "none") != "none" else 0.0
            xs, ys = [p[0] for p in local], [p[1] for p in local]
            corners = [(x, y) for x in (min(xs) - reach, max(xs) + reach) for y in (min(ys) - reach, max(ys) + reach)]
            for x, y in corners:
                tx, ty = _apply(matrix, x, y)
                low = [min(low[0], tx), min(low[1], ty)]
                high = [max(high[0], tx), max(high[1], ty)]
        if low[0] > high[0]:
            return None
        return low[0], low[1], high[0], high[1]

    def crop(self, left, top, width, height):
        """Keeps only the area from (left, top) of `width` x `height`, as the picture's new frame."""
        self._body = (["  " + f'<g transform="translate({fmt(-left)} {fmt(-top)})">']
                      + ["  " + line for line in self._body] + ["  </g>"])
        self.width, self.height = width, height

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


# --- the geometry behind content_box ---------------------------------------------------------------

_IDENTITY = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)  # a, b, c, d, e, f as in SVG's matrix()


def _compose(m, n):
    """m then n inside it: the matrix of n's space seen from m's parent."""
    a, b, c, d, e, f = m
    p, q, r, s, t, u = n
    return (a * p + c * q, b * p + d * q, a * r + c * s, b * r + d * s, a * t + c * u + e, b * t + d * u + f)


def _apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def _parse_transform(text):
    matrix = _IDENTITY
    for name, args in re.findall(r"(\w+)\(([^)]*)\)", text):
        v = [float(n) for n in re.findall(r"-?[\d.]+(?:e-?\d+)?", args)]
        if name == "translate":
            step = (1.0, 0.0, 0.0, 1.0, v[0], v[1] if len(v) > 1 else 0.0)
        elif name == "scale":
            step = (v[0], 0.0, 0.0, v[1] if len(v) > 1 else v[0], 0.0, 0.0)
        elif name == "rotate":
            r = math.radians(v[0])
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0.0, 0.0)
            cs, sn = math.cos(r), math.sin(r)
            step = (cs, sn, -sn, cs, cx - cs * cx + sn * cy, cy - sn * cx - cs * cy)
        elif name == "matrix":
            step = tuple(v)
        else:
            raise ValueError(f"unknown transform {name}")
        matrix = _compose(matrix, step)
    return matrix


def _local_points(tag, attrs):
    number = lambda key: float(attrs.get(key, 0))  # noqa: E731
    if tag == "rect":
        x, y, w, h = number("x"), number("y"), number("width"), number("height")
        return [(x, y), (x + w, y + h)]
    if tag in ("circle", "ellipse"):
        rx = number("r") if tag == "circle" else number("rx")
        ry = number("r") if tag == "circle" else number("ry")
        return [(number("cx") - rx, number("cy") - ry), (number("cx") + rx, number("cy") + ry)]
    if tag == "line":
        return [(number("x1"), number("y1")), (number("x2"), number("y2"))]
    if tag in ("polygon", "polyline"):
        v = [float(n) for n in re.findall(r"-?[\d.]+", attrs["points"])]
        return list(zip(v[0::2], v[1::2]))
    if tag == "path":
        return _path_points(attrs["d"])
    return []


def _path_points(d):
    points, at = [], (0.0, 0.0)
    for command, args in re.findall(r"([MLHVQCAZ])([^MLHVQCAZ]*)", d):
        v = [float(n) for n in re.findall(r"-?[\d.]+(?:e-?\d+)?", args)]
        if command == "H":
            at = (v[-1], at[1])
        elif command == "V":
            at = (at[0], v[-1])
        elif command == "A":
            radius = max(v[0], v[1])
            end = (v[5], v[6])
            for x, y in (at, end):
                points += [(x - 2 * radius, y - 2 * radius), (x + 2 * radius, y + 2 * radius)]
            at = end
        elif command != "Z":
            pairs = list(zip(v[0::2], v[1::2]))
            points += pairs
            at = pairs[-1]
        points.append(at)
    return points
