"""The pieces every figure is made of: pictures with a pivot, figures with bones, slots, skins and
animations, and pose keyframes that turn into bone timelines.

Figure space is in canvas units with y pointing up and the feet at the origin. Pictures are drawn
in their own SVG space (y down) at their natural size in figure units; a picture's pivot is the
point that sits on its bone's origin.
"""

import json
import math

from palette import INK, WHITE, Family
from svgkit import Picture, fmt

# Parts that take their colour from a skin are painted in this white-to-grey body, so that a slot
# or attachment tint gives them the family's own light and shade.
NEUTRAL = Family("#ffffff", "#f6f5f4", "#d2d0d6")


def hex_colour(value):
    """'#ff9424' -> 'ff9424'."""
    return value.lstrip("#").lower()


# Pictures keep this many units of empty border around what they draw, for the soft edges.
CROP_MARGIN = 2


def crop_family(family):
    """Cuts pictures that share a frame and a pivot (every head piece is drawn on the head's) to
    what any of them draws: a renderer fills the whole frame, empty or not. They keep one frame,
    so layers drawn over each other stay in register to the pixel."""
    boxes = [box for box in (picture.content_box() for picture, _ in family.values()) if box]
    if not boxes:
        return
    picture, pivot = next(iter(family.values()))
    left = max(0, math.floor(min(b[0] for b in boxes)) - CROP_MARGIN)
    top = max(0, math.floor(min(b[1] for b in boxes)) - CROP_MARGIN)
    right = min(picture.width, math.ceil(max(b[2] for b in boxes)) + CROP_MARGIN)
    bottom = min(picture.height, math.ceil(max(b[3] for b in boxes)) + CROP_MARGIN)
    if (right - left) * (bottom - top) > 0.9 * picture.width * picture.height:
        return
    for name, (member, _) in family.items():
        member.crop(left, top, right - left, bottom - top)
        family[name] = (member, (pivot[0] - left, pivot[1] - top))


class Sheet:
    """Every picture the figures need, written once each."""

    def __init__(self):
        self.pictures = {}  # name -> (Picture, pivot)
        self.families = {}  # name -> the family it is cut with

    def add(self, name, picture, pivot, family=""):
        """`family` sets apart pictures that share a frame but are cut to their own: a hat or the
        back hair reaches far past the head, and lies over or under it rather than meeting its
        outline, so a pixel of drift between them does not show."""
        if name in self.pictures:
            raise SystemExit(f"figure picture {name} is drawn twice")
        self.pictures[name] = (picture, pivot)
        self.families[name] = family

    def crop(self):
        """Cuts every family of pictures to what it draws; before any attachment is placed."""
        families = {}
        for name, (picture, pivot) in self.pictures.items():
            key = (self.families[name], picture.width, picture.height, tuple(pivot))
            families.setdefault(key, {})[name] = (picture, pivot)
        for family in families.values():
            crop_family(family)
            self.pictures.update(family)

    def has(self, name):
        return name in self.pictures

    def attachment(self, name, offset=(0.0, 0.0), rotation=0.0, scale=1.0, colour=None, picture=None,
                   size=None, pivot=None):
        """An attachment placing picture `name` with its pivot on the bone origin (plus `offset`)."""
        if picture is None:
            picture_obj, pivot_px = self.pictures[name]
            width, height = picture_obj.width, picture_obj.height
            picture = f"figures/{name}"
        else:
            width, height = size
            pivot_px = pivot
        w, h = width * scale, height * scale
        # The picture's centre relative to its pivot, turned into figure space (y up).
        cx = (width / 2 - pivot_px[0]) * scale
        cy = -(height / 2 - pivot_px[1]) * scale
        r = math.radians(rotation)
        x = offset[0] + cx * math.cos(r) - cy * math.sin(r)
        y = offset[1] + cx * math.sin(r) + cy * math.cos(r)
        a = {"picture": picture, "x": round(x, 2), "y": round(y, 2), "width": round(w, 2), "height": round(h, 2)}
        if rotation:
            a["rotation"] = round(rotation, 2)
        if colour and hex_colour(colour) != "ffffff":
            a["color"] = hex_colour(colour)
        return a


class Figure:
    def __init__(self, name, size):
        self.name = name
        self.size = size
        self.bones = []
        self.slots = []
        self.aims = []
        self.skins = {}
        self.events = []
        self.animations = {}
        self.mixes = []
        self.default_mix = 0.1

    def bone(self, name, parent=None, x=0.0, y=0.0, rotation=0.0, scale_x=1.0, scale_y=1.0):
        b = {"name": name}
        if parent:
            b["parent"] = parent
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", scale_x, 1),
                                    ("scaleY", scale_y, 1)):
            if value != default:
                b[key] = round(value, 2)
        self.bones.append(b)

    def bone_names(self):
        return [b["name"] for b in self.bones]

    def slot(self, name, bone, attachment=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        self.slots.append(s)

    def slot_names(self):
        return [s["name"] for s in self.slots]

    def skin(self, name, entries):
        """entries: {slot: {attachment name: attachment}}; merged into an existing skin."""
        skin = self.skins.setdefault(name, {})
        for slot, attachments in entries.items():
            if slot not in self.slot_names():
                raise SystemExit(f"{self.name}: skin {name} fills the unknown slot {slot}")
            skin.setdefault(slot, {}).update(attachments)

    def animation(self, name, data):
        if name in self.animations:
            raise SystemExit(f"{self.name}: animation {name} is made twice")
        for event in data.get("events", []):
            if event[1] not in self.events:
                self.events.append(event[1])
        for bone in data.get("bones", {}):
            if bone not in self.bone_names():
                raise SystemExit(f"{self.name}: animation {name} moves the unknown bone {bone}")
        for slot in data.get("slots", {}):
            if slot not in self.slot_names():
                raise SystemExit(f"{self.name}: animation {name} keys the unknown slot {slot}")
        self.animations[name] = data

    def mix(self, a, b, seconds):
        self.mixes.append({"from": a, "to": b, "duration": seconds})

    def to_json(self):
        data = {"name": self.name, "size": [self.size[0], self.size[1]], "defaultMix": self.default_mix,
                "bones": self.bones, "slots": self.slots}
        if self.aims:
            data["aims"] = self.aims
        data["skins"] = self.skins
        data["events"] = self.events
        data["animations"] = self.animations
        if self.mixes:
            data["mixes"] = self.mixes
        return json.dumps(data, separators=(",", ":"), sort_keys=False) + "\n"


def _num(v):
    return round(float(v), 2)


def motion(duration, keys, events=(), slots=None, stepped=()):
    """An animation from pose keyframes.

    keys: [(time, {bone: pose})] where a pose is a rotation in degrees, or a dict with any of
    "r" (rotation), "t" ((x, y) translation) and "s" ((x, y) or a number, scale). Every bone and
    property that appears in some keyframe gets a key at every keyframe time; where a keyframe
    leaves it out it goes back to its set-up value. `stepped` names keyframe times that hold.
    """
    times = [t for t, _ in keys]
    if times != sorted(times):
        raise SystemExit("keyframes out of order")
    props = {}
    for _, pose in keys:
        for bone, p in pose.items():
            p = {"r": p} if isinstance(p, (int, float)) else p
            props.setdefault(bone, set()).update(p.keys())
    bones = {}
    for bone, used in props.items():
        timeline = {}
        for prop, name in (("r", "rotate"), ("t", "translate"), ("s", "scale")):
            if prop not in used:
                continue
            out = []
            for t, pose in keys:
                p = pose.get(bone, {})
                p = {"r": p} if isinstance(p, (int, float)) else p
                if prop == "r":
                    key = [_num(t), _num(p.get("r", 0))]
                elif prop == "t":
                    x, y = p.get("t", (0, 0))
                    key = [_num(t), _num(x), _num(y)]
                else:
                    s = p.get("s", (1, 1))
                    if isinstance(s, (int, float)):
                        s = (s, s)
                    key = [_num(t), _num(s[0]), _num(s[1])]
                if t in stepped:
                    key.append("stepped")
                out.append(key)
            timeline[name] = out
        bones[bone] = timeline
    data = {"duration": _num(duration), "bones": bones}
    if slots:
        data["slots"] = slots
    if events:
        data["events"] = [[_num(t), name] for t, name in events]
    return data


def show(slot_keys):
    """Slot attachment keys: {slot: [(time, name or None)]} -> the file's form."""
    return {slot: {"attachment": [[_num(t), name] for t, name in keys]} for slot, keys in slot_keys.items()}


def fade(slot, keys):
    """Slot colour keys: [(time, 'rrggbbaa')]."""
    return {slot: {"color": [[_num(t), c] for t, c in keys]}}


def merge_slots(*parts):
    out = {}
    for part in parts:
        for slot, timeline in part.items():
            out.setdefault(slot, {}).update(timeline)
    return out


def new_picture(width, height):
    return Picture(width, height)


__all__ = ["Sheet", "Figure", "motion", "show", "fade", "merge_slots", "NEUTRAL", "INK", "WHITE", "fmt",
           "new_picture", "hex_colour"]
