#!/usr/bin/env python3
"""Writes the level-play content: the game scene, the HUD, the animations, the vehicle templates
and the test levels. Run from the repository root: python3 tools/content/make_levelplay.py"""

import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

ASPHALT = [0.16, 0.17, 0.19, 1]
LINE = [0.95, 0.95, 0.95, 1]
YELLOW = [0.98, 0.78, 0.1, 1]
BLACK = [0.08, 0.08, 0.08, 1]
METAL = [0.78, 0.8, 0.84, 1]
CYAN = [0.1, 0.9, 1.0, 1]
ORANGE = [1.0, 0.5, 0.1, 1]
RED = [0.85, 0.12, 0.1, 1]
BLUE = [0.15, 0.45, 1.0, 1]
NET = [0.9, 0.9, 0.9, 0.35]
SEA = [0.05, 0.32, 0.52, 1]

# Shapes and patterns of the renderer, by number.
BOX, WEDGE, CYL, SPHERE, LOOP, PIPE, QUAD, RBOX = range(8)
P_NONE, P_CHECKER, P_STRIPES, P_GRID, P_ARROWS, P_NOISE, P_HAZARD = range(7)


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def r(x):
    return round(x, 4)


def node(name, components=None, children=None, pos=None, rot=None, scale=None, tag=None, active=None):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if active is not None:
        n["active"] = active
    t = {}
    if pos is not None:
        t["position"] = [r(v) for v in pos]
    if rot is not None:
        t["rotation"] = [r(v) for v in rot]
    if scale is not None:
        t["scale"] = [r(v) for v in scale]
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def mesh(shape, size, color, pattern=None, pattern_color=None, scale=None, emission=None, static=True):
    f = {"shape": shape, "size": [r(v) for v in size], "color": color, "isStatic": static}
    if pattern is not None:
        f["pattern"] = pattern
        f["patternColor"] = pattern_color or BLACK
        f["textureScale"] = scale or [1, 1]
    if emission:
        f["emission"] = emission
    return comp("MeshRenderer", **f)


def ref(path):
    return {"ref": path}


def asset(path):
    return {"asset": path}


def call(target, op, arg=None, component=None):
    c = {"target": ref(target), "op": op}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


# ---------------------------------------------------------------- track pieces

def road(name, p0, p1, width=10, thick=0.6, tag="Ramp", color=ASPHALT, lines=True, pattern=None):
    """A straight road piece whose top runs along the centre line p0 -> p1 (same x)."""
    dy, dz = p1[1] - p0[1], p1[2] - p0[2]
    length = math.hypot(dy, dz)
    theta = math.atan2(dy, dz)
    up = (0, math.cos(theta), -math.sin(theta))
    mid = [(p0[i] + p1[i]) / 2 for i in range(3)]
    centre = [mid[i] - up[i] * thick / 2 for i in range(3)]
    comps = [comp("BoxCollider", size=[width, thick, r(length)]),
             mesh(BOX, [width, thick, length], color, pattern, YELLOW if pattern == P_HAZARD else None,
                  [0.5, 0.5] if pattern == P_HAZARD else None)]
    kids = []
    if lines:
        for side in (-1, 1):
            kids.append(node("Edge", [mesh(BOX, [0.3, 0.05, length], LINE)],
                             pos=[side * (width / 2 - 0.4), thick / 2 + 0.03, 0]))
    return node(name, comps, kids or None, pos=centre, rot=[-math.degrees(theta), 0, 0], tag=tag)


def zone(name, tag, pos, size, rot=None, children=None, active=None):
    """A trigger volume. It is never drawn (from inside, a drawn volume tints the whole screen):
    what a player should see of it is a child piece of its own."""
    return node(name, [comp("BoxCollider", size=size, isTrigger=True)], children, pos=pos, rot=rot, tag=tag,
                active=active)


# Pieces every test level uses, placed by the level.
def checkpoint(name, pos):
    """A blue gate over the road around the checkpoint's volume (10 x 6 m, standing on the road)."""
    post = lambda side: node("Post" + side, [mesh(BOX, [0.5, 6, 0.5], BLUE, emission=[0.02, 0.08, 0.2])],
                             pos=[5.4 if side == "R" else -5.4, 0, 0])
    gate = node("Gate", None, [post("L"), post("R"),
                               node("Bar", [mesh(BOX, [11.3, 0.5, 0.5], BLUE, emission=[0.02, 0.08, 0.2])], pos=[0, 2.75, 0])])
    return zone(name, "Checkpoint", pos, [10, 6, 2], children=[gate])


def net(name, pos, size):
    """The net under a jump: lands a car that falls short; seen as a grid a little below its volume."""
    return zone(name, "Ramp", pos, size, children=[
        node("Net", [mesh(BOX, [size[0], 0.1, size[2]], NET, P_GRID, [0.2, 0.2, 0.2, 1], [1, 1])])])


def boost_pad(z):
    return zone("BoostPad", "Boost", [0, 0.6, z], [8, 1.2, 4], children=[
        node("Arrows", [mesh(QUAD, [8, 0, 4], [0.04, 0.16, 0.42, 1], P_ARROWS, CYAN, [0.5, 0.5],
                             emission=[0.1, 0.5, 0.9], static=False)], pos=[0, -0.55, 0])])


def camera_net(z):
    """The net under a filmed jump."""
    return net("CameraNet", [0, -18, z], [16, 1, 20])


def finish(pos):
    post = lambda name, x: node(name, [mesh(BOX, [0.6, 7, 0.6], [1, 1, 1, 1], P_CHECKER, BLACK, [1, 1])], pos=[x, 0.5, 0])
    return zone("Finish", "LevelComplete", pos, [10, 6, 3], children=[
        node("Arch", [mesh(BOX, [12, 1, 1], [1, 1, 1, 1], P_CHECKER, BLACK, [1, 1])], pos=[0, 4, 0]),
        post("PostL", -5.8), post("PostR", 5.8)])


def hammer(z):
    """The ram that punches across the right half of the road from a pillar beside it (props.py)."""
    import props  # here, not at the top: props builds on this script's helpers
    return props.piston_hammer("Track/Hammer", z, side=1, reach=6.0)


def piers(points):
    return [node("Pier%d" % i, [mesh(CYL, [1.2, 40, 0], [0.6, 0.62, 0.66, 1])], pos=[x, -20.6, z])
            for i, (x, z) in enumerate(points)]


def loop_collider(radius, offset, width=10, segments=96):
    verts, tris = [], []
    for i in range(segments + 1):
        a = 2 * math.pi * i / segments
        c = (offset * i / segments, radius - radius * math.cos(a), radius * math.sin(a))
        verts.append([r(c[0] - width / 2), r(c[1]), r(c[2])])
        verts.append([r(c[0] + width / 2), r(c[1]), r(c[2])])
        if i == 0:
            continue
        b = 2 * i
        tris += [b - 2, b - 1, b, b - 1, b + 1, b]
    return comp("MeshCollider", vertices=verts, triangles=tris)


def loop_point(radius, offset, u):
    a = 2 * math.pi * u
    return (offset * u, radius - radius * math.cos(a), radius * math.sin(a))


# ---------------------------------------------------------------- animations

def anim(path, length, curves=None, events=None, wrap="once"):
    doc = {"kind": "animation", "length": length, "wrap": wrap, "curves": curves or []}
    if events:
        doc["events"] = events
    write("Animations/" + path, doc)
    return asset("Animations/" + path)


def make_animations():
    anim("Countdown", 4.2, events=[{"time": t, "function": "EnableCountdownObj"} for t in (0.0, 1.0, 2.0, 3.0, 4.0)])
    # Start show 1: the lift lowers the car onto the start line while the camera circles it.
    anim("StartLift", 3.4, curves=[
        {"path": "Lift", "property": "position", "keys": [[0, [0, 16, -6]], [2.6, [0, 0, 0]]]},
        {"path": "Cam", "property": "active", "keys": [[0, True]]},
        {"path": "Cam", "property": "position", "keys": [[0, [14, 20, 8]], [1.6, [10, 8, -10]], [3.4, [0, 4, -12]]]},
        {"path": "Cam", "property": "rotation", "keys": [[0, [40, -120, 0]], [1.6, [20, -45, 0]], [3.4, [10, 0, 0]]]},
    ], events=[{"time": 0.05, "function": "PlayCurrentSoundEffect"},
               {"time": 3.0, "function": "ExtraFunction_GasForCarStartAnimation"},
               {"time": 3.2, "function": "LevelStartWithTimer_Handling"},
               {"time": 3.2, "function": "HUDBUTTONSTATUS_SkipStartAnimation", "arg": False}])
    # Start show 2: the sled pulls the car in from behind along the deck.
    anim("StartSled", 3.4, curves=[
        {"path": "Sled", "property": "position", "keys": [[0, [0, 0, -24]], [2.8, [0, 0, 0]]]},
        {"path": "Cam", "property": "active", "keys": [[0, True]]},
        {"path": "Cam", "property": "position", "keys": [[0, [-8, 3, 10]], [3.4, [-3, 4, -11]]]},
        {"path": "Cam", "property": "rotation", "keys": [[0, [10, 160, 0]], [3.4, [12, 10, 0]]]},
    ], events=[{"time": 0.05, "function": "PlayCurrentSoundEffect"},
               {"time": 3.0, "function": "ExtraFunction_GasForCarStartAnimation"},
               {"time": 3.2, "function": "LevelStartWithTimer_Handling"},
               {"time": 3.2, "function": "HUDBUTTONSTATUS_SkipStartAnimation", "arg": False}])
    anim("SkipStart", 0.5, events=[{"time": 0.4, "function": "LevelStartWithTimer_Handling"},
                                   {"time": 0.4, "function": "HUDBUTTONSTATUS_SkipStartAnimation", "arg": False}])
    for i, (a, b) in enumerate([((6, 3, -8), (3, 2, 6)), ((-6, 2, -6), (-4, 5, 4)), ((0, 8, -4), (0, 3, 8)),
                                ((8, 1.5, 0), (-8, 1.5, 0)), ((3, 10, 3), (-3, 4, -8))], start=1):
        anim("InCam%d" % i, 4.0, curves=[{"path": "", "property": "position", "keys": [[0, list(a)], [4, list(b)]]}])
    anim("InCam4Back", 1.5, curves=[{"path": "", "property": "position", "keys": [[0, [-8, 1.5, 0]], [1.5, [0, 3, -9]]]}])


# ---------------------------------------------------------------- vehicles

STYLES = {
    # The chassis of each style: length, width, wheel radius, ride (m). What sits on it is each
    # vehicle's own look (LOOKS below).
    "sedan": (4.2, 1.8, 0.38, 0.0),
    "hatch": (3.8, 1.75, 0.36, 0.0),
    "coupe": (4.3, 1.85, 0.38, -0.05),
    "tall": (4.5, 1.95, 0.46, 0.25),
    "sports": (4.4, 1.9, 0.38, -0.1),
    "buggy": (3.6, 1.8, 0.45, 0.15),
    "formula": (4.6, 1.6, 0.36, -0.12),
}

STYLE_OF = {
    "sedan": "sedan", "hatch": "hatch", "coupe": "coupe", "SUV (tall)": "tall", "roadster": "sports",
    "taxi sedan": "sedan", "rally hatch": "hatch", "van (tall)": "tall", "muscle coupe": "coupe",
    "buggy": "buggy", "police sedan": "sedan", "truck (tall)": "tall", "sports": "sports",
    "drift coupe": "coupe", "classic": "sedan", "pickup": "tall", "race coupe": "sports", "hot rod": "coupe",
    "GT": "sports", "stock car": "coupe", "prototype": "formula", "hypercar": "sports",
    "jet-assisted (trial)": "formula", "electric": "sports", "formula": "formula", "jet car": "formula",
    "monster truck (tall)": "tall", "legend GT": "sports",
}

STYLE_BY_INDEX = ["sedan", "hatch", "coupe", "SUV (tall)", "roadster", "taxi sedan", "rally hatch", "van (tall)",
                  "muscle coupe", "buggy", "police sedan", "truck (tall)", "sports", "drift coupe", "classic", "pickup",
                  "race coupe", "hot rod", "GT", "stock car", "prototype", "hypercar", "jet-assisted (trial)",
                  "electric", "formula", "jet car", "monster truck (tall)", "legend GT"]

def handling_from_ratings(speed, accel, brake):
    """The car controller's top speed, pull and braking for a vehicle record's ratings (0..1 each),
    so that a better-rated car is faster, pulls harder and stops shorter. This is the only copy
    of the formula: the game drives with the numbers written into the vehicle templates."""
    clamp = lambda v: max(0.0, min(1.0, v))
    top = 30 + 25 * clamp(speed)  # m/s: 108 .. 198 km/h
    return {
        "topSpeed": r(top), "boostTopSpeed": r(top * 1.4),
        "engineForce": r(4000 + 8000 * clamp(accel)),  # N on a 1.3 t car: 3 .. 9 m/s^2
        "brakeForce": r(5000 + 10000 * clamp(brake)),  # N: about 4 .. 11 m/s^2
    }


# ---- vehicle looks
#
# Each vehicle has a look of its own: body proportions inside its style, a paint colour and an
# accent colour no other vehicle has, and the parts that say what it is (the police car's light
# bar, the cab's sign, the monster truck's tyres...). Looks are drawn only: none of these parts
# has a collider, and the wheels' places, the chassis box and the handling come from the style
# alone, so a look never changes how a vehicle drives.

GLASS = [0.1, 0.13, 0.19, 1]
TYRE = [0.05, 0.05, 0.06, 1]
CHROME = [0.86, 0.88, 0.92, 1]
DARK = [0.08, 0.08, 0.09, 1]
WHITE = [0.95, 0.95, 0.96, 1]
HEAD_GLOW = [0.9, 0.85, 0.6]
TAIL_GLOW = [0.55, 0.02, 0.0]


def part(name, size, color, pos, shape=RBOX, rot=None, emission=None, pattern=None, pattern_color=None, tex=None,
         children=None):
    return node(name, [mesh(shape, size, color, pattern, pattern_color, tex, emission, static=False)], children,
                pos=pos, rot=rot)


def cyl_along_z(name, radius, length, color, pos, emission=None):
    return part(name, [radius, length, 0], color, pos, CYL, rot=[90, 0, 0], emission=emission)


def pair(x, make):
    """Two copies of a part, mirrored across the centre line (make(side, x) for side L and R)."""
    return [make("L", -x), make("R", x)]


class Frame:
    """Where a look's parts go: the style's chassis (fixed) and the look's body (its own)."""

    def __init__(self, style, look):
        length, width, wheel_r, ride = style
        self.L, self.W, self.wr = length, width, wheel_r
        self.wy = -0.35 - ride * 0.2                 # wheel centres
        self.g = self.wy - wheel_r                   # the road under the wheels
        self.wx, self.wz = width / 2 - 0.05, length * 0.31
        self.bl = look.get("bl", length)
        self.bw = look.get("bw", width)
        self.bh = look.get("bh", 0.6)
        self.bz = look.get("bz", 0.0)
        self.base = self.g + look.get("clear", 0.18)  # body bottom
        self.top = self.base + self.bh               # body top
        self.front = self.bz + self.bl / 2
        self.rear = self.bz - self.bl / 2
        cab = look.get("cab")
        if cab:
            self.ch, self.cl, self.cz, self.cw = cab
            self.roof = self.top + self.ch - 0.04
        else:
            self.ch = self.cl = 0
            self.cz = look.get("cz", 0.0)
            self.cw = 0.8
            self.roof = self.top


# ---- the parts looks are made of

def body(f, look):
    kids = [part("Body", [f.bw, f.bh, f.bl], look["paint"], [0, f.base + f.bh / 2, f.bz])]
    if look.get("cab"):
        kids.append(part("Cabin", [f.bw * f.cw, f.ch, f.cl], GLASS, [0, f.top + f.ch / 2 - 0.04, f.cz]))
        roof = look.get("roof", look["paint"])
        if roof:
            kids.append(part("Roof", [f.bw * f.cw - 0.06, 0.07, f.cl * 0.78], roof,
                             [0, f.roof + 0.02, f.cz - f.cl * 0.04]))
    return kids


def lamps(f, head_y=None, tail_y=None, spread=None):
    """Headlights at the front, tail lights at the back."""
    hy = f.top - 0.14 if head_y is None else head_y
    ty = f.top - 0.12 if tail_y is None else tail_y
    x = f.bw / 2 - 0.3 if spread is None else spread
    kids = pair(x, lambda s, px: part("Headlight" + s, [0.34, 0.1, 0.05], [1, 0.97, 0.86, 1],
                                      [px, hy, f.front - 0.005], BOX, emission=HEAD_GLOW))
    kids += pair(x, lambda s, px: part("Taillight" + s, [0.3, 0.08, 0.05], [0.9, 0.06, 0.05, 1],
                                       [px, ty, f.rear + 0.005], BOX, emission=TAIL_GLOW))
    return kids


def grille(f, color, w=0.7, h=0.14, y=None):
    return [part("Grille", [w, h, 0.05], color, [0, f.top - 0.18 if y is None else y, f.front], BOX)]


def bumpers(f, color, h=0.12):
    y = f.base + 0.1
    return [part("BumperFront", [f.bw * 0.98, h, 0.16], color, [0, y, f.front + 0.02]),
            part("BumperRear", [f.bw * 0.98, h, 0.16], color, [0, y, f.rear - 0.02])]


def side_band(f, color, h=0.12, y=None, length=0.86, name="Band", pattern=None, pattern_color=None, emission=None):
    """A band of paint along both sides."""
    y = f.base + f.bh * 0.5 if y is None else y
    return pair(f.bw / 2 + 0.006, lambda s, x: part(name + s, [0.02, h, f.bl * length], color, [x, y, f.bz], BOX,
                                                   emission=emission, pattern=pattern, pattern_color=pattern_color,
                                                   tex=[6, 6] if pattern else None))


def stripes(f, color, width=0.2, gap=0.14, roof=True):
    """Racing stripes over the bonnet, the roof and the boot."""
    kids = []
    cab_front = f.cz + f.cl / 2
    cab_rear = f.cz - f.cl / 2
    for s, x in (("L", -(gap + width) / 2), ("R", (gap + width) / 2)):
        hood = f.front - cab_front
        kids.append(part("StripeHood" + s, [width, 0.02, hood], color, [x, f.top + 0.005, cab_front + hood / 2], BOX))
        boot = cab_rear - f.rear
        if boot > 0.1:
            kids.append(part("StripeBoot" + s, [width, 0.02, boot], color, [x, f.top + 0.005, f.rear + boot / 2], BOX))
        if roof and f.ch:
            kids.append(part("StripeRoof" + s, [width, 0.02, f.cl * 0.74], color,
                             [x, f.roof + 0.06, f.cz - f.cl * 0.04], BOX))
    return kids


def roundels(f, color, number_color, r=0.26, z=None, y=None, roof=False):
    """Number roundels on the doors (and the roof)."""
    z = f.cz if z is None else z
    y = f.base + f.bh * 0.5 if y is None else y
    kids = []
    for s, x in (("L", -(f.bw / 2 + 0.012)), ("R", f.bw / 2 + 0.012)):
        kids.append(part("Roundel" + s, [r, 0.02, 0], color, [x, y, z], CYL, rot=[0, 0, 90]))
        kids.append(part("Number" + s, [0.06, r * 1.1, 0.03], number_color, [x * 1.006, y, z], BOX))
    if roof:
        kids.append(part("RoundelRoof", [r * 1.2, 0.02, 0], color, [0, f.roof + 0.06, f.cz], CYL))
        kids.append(part("NumberRoof", [0.07, 0.03, r * 1.3], number_color, [0, f.roof + 0.075, f.cz], BOX))
    return kids


def spoiler(f, color, w=None, h=0.05, d=0.3, lift=0.28, z=None, stands=True, plates=False, name="Wing"):
    """A wing across the back on two stands."""
    w = f.bw * 0.94 if w is None else w
    z = f.rear + d / 2 + 0.05 if z is None else z
    y = f.top + lift
    kids = [part(name, [w, h, d], color, [0, y, z], BOX)]
    if stands and lift > 0.06:
        kids += pair(w * 0.32, lambda s, x: part(name + "Stand" + s, [0.05, lift, 0.12], DARK,
                                                [x, f.top + lift / 2, z], BOX))
    if plates:
        kids += pair(w / 2, lambda s, x: part(name + "Plate" + s, [0.03, 0.22, d + 0.06], color, [x, y - 0.06, z], BOX))
    return kids


def lip(f, color, w=None, h=0.05, d=0.16, name="Lip"):
    """A low spoiler on the boot lid."""
    w = f.bw * 0.9 if w is None else w
    return [part(name, [w, h, d], color, [0, f.top + h / 2, f.rear + d / 2 + 0.02], BOX)]


def splitter(f, color, w=None):
    w = f.bw * 0.96 if w is None else w
    return [part("Splitter", [w, 0.04, 0.22], color, [0, f.base + 0.02, f.front + 0.06], BOX)]


def exhausts(f, color, xs, r=0.06, y=None, length=0.22):
    y = f.base + 0.1 if y is None else y
    return [cyl_along_z("Exhaust%d" % i, r, length, color, [x, y, f.rear - 0.05]) for i, x in enumerate(xs)]


def scoop(f, color, w=0.6, h=0.14, l=0.7, z=None):
    z = (f.front + f.cz + f.cl / 2) / 2 if z is None else z
    return [part("Scoop", [w, h, l], color, [0, f.top + h / 2 - 0.01, z])]


def roof_rack(f, color, cargo=None):
    y = f.roof + 0.14
    kids = pair(f.bw * f.cw / 2 - 0.06, lambda s, x: part("RackRail" + s, [0.05, 0.05, f.cl * 0.9], color,
                                                         [x, y, f.cz], BOX))
    kids += [part("RackBar%d" % i, [f.bw * f.cw, 0.04, 0.05], color, [0, y, f.cz + dz], BOX)
             for i, dz in enumerate((-f.cl * 0.4, 0, f.cl * 0.4))]
    if cargo:
        kids.append(part("Cargo", [f.bw * f.cw * 0.7, 0.22, f.cl * 0.6], cargo, [0, y + 0.13, f.cz]))
    return kids


def bull_bar(f, color, h=0.45):
    z = f.front + 0.16
    kids = pair(f.bw * 0.3, lambda s, x: part("BullBarPost" + s, [0.07, h, 0.07], color,
                                             [x, f.base + h / 2 + 0.02, z], BOX))
    kids += [part("BullBarTop", [f.bw * 0.72, 0.07, 0.07], color, [0, f.base + h, z], BOX),
             part("BullBarLow", [f.bw * 0.8, 0.07, 0.07], color, [0, f.base + 0.14, z], BOX)]
    return kids


def flares(f, color, grow=0.1, h=0.22):
    """Wide arches over the four wheels."""
    y = f.wy + f.wr * 0.82
    kids = []
    for zname, z in (("Front", f.wz), ("Rear", -f.wz)):
        kids += pair(f.bw / 2 + grow / 2 - 0.02, lambda s, x: part("Flare" + zname + s,
                                                                   [grow + 0.06, h, f.wr * 2.4], color, [x, y, z]))
    return kids


def glow_strip(f, name, color, glow, y, z, w=None):
    return [part(name, [f.bw * 0.86 if w is None else w, 0.05, 0.04], color, [0, y, z], BOX, emission=glow)]


def hubs(color, wheel_r, size=0.55):
    """The hub of a wheel, as a child of the wheel (whose axis is the wheel's local y)."""
    return [part("Hub", [wheel_r * size, 0.32, 0], color, [0, 0, 0], CYL)]


# ---- one look per vehicle, in catalogue order

def look_sedan(f, k):
    return (body(f, k) + lamps(f) + grille(f, k["accent"]) + bumpers(f, k["accent"]) +
            side_band(f, k["accent"], h=0.04, y=f.base + f.bh * 0.62, name="Trim"))


def look_hatch(f, k):
    return (body(f, k) + lamps(f) + grille(f, DARK, w=0.6) + bumpers(f, DARK) +
            [part("HatchSpoiler", [f.bw * f.cw, 0.05, 0.22], k["accent"], [0, f.roof + 0.03, f.cz - f.cl / 2 - 0.02])])


def look_coupe(f, k):
    return (body(f, k) + lamps(f, spread=f.bw / 2 - 0.26) + grille(f, DARK, w=0.9, h=0.1) +
            stripes(f, k["accent"], width=0.5, gap=0, roof=False) +
            side_band(f, k["accent"], h=0.1, y=f.base + 0.08, name="Skirt") + lip(f, k["accent"]))


def look_suv(f, k):
    spare = part("Spare", [f.wr * 0.95, 0.26, 0], TYRE, [0, f.base + f.bh * 0.55, f.rear - 0.14], CYL, rot=[90, 0, 0],
                 children=[part("SpareHub", [f.wr * 0.5, 0.28, 0], k["accent"], [0, 0, 0], CYL)])
    return (body(f, k) + lamps(f) + grille(f, DARK, w=0.9, h=0.22) + roof_rack(f, DARK, cargo=k["accent"]) +
            bull_bar(f, DARK) + flares(f, DARK) + [spare])


def look_roadster(f, k):
    seat_y = f.top + 0.1
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.32)
    kids += [part("Windscreen", [f.bw * 0.78, 0.28, 0.05], GLASS, [0, f.top + 0.13, f.cz + 0.5], BOX, rot=[-28, 0, 0]),
             part("Cockpit", [f.bw * 0.7, 0.1, 1.0], DARK, [0, f.top - 0.02, f.cz - 0.05], BOX)]
    kids += pair(0.36, lambda s, x: part("Seat" + s, [0.48, 0.34, 0.3], k["accent"], [x, seat_y, f.cz - 0.4]))
    kids += pair(0.36, lambda s, x: part("Fairing" + s, [0.44, 0.2, 0.9], k["paint"], [x, f.top + 0.06, f.cz - 0.95]))
    kids += side_band(f, k["accent"], h=0.05, y=f.top - 0.12, name="Trim")
    return kids


def look_taxi(f, k):
    sign = part("TaxiSign", [0.62, 0.2, 0.3], [1, 0.95, 0.7, 1], [0, f.roof + 0.15, f.cz], emission=[0.55, 0.5, 0.2])
    return (body(f, k) + lamps(f) + grille(f, k["accent"]) + bumpers(f, k["accent"]) + [sign] +
            side_band(f, WHITE, h=0.16, name="Checker", pattern=P_CHECKER, pattern_color=k["accent"]))


def look_rally(f, k):
    pod_y, pod_z = f.base + f.bh * 0.55, f.front + 0.09
    kids = body(f, k) + lamps(f) + grille(f, DARK, w=0.6) + bumpers(f, DARK)
    kids.append(part("LightPodBar", [f.bw * 0.7, 0.05, 0.06], DARK, [0, pod_y - 0.05, pod_z], BOX))
    kids += [cyl_along_z("PodLamp%d" % i, 0.11, 0.1, [1, 0.97, 0.85, 1], [x, pod_y + 0.06, pod_z + 0.02],
                         emission=HEAD_GLOW) for i, x in enumerate((-0.45, -0.15, 0.15, 0.45))]
    kids += [part("RoofScoop", [0.36, 0.1, 0.4], k["accent"], [0, f.roof + 0.08, f.cz + f.cl * 0.2])]
    kids += spoiler(f, k["accent"], w=f.bw * f.cw, lift=0.08, z=f.cz - f.cl / 2 + 0.05, stands=False, d=0.28)
    kids += side_band(f, k["accent"], h=0.1, y=f.base + f.bh * 0.28, name="Stripe")
    kids += roundels(f, WHITE, DARK, r=0.24, z=f.cz + 0.1)
    kids += pair(f.wx, lambda s, x: part("MudFlap" + s, [0.3, 0.3, 0.03], DARK, [x, f.g + 0.25, -f.wz - f.wr - 0.05],
                                         BOX))
    return kids


def look_van(f, k):
    nose = part("Nose", [f.bw * 0.98, 0.55, 0.7], k["paint"], [0, f.base + 0.28, f.front - 0.3])
    kids = [nose, part("Body", [f.bw, f.bh, f.bl - 0.6], k["paint"], [0, f.base + f.bh / 2, f.bz - 0.3])]
    box_front = f.bz - 0.3 + (f.bl - 0.6) / 2
    kids.append(part("Windscreen", [f.bw * 0.9, 0.5, 0.05], GLASS, [0, f.top - 0.35, box_front + 0.01], BOX))
    kids += pair(f.bw / 2 + 0.005, lambda s, x: part("SideWindow" + s, [0.03, 0.4, 0.6], GLASS,
                                                    [x, f.top - 0.35, box_front - 0.4], BOX))
    kids += side_band(f, k["accent"], h=0.22, y=f.base + f.bh * 0.42, length=0.7, name="Band")
    kids += [part("RoofDeflector", [f.bw * 0.9, 0.14, 0.6], k["accent"], [0, f.top + 0.05, box_front - 0.4])]
    kids += lamps(f, head_y=f.base + 0.38, tail_y=f.base + 0.5)
    kids += bumpers(f, DARK)
    return kids


def look_muscle(f, k):
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.28) + grille(f, DARK, w=1.1, h=0.16)
    kids += stripes(f, k["accent"], width=0.18, gap=0.12)
    kids += scoop(f, DARK, w=0.5, h=0.16, l=0.6)
    kids += [part("Ducktail", [f.bw * 0.92, 0.1, 0.3], k["paint"], [0, f.top + 0.04, f.rear + 0.18])]
    kids += pair(f.bw / 2 + 0.03, lambda s, x: cyl_along_z("SidePipe" + s, 0.06, 1.3, CHROME, [x, f.base + 0.1, 0]))
    kids += exhausts(f, CHROME, (-0.5, -0.35, 0.35, 0.5))
    return kids


def look_buggy(f, k):
    kids = [part("Body", [f.bw * 0.72, f.bh, f.bl * 0.78], k["paint"], [0, f.base + f.bh / 2, f.bz]),
            part("Nose", [f.bw * 0.6, 0.22, 0.8], k["paint"], [0, f.base + f.bh + 0.06, f.front - 0.8])]
    cage_y, cage_h = f.top + 0.62, 0.62
    cz0, cz1 = f.cz + 0.45, f.cz - 0.7
    for zname, z in (("Front", cz0), ("Rear", cz1)):
        kids += pair(0.55, lambda s, x: part("Cage" + zname + s, [0.06, cage_h, 0.06], k["accent"],
                                             [x, f.top + cage_h / 2, z], BOX))
    kids += pair(0.55, lambda s, x: part("CageRail" + s, [0.06, 0.06, cz0 - cz1 + 0.06], k["accent"],
                                         [x, cage_y, (cz0 + cz1) / 2], BOX))
    kids += [part("CageBar%d" % i, [1.16, 0.06, 0.06], k["accent"], [0, cage_y, z], BOX)
             for i, z in enumerate((cz0, cz1))]
    kids += [part("Seat", [0.5, 0.4, 0.4], DARK, [0, f.top + 0.12, f.cz - 0.45])]
    kids += [cyl_along_z("CageLamp%d" % i, 0.09, 0.1, [1, 0.97, 0.85, 1], [x, cage_y + 0.1, cz0 + 0.04],
                         emission=HEAD_GLOW) for i, x in enumerate((-0.3, 0.3))]
    kids.append(part("Spare", [0.36, 0.22, 0], TYRE, [0, f.top + 0.22, f.rear + 0.25], CYL, rot=[80, 0, 0]))
    kids += pair(0.3, lambda s, px: part("Taillight" + s, [0.2, 0.08, 0.05], [0.9, 0.06, 0.05, 1],
                                         [px, f.top - 0.1, f.bz - f.bl * 0.39], BOX, emission=TAIL_GLOW))
    return kids


def look_police(f, k):
    kids = body(f, k) + lamps(f) + grille(f, DARK)
    door_len = f.cl * 0.9
    kids += pair(f.bw / 2 + 0.006, lambda s, x: part("Door" + s, [0.02, f.bh * 0.7, door_len], k["accent"],
                                                    [x, f.base + f.bh * 0.5, f.cz], BOX))
    bar_y = f.roof + 0.12
    kids += [part("LightBar", [f.bw * 0.62, 0.06, 0.26], DARK, [0, bar_y - 0.04, f.cz]),
             part("LightRed", [f.bw * 0.28, 0.1, 0.22], [1, 0.1, 0.08, 1], [-f.bw * 0.16, bar_y + 0.03, f.cz],
                  emission=[0.9, 0.05, 0.03]),
             part("LightBlue", [f.bw * 0.28, 0.1, 0.22], [0.1, 0.3, 1, 1], [f.bw * 0.16, bar_y + 0.03, f.cz],
                  emission=[0.05, 0.2, 1.0])]
    kids += [part("PushBar", [f.bw * 0.6, 0.3, 0.08], DARK, [0, f.base + 0.26, f.front + 0.12], BOX)]
    kids += roundels(f, [1, 0.82, 0.2, 1], k["accent"], r=0.16, z=f.cz + f.cl * 0.25, y=f.base + f.bh * 0.6)
    return kids


def look_truck(f, k):
    cab_len = 1.9
    cab_z = f.front - cab_len / 2
    box_len = f.bl - cab_len - 0.1
    box_z = f.rear + box_len / 2
    kids = [part("Body", [f.bw, f.bh, cab_len], k["paint"], [0, f.base + f.bh / 2, cab_z]),
            part("Cabin", [f.bw * 0.9, 0.62, 1.1], GLASS, [0, f.top + 0.27, cab_z - 0.3]),
            part("Roof", [f.bw * 0.86, 0.08, 0.9], k["paint"], [0, f.top + 0.6, cab_z - 0.35]),
            part("CargoBox", [f.bw + 0.04, 1.5, box_len], k["accent"], [0, f.base + 0.75 + 0.1, box_z]),
            part("CargoBand", [f.bw + 0.08, 0.24, box_len * 0.9], k["paint"], [0, f.base + 0.9, box_z], BOX)]
    kids += [part("Grille", [f.bw * 0.7, 0.4, 0.06], CHROME, [0, f.base + 0.42, f.front], BOX)]
    kids += pair(f.bw / 2 - 0.14, lambda s, x: part("Stack" + s, [0.07, 1.1, 0], CHROME,
                                                   [x, f.top + 0.55, cab_z - cab_len / 2 + 0.08], CYL))
    kids += bumpers(f, CHROME, h=0.16)
    kids += pair(f.bw / 2 - 0.28, lambda s, px: part("Headlight" + s, [0.3, 0.14, 0.05], [1, 0.97, 0.86, 1],
                                                    [px, f.base + 0.42, f.front + 0.005], BOX, emission=HEAD_GLOW))
    kids += pair(f.bw / 2 - 0.2, lambda s, px: part("Taillight" + s, [0.24, 0.1, 0.05], [0.9, 0.06, 0.05, 1],
                                                   [px, f.base + 0.3, f.rear - 0.01], BOX, emission=TAIL_GLOW))
    return kids


def look_sports(f, k):
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.26) + splitter(f, DARK)
    kids += pair(f.bw / 2 + 0.006, lambda s, x: part("Intake" + s, [0.03, 0.16, 0.6], DARK,
                                                    [x, f.base + f.bh * 0.5, f.cz - f.cl / 2 - 0.2], BOX))
    kids += lip(f, k["accent"], h=0.07, d=0.2)
    return kids


def look_drift(f, k):
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.3) + grille(f, DARK, w=0.8, h=0.12)
    kids += flares(f, k["paint"], grow=0.16, h=0.26)
    kids += spoiler(f, k["accent"], lift=0.3, plates=True)
    kids += side_band(f, k["accent"], h=0.08, y=f.base + f.bh * 0.35, length=0.7, name="Stripe")
    kids += pair(f.bw / 2 - 0.05, lambda s, x: part("Canard" + s, [0.3, 0.03, 0.2], k["accent"],
                                                   [x, f.base + 0.2, f.front + 0.04], BOX))
    kids += splitter(f, k["accent"])
    return kids


def look_classic(f, k):
    kids = body(f, k)
    for zname, z in (("Front", f.wz), ("Rear", -f.wz)):
        kids += pair(f.bw / 2, lambda s, x: part("Fender" + zname + s, [0.34, f.bh * 0.8, f.wr * 2.7], k["paint"],
                                                 [x, f.wy + f.wr * 0.7, z]))
    kids += [part("Grille", [0.5, 0.34, 0.06], k["accent"], [0, f.base + f.bh * 0.55, f.front], BOX)]
    lamp_y, lamp_z = f.wy + f.wr * 0.7 + f.bh * 0.4 - 0.02, f.wz + f.wr * 1.35
    kids += pair(f.bw / 2, lambda s, x: cyl_along_z("Headlamp" + s, 0.12, 0.1, [1, 0.97, 0.86, 1],
                                                   [x, lamp_y, lamp_z + 0.04], emission=HEAD_GLOW))
    kids += pair(f.bw / 2, lambda s, x: cyl_along_z("HeadlampRim" + s, 0.15, 0.08, k["accent"], [x, lamp_y, lamp_z]))
    kids += bumpers(f, k["accent"], h=0.1)
    kids += pair(f.bw / 2 - 0.2, lambda s, px: part("Taillight" + s, [0.12, 0.16, 0.05], [0.9, 0.06, 0.05, 1],
                                                   [px, f.top - 0.14, f.rear + 0.005], BOX, emission=TAIL_GLOW))
    kids += side_band(f, k["accent"], h=0.03, y=f.top - 0.06, length=0.8, name="Trim")
    return kids


def look_pickup(f, k):
    cab_len = 2.3
    cab_z = f.front - cab_len / 2
    bed_len = f.bl - cab_len
    bed_z = f.rear + bed_len / 2
    wall = f.bh * 0.55
    kids = [part("Body", [f.bw, f.bh, cab_len], k["paint"], [0, f.base + f.bh / 2, cab_z]),
            part("Cabin", [f.bw * 0.86, f.ch, f.cl], GLASS, [0, f.top + f.ch / 2 - 0.04, f.cz]),
            part("Roof", [f.bw * 0.82, 0.07, f.cl * 0.8], k["paint"], [0, f.roof + 0.02, f.cz]),
            part("BedFloor", [f.bw, f.bh * 0.45, bed_len], k["paint"], [0, f.base + f.bh * 0.225, bed_z])]
    kids += pair(f.bw / 2 - 0.06, lambda s, x: part("BedWall" + s, [0.12, wall, bed_len], k["paint"],
                                                   [x, f.base + f.bh * 0.45 + wall / 2, bed_z]))
    kids += [part("Tailgate", [f.bw, wall, 0.1], k["paint"], [0, f.base + f.bh * 0.45 + wall / 2, f.rear + 0.05])]
    bar_z = f.front - cab_len - 0.25
    kids += pair(f.bw / 2 - 0.14, lambda s, x: part("RollBarPost" + s, [0.07, 0.55, 0.07], k["accent"],
                                                   [x, f.top + 0.27, bar_z], BOX))
    kids += [part("RollBar", [f.bw * 0.86, 0.07, 0.07], k["accent"], [0, f.top + 0.55, bar_z], BOX)]
    kids += [cyl_along_z("SpotLamp%d" % i, 0.09, 0.1, [1, 0.97, 0.85, 1], [x, f.top + 0.66, bar_z + 0.02],
                         emission=HEAD_GLOW) for i, x in enumerate((-0.4, -0.13, 0.13, 0.4))]
    kids += [part("Snorkel", [0.06, 0.7, 0], k["accent"], [f.bw / 2 + 0.04, f.top + 0.2, f.cz + f.cl / 2], CYL)]
    kids += bull_bar(f, k["accent"]) + flares(f, k["accent"], grow=0.12)
    kids += lamps(f) + grille(f, k["accent"], w=0.9, h=0.2)
    return kids


def look_race(f, k):
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.26) + splitter(f, DARK)
    kids += stripes(f, k["accent"], width=0.2, gap=0.12)
    kids += roundels(f, WHITE, DARK, r=0.25, z=f.cz + 0.05)
    kids += spoiler(f, k["accent"], lift=0.26, plates=True)
    kids += side_band(f, k["accent"], h=0.07, y=f.base + 0.05, name="Skirt")
    return kids


def look_hotrod(f, k):
    kids = body(f, k) + grille(f, k["accent"], w=0.6, h=0.38, y=f.base + f.bh * 0.55)
    block_z = f.front - 0.75
    kids += [part("Engine", [0.75, 0.3, 0.9], CHROME, [0, f.top + 0.12, block_z]),
             part("Blower", [0.5, 0.2, 0.45], DARK, [0, f.top + 0.35, block_z]),
             part("Intake", [0.46, 0.14, 0.3], CHROME, [0, f.top + 0.52, block_z + 0.04])]
    for side, sx in (("L", -1), ("R", 1)):
        kids += [part("Header%s%d" % (side, i), [0.05, 0.3, 0], CHROME,
                      [sx * (f.bw / 2 + 0.03), f.base + f.bh * 0.5, block_z + dz], CYL, rot=[0, 0, sx * 30])
                 for i, dz in enumerate((-0.3, 0, 0.3))]
        kids += [part("Flame%s%d" % (side, i), [0.02, 0.08, length], [1, 0.55, 0.05, 1],
                      [sx * (f.bw / 2 + 0.008), f.base + f.bh * (0.3 + 0.2 * i), f.front - length / 2 - 0.05], BOX,
                      emission=[0.5, 0.2, 0.0]) for i, length in enumerate((1.3, 0.9, 0.6))]
    kids += pair(f.bw / 2 - 0.2, lambda s, x: cyl_along_z("Headlamp" + s, 0.14, 0.14, [1, 0.97, 0.86, 1],
                                                         [x, f.top + 0.05, f.front + 0.04], emission=HEAD_GLOW))
    kids += pair(f.bw / 2 - 0.22, lambda s, px: part("Taillight" + s, [0.14, 0.14, 0.05], [0.9, 0.06, 0.05, 1],
                                                    [px, f.top - 0.1, f.rear + 0.005], BOX, emission=TAIL_GLOW))
    kids += bumpers(f, k["accent"], h=0.08)
    return kids


def look_gt(f, k):
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.28) + grille(f, DARK, w=0.8, h=0.12)
    hood = f.front - (f.cz + f.cl / 2)
    kids += [part("HoodBulge", [0.8, 0.1, hood * 0.8], k["paint"], [0, f.top + 0.03, f.front - hood * 0.45])]
    kids += pair(0.24, lambda s, x: part("HoodVent" + s, [0.16, 0.02, 0.4], DARK,
                                         [x, f.top + 0.085, f.front - 0.55], BOX))
    kids += pair(f.bw / 2 + 0.006, lambda s, x: part("Vent" + s, [0.03, 0.1, 0.4], DARK,
                                                    [x, f.base + f.bh * 0.55, f.wz - 0.6], BOX))
    kids += lip(f, DARK, h=0.05, d=0.14)
    kids += exhausts(f, CHROME, (-0.55, -0.4, 0.4, 0.55), r=0.05)
    kids += side_band(f, k["accent"], h=0.05, y=f.base + 0.04, name="Skirt")
    return kids


def look_stock(f, k):
    kids = body(f, k) + lamps(f, spread=f.bw / 2 - 0.3) + grille(f, DARK, w=1.0, h=0.1)
    kids += roundels(f, WHITE, DARK, r=0.3, z=f.cz, roof=True)
    kids += side_band(f, k["stripe"], h=0.14, y=f.base + f.bh * 0.78, length=0.92, name="Sponsor")
    kids += spoiler(f, DARK, lift=0.14, d=0.1, h=0.16, stands=False, z=f.rear + 0.1)
    kids += splitter(f, DARK)
    return kids


def cockpit(f, k, z, helmet, opening=0.9):
    """An open cockpit with the driver's helmet and a roll hoop behind it."""
    return [part("Cockpit", [0.56, 0.06, opening], DARK, [0, f.top + 0.005, z], BOX),
            part("Helmet", [0.3, 0.3, 0.34], helmet, [0, f.top + 0.12, z - 0.15]),
            part("Visor", [0.24, 0.08, 0.05], GLASS, [0, f.top + 0.14, z + 0.02], BOX),
            part("RollHoop", [0.34, 0.34, 0.3], k["paint"], [0, f.top + 0.12, z - 0.55])]


def open_wheeler(f, k, tub_w, helmet):
    kids = [part("Body", [tub_w, f.bh, f.bl * 0.62], k["paint"], [0, f.base + f.bh / 2, f.bz - 0.2]),
            part("Nose", [tub_w * 0.5, f.bh * 0.6, f.bl * 0.3], k["paint"],
                 [0, f.base + f.bh * 0.35, f.bz + f.bl * 0.33])]
    kids += pair(tub_w / 2 + 0.15, lambda s, x: part("SidePod" + s, [0.3, f.bh * 0.8, 1.3], k["paint"],
                                                    [x, f.base + f.bh * 0.4, f.bz - 0.25]))
    kids += cockpit(f, k, f.bz + 0.35, helmet)
    kids += [part("FrontWing", [f.W + 0.1, 0.04, 0.38], k["accent"], [0, f.g + 0.1, f.front - 0.12], BOX)]
    kids += pair(f.W / 2 + 0.05, lambda s, x: part("FrontPlate" + s, [0.03, 0.16, 0.4], k["accent"],
                                                  [x, f.g + 0.16, f.front - 0.12], BOX))
    rear_y, rear_z = f.top + 0.4, f.rear + 0.14
    kids += [part("RearWing", [f.W * 0.8, 0.05, 0.34], k["accent"], [0, rear_y, rear_z], BOX),
             part("RearWingLow", [f.W * 0.8, 0.04, 0.2], k["accent"], [0, rear_y - 0.16, rear_z + 0.04], BOX),
             part("WingPylon", [0.06, 0.45, 0.2], DARK, [0, rear_y - 0.2, rear_z + 0.05], BOX)]
    kids += pair(f.W * 0.4, lambda s, x: part("RearPlate" + s, [0.03, 0.34, 0.4], k["accent"],
                                             [x, rear_y - 0.1, rear_z], BOX))
    return kids


def look_proto(f, k):
    kids = [part("Body", [f.bw * 0.92, f.bh, f.bl * 0.96], k["paint"], [0, f.base + f.bh / 2, f.bz])]
    pod_h = f.wr + 0.14  # over the top half of each wheel
    for zname, z in (("Front", f.wz), ("Rear", -f.wz)):
        kids += pair(f.wx, lambda s, x: part("Pod" + zname + s, [0.4, pod_h, f.wr * 2.6], k["paint"],
                                             [x, f.wy - 0.04 + pod_h / 2, z]))
    kids += cockpit(f, k, f.bz + 0.15, k["accent"], opening=1.0)
    kids += [part("Fin", [0.04, 0.36, 1.3], k["accent"], [0, f.top + 0.16, f.rear + 0.85], BOX)]
    kids += spoiler(f, k["accent"], w=f.W * 0.95, lift=0.3, d=0.36, plates=True)
    kids += splitter(f, k["accent"], w=f.W)
    kids += glow_strip(f, "HeadStrip", [1, 0.8, 0.5, 1], [0.9, 0.6, 0.3], f.top - 0.08, f.front + 0.003)
    kids += glow_strip(f, "TailStrip", [1, 0.1, 0.05, 1], TAIL_GLOW, f.top - 0.06, f.rear - 0.003)
    return kids


def look_hyper(f, k):
    kids = body(f, k) + splitter(f, k["accent"])
    kids += glow_strip(f, "HeadStrip", [0.9, 0.9, 1, 1], [0.7, 0.7, 0.9], f.top - 0.06, f.front + 0.003, w=f.bw * 0.7)
    kids += glow_strip(f, "TailStrip", [1, 0.1, 0.05, 1], TAIL_GLOW, f.top - 0.05, f.rear - 0.003)
    kids += pair(f.bw / 2 + 0.006, lambda s, x: part("Intake" + s, [0.03, 0.22, 0.8], k["accent"],
                                                    [x, f.base + f.bh * 0.45, f.cz - f.cl / 2 - 0.3], BOX))
    kids += spoiler(f, k["accent"], lift=0.2, d=0.32, plates=True)
    kids += [part("RoofScoop", [0.4, 0.16, 0.7], k["accent"], [0, f.roof + 0.08, f.cz - f.cl * 0.3])]
    kids += [part("Diffuser", [f.bw * 0.8, 0.1, 0.2], k["accent"], [0, f.base + 0.05, f.rear - 0.05], BOX)]
    return kids


def jet_nozzle(name, r, length, pos, glow):
    """A jet nozzle pointing back, glowing inside."""
    end = pos[2] - length / 2
    return [cyl_along_z(name, r, length, [0.3, 0.3, 0.34, 1], pos),
            cyl_along_z(name + "Glow", r * 0.74, 0.3, [1, 0.9, 0.7, 1], [pos[0], pos[1], end - 0.1], emission=glow),
            cyl_along_z(name + "Flame", r * 0.45, 0.4, [1, 0.8, 0.4, 1], [pos[0], pos[1], end - 0.35], emission=glow)]


def look_rocket(f, k):
    kids = [part("Body", [f.bw * 0.7, f.bh, f.bl * 0.9], k["paint"], [0, f.base + f.bh / 2, f.bz - 0.1]),
            part("Nose", [f.bw * 0.45, f.bh * 0.7, 0.9], k["paint"], [0, f.base + f.bh * 0.4, f.front - 0.2]),
            part("Spine", [f.bw * 0.4, 0.2, f.bl * 0.5], k["accent"], [0, f.top + 0.06, f.bz - 0.6])]
    kids += [part("Cabin", [0.55, 0.32, 0.9], GLASS, [0, f.top + 0.12, f.bz + 0.55])]
    kids += jet_nozzle("Nozzle", 0.34, 0.9, [0, f.top + 0.16, f.rear + 0.4], [1.0, 0.5, 0.1])
    kids += pair(f.bw * 0.35 + 0.35, lambda s, x: part("Wing" + s, [0.75, 0.05, 0.8], k["accent"],
                                                      [x, f.base + f.bh * 0.6, f.rear + 0.95], BOX))
    kids += [part("TailFin", [0.05, 0.55, 0.7], k["accent"], [0, f.top + 0.55, f.rear + 0.5], BOX)]
    kids += pair(0.2, lambda s, px: part("Headlight" + s, [0.14, 0.06, 0.05], [1, 0.97, 0.86, 1],
                                         [px, f.base + f.bh * 0.5, f.front + 0.26], BOX, emission=HEAD_GLOW))
    return kids


def look_electric(f, k):
    kids = body(f, k)
    kids += glow_strip(f, "HeadStrip", [0.6, 1, 1, 1], [0.2, 0.8, 0.9], f.top - 0.1, f.front + 0.003)
    kids += glow_strip(f, "TailStrip", [1, 0.15, 0.1, 1], TAIL_GLOW, f.top - 0.09, f.rear - 0.003)
    kids += side_band(f, [0.6, 1, 1, 1], h=0.03, y=f.base + 0.12, name="Glow", emission=[0.2, 0.8, 0.9])
    kids += [part("Panel", [f.bw * 0.6, 0.14, 0.04], k["accent"], [0, f.base + f.bh * 0.45, f.front], BOX)]
    return kids


def look_formula(f, k):
    return open_wheeler(f, k, 0.62, [1, 0.85, 0.1, 1])


def look_jet(f, k):
    kids = [part("Body", [f.bw * 0.75, f.bh, f.bl * 0.92], k["paint"], [0, f.base + f.bh / 2, f.bz - 0.05]),
            part("Cabin", [0.55, 0.32, 1.0], GLASS, [0, f.top + 0.1, f.bz + 0.6])]
    for s, x in (("L", -0.34), ("R", 0.34)):
        kids += jet_nozzle("Nozzle" + s, 0.2, 0.9, [x, f.top + 0.05, f.rear + 0.4], [0.35, 0.6, 1.0])
        kids.append(part("TailFin" + s, [0.04, 0.55, 0.6], k["accent"], [x, f.top + 0.45, f.rear + 0.45], BOX,
                         rot=[0, 0, -12 if x < 0 else 12]))
    kids += pair(f.bw * 0.37 + 0.35, lambda s, x: part("Wing" + s, [0.7, 0.05, 1.1], k["accent"],
                                                      [x, f.base + f.bh * 0.55, f.rear + 1.0], BOX))
    kids += glow_strip(f, "HeadStrip", [0.8, 0.9, 1, 1], [0.5, 0.6, 0.9], f.base + f.bh * 0.6, f.front + 0.003,
                       w=f.bw * 0.55)
    return kids


def look_monster(f, k):
    lift = k["lift"]
    kids = body(f, k) + lamps(f) + grille(f, CHROME, w=0.9, h=0.24)
    kids += pair(f.wx, lambda s, x: part("Strut" + s, [0.08, lift + 0.3, 0.08], CHROME,
                                         [x - (0.3 if x > 0 else -0.3), f.base - lift / 2, f.wz], BOX))
    kids += pair(f.wx, lambda s, x: part("StrutRear" + s, [0.08, lift + 0.3, 0.08], CHROME,
                                         [x - (0.3 if x > 0 else -0.3), f.base - lift / 2, -f.wz], BOX))
    bar_z = f.cz - f.cl / 2 + 0.1
    kids += [part("RoofLamps", [f.bw * 0.7, 0.1, 0.12], DARK, [0, f.roof + 0.1, f.cz + f.cl / 2 - 0.1], BOX)]
    kids += [cyl_along_z("RoofLamp%d" % i, 0.08, 0.1, [1, 0.97, 0.85, 1], [x, f.roof + 0.1, f.cz + f.cl / 2 - 0.03],
                         emission=HEAD_GLOW) for i, x in enumerate((-0.45, -0.15, 0.15, 0.45))]
    for side, sx in (("L", -1), ("R", 1)):
        kids += [part("Flame%s%d" % (side, i), [0.02, 0.1, length], k["accent"],
                      [sx * (f.bw / 2 + 0.008), f.base + f.bh * (0.3 + 0.22 * i), 0.6 - length / 2], BOX)
                 for i, length in enumerate((1.2, 0.85, 0.5))]
    kids += [part("Bed", [f.bw * 0.9, 0.05, 1.2], DARK, [0, f.top + 0.01, bar_z - 0.7], BOX)]
    return kids


def look_legend(f, k):
    kids = body(f, k) + splitter(f, k["accent"])
    kids += glow_strip(f, "HeadStrip", [1, 1, 0.9, 1], [0.9, 0.9, 0.7], f.top - 0.07, f.front + 0.003, w=f.bw * 0.8)
    kids += glow_strip(f, "TailStrip", [1, 0.1, 0.05, 1], TAIL_GLOW, f.top - 0.06, f.rear - 0.003, w=f.bw * 0.9)
    kids += stripes(f, k["accent"], width=0.34, gap=0)
    kids += spoiler(f, k["accent"], lift=0.24, d=0.34, plates=True)
    kids += exhausts(f, CHROME, (-0.2, 0.2), r=0.08, y=f.base + 0.14)
    kids += pair(f.bw / 2 + 0.006, lambda s, x: part("Vent" + s, [0.03, 0.2, 0.7], k["accent"],
                                                    [x, f.base + f.bh * 0.5, f.cz - f.cl / 2 - 0.3], BOX))
    return kids


def rgb(r, g, b):
    return [r, g, b, 1]


# Paint, accent and body of every vehicle, in catalogue order. bl/bw/bh: body length, width and
# height (m); clear: the body's height over the road; bz: how far forward it sits; cab: the
# glasshouse's height, length, place (z) and share of the body's width; roof: its colour (the
# paint when not given, None for all glass).
LOOKS = [
    dict(build=look_sedan, paint=rgb(0.78, 0.1, 0.12), accent=CHROME,
         bl=4.3, bh=0.6, clear=0.2, cab=(0.48, 2.1, -0.2, 0.86)),
    dict(build=look_hatch, paint=rgb(0.25, 0.62, 0.98), accent=WHITE, roof=WHITE,
         bl=3.85, bh=0.62, clear=0.2, cab=(0.55, 2.1, -0.72, 0.88)),
    dict(build=look_coupe, paint=rgb(0.55, 0.85, 0.12), accent=rgb(0.12, 0.12, 0.14),
         bl=4.4, bh=0.52, clear=0.17, cab=(0.4, 1.6, -0.45, 0.82)),
    dict(build=look_suv, paint=rgb(0.14, 0.38, 0.2), accent=rgb(0.82, 0.72, 0.52),
         bl=4.5, bh=0.8, clear=0.3, cab=(0.62, 2.7, -0.35, 0.9)),
    dict(build=look_roadster, paint=rgb(0.05, 0.7, 0.68), accent=rgb(0.96, 0.91, 0.78),
         bl=4.2, bw=1.82, bh=0.55, clear=0.15, cz=-0.3),
    dict(build=look_taxi, paint=rgb(1.0, 0.8, 0.05), accent=rgb(0.06, 0.06, 0.07),
         bl=4.3, bh=0.62, clear=0.2, cab=(0.5, 2.2, -0.15, 0.86)),
    dict(build=look_rally, paint=rgb(0.08, 0.24, 0.78), accent=rgb(1.0, 0.78, 0.15), hub=rgb(1.0, 0.78, 0.15),
         bl=3.9, bw=1.8, bh=0.6, clear=0.24, cab=(0.52, 1.9, -0.6, 0.86)),
    dict(build=look_van, paint=rgb(0.93, 0.94, 0.96), accent=rgb(0.98, 0.5, 0.1),
         bl=4.6, bh=1.5, clear=0.25),
    dict(build=look_muscle, paint=rgb(0.4, 0.1, 0.55), accent=WHITE, hub=CHROME,
         bl=4.5, bw=1.9, bh=0.6, clear=0.16, cab=(0.42, 1.7, -0.35, 0.8)),
    dict(build=look_buggy, paint=rgb(1.0, 0.45, 0.05), accent=rgb(0.1, 0.1, 0.11),
         bl=3.4, bw=1.6, bh=0.35, clear=0.3, cz=-0.1),
    dict(build=look_police, paint=rgb(0.06, 0.07, 0.1), accent=WHITE, roof=WHITE,
         bl=4.4, bw=1.82, bh=0.6, clear=0.2, cab=(0.48, 2.1, -0.25, 0.86)),
    dict(build=look_truck, paint=rgb(0.45, 0.05, 0.08), accent=rgb(0.72, 0.74, 0.78), hub=CHROME,
         bl=4.7, bh=0.85, clear=0.32),
    dict(build=look_sports, paint=rgb(0.95, 0.12, 0.48), accent=rgb(0.07, 0.07, 0.08), roof=rgb(0.07, 0.07, 0.08),
         bl=4.4, bh=0.48, clear=0.14, cab=(0.36, 1.5, -0.05, 0.78)),
    dict(build=look_drift, paint=rgb(0.03, 0.33, 0.38), accent=rgb(1.0, 0.35, 0.7), hub=rgb(1.0, 0.35, 0.7),
         bl=4.35, bh=0.5, clear=0.12, cab=(0.42, 1.7, -0.3, 0.8)),
    dict(build=look_classic, paint=rgb(0.62, 0.88, 0.76), accent=CHROME, roof=rgb(0.96, 0.94, 0.88), hub=CHROME,
         bl=4.3, bw=1.5, bh=0.62, clear=0.24, cab=(0.52, 1.9, -0.3, 0.9)),
    dict(build=look_pickup, paint=rgb(0.48, 0.3, 0.16), accent=rgb(0.1, 0.1, 0.11),
         bl=4.6, bh=0.72, clear=0.3, cab=(0.6, 1.3, 0.72, 0.86)),
    dict(build=look_race, paint=rgb(0.66, 0.68, 0.72), accent=rgb(0.85, 0.08, 0.1),
         bl=4.45, bw=1.92, bh=0.46, clear=0.12, cab=(0.38, 1.6, -0.15, 0.78)),
    dict(build=look_hotrod, paint=rgb(0.06, 0.08, 0.32), accent=CHROME, hub=CHROME,
         bl=4.1, bw=1.7, bh=0.55, clear=0.2, cab=(0.36, 1.3, -0.8, 0.84)),
    dict(build=look_gt, paint=rgb(0.72, 0.36, 0.2), accent=rgb(0.06, 0.06, 0.06), roof=rgb(0.06, 0.06, 0.06),
         bl=4.6, bw=1.92, bh=0.5, clear=0.14, cab=(0.38, 1.9, -0.35, 0.78)),
    dict(build=look_stock, paint=rgb(0.1, 0.75, 0.3), accent=WHITE, stripe=rgb(1.0, 0.85, 0.1),
         bl=4.4, bw=1.88, bh=0.56, clear=0.12, cab=(0.42, 1.8, -0.3, 0.8)),
    dict(build=look_proto, paint=rgb(0.4, 0.43, 0.48), accent=rgb(1.0, 0.42, 0.0), hub=rgb(1.0, 0.42, 0.0),
         bl=4.7, bw=1.7, bh=0.46, clear=0.1),
    dict(build=look_hyper, paint=rgb(0.5, 0.22, 0.95), accent=rgb(0.07, 0.07, 0.08), roof=rgb(0.07, 0.07, 0.08),
         bl=4.5, bw=1.95, bh=0.42, clear=0.1, cab=(0.34, 1.4, 0.0, 0.7)),
    dict(build=look_rocket, paint=rgb(0.42, 0.46, 0.14), accent=rgb(1.0, 0.5, 0.1),
         bl=4.8, bw=1.4, bh=0.4, clear=0.12),
    dict(build=look_electric, paint=rgb(0.2, 0.88, 0.98), accent=rgb(0.2, 0.22, 0.25), roof=None, hub=WHITE,
         hub_size=0.8, bl=4.4, bw=1.88, bh=0.52, clear=0.14, cab=(0.38, 2.2, -0.15, 0.8)),
    dict(build=look_formula, paint=rgb(1.0, 0.5, 0.72), accent=WHITE,
         bl=4.5, bh=0.34, clear=0.08),
    dict(build=look_jet, paint=rgb(0.72, 0.62, 0.95), accent=rgb(0.15, 0.15, 0.2),
         bl=4.8, bw=1.5, bh=0.42, clear=0.12),
    dict(build=look_monster, paint=rgb(0.8, 0.95, 0.1), accent=rgb(1.0, 0.3, 0.05), hub=CHROME, tyre=(0.75, 0.55),
         lift=0.45, bl=4.2, bw=1.9, bh=0.7, clear=0.8, cab=(0.55, 1.8, 0.2, 0.86)),
    dict(build=look_legend, paint=rgb(0.85, 0.66, 0.24), accent=rgb(0.06, 0.06, 0.07), roof=rgb(0.06, 0.06, 0.07),
         bl=4.6, bw=1.95, bh=0.46, clear=0.11, cab=(0.36, 1.6, -0.15, 0.74)),
]


def wheel_parts(f, look):
    """What a wheel carries: its hub, or a monster tyre raised so that it stands on the same road."""
    hub = look.get("hub", rgb(0.7, 0.72, 0.76))
    hub_size = look.get("hub_size", 0.55)
    if "tyre" in look:
        radius, width = look["tyre"]
        # The wheel's own x axis points up: the tyre is lifted by what it is larger than the wheel.
        return [part("Tyre", [radius, width, 0], TYRE, [radius - f.wr, 0, 0], CYL,
                     children=[part("Hub", [radius * 0.45, width + 0.02, 0], hub, [0, 0, 0], CYL)])]
    return hubs(hub, f.wr, hub_size)


def vehicle(index, record):
    style_name = STYLE_BY_INDEX[index]
    style = STYLES[STYLE_OF[style_name]]
    length, width, wheel_r, ride = style
    tall = STYLE_OF[style_name] == "tall"
    light = STYLE_OF[style_name] in ("formula", "buggy", "sports")
    handling = {
        **handling_from_ratings(record["speed"], record["accel"], record["brake"]),
        "maxSteerAngle": 28 if tall else (34 if light else 32),
        "highSpeedSteerAngle": 6 if tall else (10 if light else 8),
        "frictionSlip": 2.2 if tall else (2.9 if light else 2.5),
        "rollInfluence": 0.3 if tall else 0.15,
        "wheelRadius": wheel_r,
        "suspensionRest": r(0.35 + ride),
        "halfTrack": r(width / 2 - 0.08),
        "frontAxle": r(length * 0.31), "rearAxle": r(-length * 0.31),
    }
    look = LOOKS[index]
    frame = Frame(style, look)
    kids = look["build"](frame, look)
    for sx in (-1, 1):
        for sz, zname in ((1, "Front"), (-1, "Rear")):
            kids.append(node("Wheel%s%s" % (zname, "L" if sx < 0 else "R"),
                             [mesh(CYL, [wheel_r, 0.3, 0], TYRE, static=False)], wheel_parts(frame, look),
                             pos=[sx * (width / 2 - 0.05), -0.35 - ride * 0.2, sz * length * 0.31], rot=[0, 0, 90]))
    kids.append(node("NitroFlame", [comp("NitroBoostEffect")], [
        node("Flame", [comp("ParticleSystem", preset=2, emissionRate=90, looping=True, playOnAwake=True)],
             active=False)], pos=[0, 0.05 + ride, -length / 2 - 0.1]))
    root = node(record["_asset"], [
        comp("BoxCollider", size=[r(width), 0.6, r(length)]),
        comp("Rigidbody", mass=1900 if tall else (1050 if light else 1300), angularDrag=0,
             centerOfMass=[0, -0.15 if tall else -0.3, 0], isKinematic=True),
        comp("CarController", **handling),
        comp("VehicleTriggerHandler", player=ref(""), explosionCar=asset("Prefabs/Effects/CarExplosion"),
             spark=asset("Prefabs/Effects/Sparks"),
             shakePreset={"amplitude": 0.45 if tall else 0.3, "rotationAmplitude": 2.5, "frequency": 14,
                          "duration": 0.6, "fadeIn": 0.03, "fadeOut": 0.35}),
    ], kids, tag="Player")
    write("Prefabs/Vehicles/" + record["_asset"], {"kind": "prefab", "root": root})


def make_vehicles():
    folder = os.path.join(ROOT, "Scriptable", "Vehicles")
    names = sorted(f for f in os.listdir(folder) if f.endswith(".json"))
    assert len(names) == len(LOOKS) == len(STYLE_BY_INDEX), "one style and one look for every vehicle record"
    for i, f in enumerate(names):
        with open(os.path.join(folder, f)) as h:
            rec = json.load(h)["fields"]
        rec["_asset"] = f[:-5]
        vehicle(i, rec)
    # Effects the vehicles leave behind.
    write("Prefabs/Effects/CarExplosion", {"kind": "prefab", "root": node("CarExplosion", [
        comp("Explode", radius=6, force=3, explosionEffect=asset("Prefabs/Effects/ExplosionFx"))], [
        node("Wreck", [mesh(RBOX, [1.8, 0.6, 4.0], [0.15, 0.12, 0.1, 1], static=False)])])})
    write("Prefabs/Effects/ExplosionFx", {"kind": "prefab", "root": node("ExplosionFx", [
        comp("ParticleSystem", preset=1, burstCount=60, playOnAwake=True),
        comp("CommonMethods", runAfterTime=3, OnStart=[call("", "DestroyCurrentObject", component="CommonMethods")])])})
    write("Prefabs/Effects/Sparks", {"kind": "prefab", "root": node("Sparks", [
        comp("ParticleSystem", preset=0, burstCount=40, playOnAwake=True),
        comp("CommonMethods", runAfterTime=2, OnStart=[call("", "DestroyCurrentObject", component="CommonMethods")])])})


# ---------------------------------------------------------------- the test level

def common_parts(end_at):
    """The start shows with their spawn points, the end show, the sky and the sea of a level."""
    sea = node("Sea", [mesh(QUAD, [1600, 0, 2000], SEA, P_NOISE, [0.1, 0.4, 0.6, 0.5], [0.05, 0.05])], pos=[0, -40, 250])
    def start_show(name, clip, carrier, carrier_pos):
        return node(name, [comp("Animation", clip=asset("Animations/" + clip), clips=[asset("Animations/" + clip)],
                                playAutomatically=False), comp("CommonMethods")], [
            node(carrier, [mesh(BOX, [3, 0.3, 5], ORANGE, static=False)], [
                node("SpawnPoint", pos=[0, 1.0, 0])], pos=carrier_pos),
            node("Cam", [comp("Camera", fieldOfView=55, depth=5)], active=False)])

    start = node("Start", [
        comp("StartAnimationHandler", spawnPoint=[ref("Start/StartAnimation_1/Lift/SpawnPoint"),
                                                  ref("Start/StartAnimation_2/Sled/SpawnPoint")],
             animationsObj=[ref("Start/StartAnimation_1"), ref("Start/StartAnimation_2")], lh=ref("")),
        comp("CommonMethods", runAfterTime=0.3, OnStart=[call("Start", "EnableLevelStartAnimation", component="CommonMethods")]),
    ], [
        start_show("StartAnimation_1", "StartLift", "Lift", [0, 16, -6]),
        start_show("StartAnimation_2", "StartSled", "Sled", [0, 0, -24]),
        node("SkipStart", [comp("Animation", clip=asset("Animations/SkipStart"), clips=[asset("Animations/SkipStart")],
                                playAutomatically=False), comp("CommonMethods")], [
            node("SkipPoint", pos=[0, 1.0, 0])]),
    ])
    end = node("EndShow", None, [
        node("Podium", [comp("BoxCollider", size=[8, 1, 8]), mesh(CYL, [4, 1, 0], ORANGE)], pos=[0, -0.5, 0]),
        node("ShowPoint", [comp("PointToSpawn")], pos=[0, 1.2, 0], rot=[0, 150, 0]),
        node("EndCamera", [comp("Camera", fieldOfView=45, depth=20)], pos=[0, 3.5, -9], rot=[12, 0, 0], active=False),
    ], pos=end_at)
    look = node("Look", [comp("RenderSettings", skyTop=[0.2, 0.45, 0.85], skyHorizon=[0.75, 0.87, 0.97],
                              fog=True, fogStart=120, fogEnd=600)], [
        node("Sun", [comp("Light", type=0, color=[1.0, 0.93, 0.8], intensity=1.15, shadows=True)], rot=[50, -30, 0])])

    return look, sea, start, end


def make_level_ramp():
    """Straights, a boost pad, a checkpoint, a camera zone over a ramp jump, a hammer, a loop with
    its freeze zones, the finish and the end show, high over the sea."""
    track = []
    # Deck A and the kicker.
    track.append(road("DeckA", (0, 0, -40), (0, 0, 150)))
    track.append(road("Kicker", (0, 0, 150), (0, 2, 159.4), pattern=P_HAZARD, lines=False, color=YELLOW))
    # The landing ramp and deck B.
    track.append(road("Landing", (0, 2.3, 178), (0, 0, 205), pattern=P_HAZARD, lines=False, color=YELLOW))
    track.append(road("DeckB", (0, 0, 205), (0, 0, 300)))
    # The loop: starts at z = 300 heading +z and comes out 12 m to the right.
    loop_r, loop_off = 10, 12
    track.append(node("Loop", [loop_collider(loop_r, loop_off), mesh(LOOP, [loop_r, 10, 360], METAL)],
                      [node("Neon", [mesh(LOOP, [loop_r + 0.05, 0.4, 360], CYAN, emission=[0.1, 0.8, 1.0])])],
                      pos=[0, 0, 300], tag="Ramp"))
    track.append(road("DeckC", (loop_off, 0, 300), (loop_off, 0, 470)))
    zones = [
        checkpoint("Checkpoint_1", [0, 3, 40]),
        boost_pad(75),
        zone("CameraZone", "CameraChangeOn", [0, 3, 146], [10, 6, 3]),
        camera_net(169),
        checkpoint("Checkpoint_2", [0, 3, 215]),
        zone("LineUp", "FreezeRotationY", [0, 1.5, 289], [10, 3, 2]),
        zone("LoopFoot", "UnFreezeAll", [0, 1.5, 297], [10, 3, 2]),
        finish([loop_off, 3, 440]),
        zone("FailZone", "LevelFail", [0, -45, 250], [800, 10, 1400]),
    ]
    pillars = piers([(0, 0), (0, 100), (0, 220), (0, 280), (12, 360), (12, 430)])

    look, sea, start, end = common_parts(end_at=[40, 0, 470])

    # The centre line the autopilot follows, with its boost stretches.
    pts, boost, limit = [], [], []

    def add(p, b=0, v=0):
        pts.append([r(p[0]), r(p[1]), r(p[2])])
        boost.append(b)
        limit.append(v)

    for z in range(-5, 150, 5):
        add((0, 0.5, z), 0, 32 if z >= 110 else 0)
    for z in range(150, 225, 5):
        add((0, 1, z), 0)
    for z in range(225, 245, 5):
        add((-2.5, 0.5, z), 0)
    for z in range(245, 300, 5):
        add((0, 0.5, z), 0, 30 if z >= 265 else 0)
    for k in range(1, 50):
        p = loop_point(loop_r, loop_off, k / 50.0)
        add((p[0], p[1], 300 + p[2]), 0)
    for z in range(305, 480, 5):
        add((loop_off, 0.5, z), 0)

    root = node("Level_01", [
        comp("LevelHandler", NewCarPosition=ref("Start/SkipStart/SkipPoint"), endCamera=ref("EndShow/EndCamera")),
        comp("TrackPath", points=pts, boost=boost, speedLimit=limit, lookAhead=10),
    ], [look, sea, start, node("Track", None, track + pillars + [hammer(235)]), node("Zones", None, zones), end])
    write("Prefabs/Levels/Mode_1/Level_01", {"kind": "prefab", "root": root})


def make_level_stunt():
    """Two loops in a row, a boost pad, a checkpoint after each, a jump over a gap filmed from the
    second camera, a hammer and the finish."""
    loop_r = 10
    track = [
        road("DeckA", (0, 0, -40), (0, 0, 130)),
        node("Loop_1", [loop_collider(loop_r, 12), mesh(LOOP, [loop_r, 10, 360], METAL)],
             [node("Neon", [mesh(LOOP, [loop_r + 0.05, 0.4, 360], CYAN, emission=[0.1, 0.8, 1.0])])], pos=[0, 0, 130], tag="Ramp"),
        road("DeckB", (12, 0, 130), (12, 0, 240)),
        # The second loop drifts back to the left; its look is the first one mirrored.
        node("Loop_2", [loop_collider(loop_r, -12)], [
            node("Ring", [mesh(LOOP, [loop_r, 10, 360], METAL)], scale=[-1, 1, 1])], pos=[12, 0, 240], tag="Ramp"),
        road("DeckC", (0, 0, 240), (0, 0, 330)),
        road("Kicker", (0, 0, 330), (0, 2, 339.4), pattern=P_HAZARD, lines=False, color=YELLOW),
        road("Landing", (0, 2.3, 358), (0, 0, 385), pattern=P_HAZARD, lines=False, color=YELLOW),
        road("DeckD", (0, 0, 385), (0, 0, 520)),
    ]
    zones = [
        checkpoint("Checkpoint_1", [0, 3, 30]),
        zone("LineUp_1", "FreezeRotationY", [0, 1.5, 119], [10, 3, 2]),
        zone("LoopFoot_1", "UnFreezeAll", [0, 1.5, 127], [10, 3, 2]),
        checkpoint("Checkpoint_2", [12, 3, 160]),
        zone("LineUp_2", "FreezeRotationY", [12, 1.5, 229], [10, 3, 2]),
        zone("LoopFoot_2", "UnFreezeAll", [12, 1.5, 237], [10, 3, 2]),
        boost_pad(270),
        zone("CameraZone", "CameraChangeOn2", [0, 3, 326], [10, 6, 3]),
        camera_net(349),
        checkpoint("Checkpoint_3", [0, 3, 395]),
        finish([0, 3, 490]),
        zone("FailZone", "LevelFail", [0, -45, 250], [800, 10, 1400]),
    ]
    pillars = piers([(0, 0), (0, 100), (12, 190), (0, 290), (0, 400), (0, 480)])
    look, sea, start, end = common_parts(end_at=[40, 0, 520])

    pts, boost, limit = [], [], []

    def add(p, v=0):
        pts.append([r(p[0]), r(p[1]), r(p[2])])
        boost.append(0)
        limit.append(v)

    for z in range(-5, 130, 5):
        add((0, 0.5, z), 30 if z >= 95 else 0)
    for k in range(1, 50):
        p = loop_point(loop_r, 12, k / 50.0)
        add((p[0], p[1], 130 + p[2]))
    for z in range(135, 240, 5):
        add((12, 0.5, z), 30 if z >= 205 else 0)
    for k in range(1, 50):
        p = loop_point(loop_r, -12, k / 50.0)
        add((12 + p[0], p[1], 240 + p[2]))
    for z in range(245, 340, 5):
        add((0, 0.5, z), 32 if z >= 290 else 0)
    for z in range(340, 415, 5):
        add((0, 1, z))
    for z in range(415, 445, 5):
        add((-2.5, 0.5, z))
    for z in range(445, 530, 5):
        add((0, 0.5, z))

    # The driving tutorial's view: the car on the start line from ahead and to the left, low in the
    # picture, below the tutorial's card.
    tutorial_cam = node("TutorialCamera", [comp("Camera", fieldOfView=50, depth=12)], pos=[-4.5, 2.4, 8],
                        rot=[0, 147, 0], active=False)
    root = node("Level_01", [
        comp("LevelHandler", NewCarPosition=ref("Start/SkipStart/SkipPoint"), endCamera=ref("EndShow/EndCamera"),
             tutorialCam=ref("TutorialCamera")),
        comp("TrackPath", points=pts, boost=boost, speedLimit=limit, lookAhead=10),
    ], [look, sea, start, node("Track", None, track + pillars + [hammer(430)]), node("Zones", None, zones), end,
        tutorial_cam])
    write("Prefabs/Levels/Mode_2/Level_01", {"kind": "prefab", "root": root})


def make_level_two_jumps():
    """Two jumps: a small hop over a short gap just after the first checkpoint, then a boost pad
    into the long jump filmed from the camera zone. A hammer guards the deck after the landing and
    a loop drifting to the left leads to the finish."""
    loop_r, loop_off = 10, -12
    track = [
        road("DeckA", (0, 0, -40), (0, 0, 100)),
        # The hop: a low kicker and a six-metre gap.
        road("Hop", (0, 0, 100), (0, 1, 106), pattern=P_HAZARD, lines=False, color=YELLOW),
        road("DeckB", (0, 0, 112), (0, 0, 180)),
        # The long jump.
        road("Kicker", (0, 0, 180), (0, 2, 189.4), pattern=P_HAZARD, lines=False, color=YELLOW),
        road("Landing", (0, 2.3, 208), (0, 0, 235), pattern=P_HAZARD, lines=False, color=YELLOW),
        road("DeckC", (0, 0, 235), (0, 0, 330)),
        # The loop comes out 12 m to the left; its look is the right-hand loop mirrored.
        node("Loop", [loop_collider(loop_r, loop_off)], [
            node("Ring", [mesh(LOOP, [loop_r, 10, 360], METAL)], [
                node("Neon", [mesh(LOOP, [loop_r + 0.05, 0.4, 360], CYAN, emission=[0.1, 0.8, 1.0])])],
                 scale=[-1, 1, 1])], pos=[0, 0, 330], tag="Ramp"),
        road("DeckD", (loop_off, 0, 330), (loop_off, 0, 470)),
    ]
    zones = [
        checkpoint("Checkpoint_1", [0, 3, 40]),
        net("HopNet", [0, -18, 109], [16, 1, 10]),
        boost_pad(125),
        zone("CameraZone", "CameraChangeOn", [0, 3, 176], [10, 6, 3]),
        camera_net(199),
        checkpoint("Checkpoint_2", [0, 3, 245]),
        zone("LineUp", "FreezeRotationY", [0, 1.5, 319], [10, 3, 2]),
        zone("LoopFoot", "UnFreezeAll", [0, 1.5, 327], [10, 3, 2]),
        finish([loop_off, 3, 440]),
        zone("FailZone", "LevelFail", [0, -45, 250], [800, 10, 1400]),
    ]
    pillars = piers([(0, 0), (0, 80), (0, 150), (0, 250), (0, 310), (-12, 390), (-12, 450)])
    look, sea, start, end = common_parts(end_at=[-40, 0, 470])

    pts, boost, limit = [], [], []

    def add(p, v=0):
        pts.append([r(p[0]), r(p[1]), r(p[2])])
        boost.append(0)
        limit.append(v)

    for z in range(-5, 100, 5):
        add((0, 0.5, z), 26 if z >= 70 else 0)
    for z in range(100, 115, 5):
        add((0, 1, z), 26)
    for z in range(115, 180, 5):
        add((0, 0.5, z), 32 if z >= 140 else 0)
    for z in range(180, 255, 5):
        add((0, 1, z))
    for z in range(255, 275, 5):
        add((-2.5, 0.5, z))
    for z in range(275, 330, 5):
        add((0, 0.5, z), 30 if z >= 295 else 0)
    for k in range(1, 50):
        p = loop_point(loop_r, loop_off, k / 50.0)
        add((p[0], p[1], 330 + p[2]))
    for z in range(335, 480, 5):
        add((loop_off, 0.5, z))

    root = node("Level_02", [
        comp("LevelHandler", NewCarPosition=ref("Start/SkipStart/SkipPoint"), endCamera=ref("EndShow/EndCamera")),
        comp("TrackPath", points=pts, boost=boost, speedLimit=limit, lookAhead=10),
    ], [look, sea, start, node("Track", None, track + pillars + [hammer(265)]), node("Zones", None, zones), end])
    write("Prefabs/Levels/Mode_1/Level_02", {"kind": "prefab", "root": root})


def make_level_copies():
    """Slots without scenery of their own play the mode's first test level for now."""
    for i in range(3, 21):
        write("Prefabs/Levels/Mode_1/Level_%02d" % i,
              {"kind": "prefab", "root": {"prefab": "Prefabs/Levels/Mode_1/Level_01", "name": "Level_%02d" % i}})
    for i in range(2, 11):
        write("Prefabs/Levels/Mode_2/Level_%02d" % i,
              {"kind": "prefab", "root": {"prefab": "Prefabs/Levels/Mode_2/Level_01", "name": "Level_%02d" % i}})


# ---------------------------------------------------------------- interface

def rect(anchor=None, pos=(0, 0), size=(100, 100), amin=None, amax=None, pivot=None):
    f = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if anchor is not None:
        f["anchorMin"] = list(anchor)
        f["anchorMax"] = list(anchor)
    if amin is not None:
        f["anchorMin"] = list(amin)
        f["anchorMax"] = list(amax)
    if pivot is not None:
        f["pivot"] = list(pivot)
    return comp("RectTransform", **f)


FULL = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def label(text, font=40, color=None, name="Label", **rectargs):
    f = {"text": text, "fontSize": font}
    if color:
        f["color"] = color
    return node(name, [rect(**(rectargs or FULL)), comp("Text", **f)])


def key_hint(text, width, y=22):
    """The small print under a button's label naming its key; hidden for a player who plays by touch."""
    return node("Key", [rect((0.5, 0), (0, y), (width, 30)), comp("Text", text=text, fontSize=22, color=[1, 1, 1, 0.72]),
                        comp("KeyHint")])


def hud_button(name, text, anchor, pos, size, color, press=None, release=None, click=None, font=44, key=None):
    events = {}
    if press:
        events["onPress"] = [call("", press, component="HUDListner")]
    if release:
        events["onRelease"] = [call("", release, component="HUDListner")]
    if click:
        events["onClick"] = [call("", click, component="HUDListner")]
    # With a key hint the label keeps to the part of the button above it.
    children = [label(text, font, amin=(0, 0.22), amax=(1, 1), size=(0, 0)), key_hint(key, size[0] - 12)] if key else \
        [label(text, font)]
    return node(name, [rect(anchor, pos, size), comp("Image", color=color, sprite="rounded"), comp("Button", **events)],
                children)


# The driving tutorial's steps: heading, body, the keys that do the same on a keyboard, the voice-over,
# and the HUD parts it lights up (anchor, position, size, as the HUD places them; the frame is drawn a
# little larger). The voice-overs are spoken at build time (cmake/render.cmake, VELQUOR_VOICES).
TUTORIAL_STEPS = [
    ("DRIVE", "Hold GAS to speed up. Let go of it and the car rolls on.", "KEYBOARD: W OR UP",
     "tutorialStep1", [((1, 0), (-150, 160), (220, 260))]),
    ("STEER", "Hold the arrows to steer left and right. Line up straight before each ramp and loop.",
     "KEYBOARD: A / D OR LEFT / RIGHT", "tutorialStep2", [((0, 0), (275, 150), (470, 220))]),
    ("BRAKE", "BRAKE slows the car down. HAND BRAKE locks the rear wheels for a tight turn.",
     "KEYBOARD: S OR DOWN, HAND BRAKE SPACE", "tutorialStep3",
     [((1, 0), (-390, 130), (200, 200)), ((0, 0), (275, 405), (220, 150))]),
    ("BOOST", "BOOST gives a burst of speed for long jumps. The bar at the top shows what is left.",
     "KEYBOARD: SHIFT", "tutorialStep4", [((1, 0), (-150, 425), (200, 150)), ((0.5, 1), (0, -150), (420, 34))]),
    ("CAMERA AND RETRY", "CAM changes the view. Fell off? Tap RETRY to go back to the last checkpoint.",
     "KEYBOARD: C FOR CAMERA, R FOR RETRY", "tutorialStep5",
     # The CAM button sits at the top edge: its frame keeps clear of it.
     [((1, 1), (-240, -86), (140, 108))]),
]


def make_tutorial():
    """The tutorial panel: a card with the step's heading, body, keys and counter and an OKAY
    button, over a light veil that keeps the driving buttons from being pressed, and one step
    object per step that lights up the HUD parts the card talks about."""
    card_at = (0, 165)
    card = node("Card", [rect((0.5, 0.5), card_at, (820, 360)),
                         comp("Image", color=[0.06, 0.09, 0.17, 0.94], sprite="rounded", cornerRadius=30)], [
        node("Description", [rect(**FULL)], [
            label("", 50, [1, 0.82, 0.2, 1], name="Heading", anchor=(0.5, 0.5), pos=(0, 122), size=(760, 64)),
            label("", 32, name="Body", anchor=(0.5, 0.5), pos=(0, 35), size=(760, 110))]),
        label("1 / 5", 30, [1, 1, 1, 0.7], name="Counter", anchor=(0.5, 0.5), pos=(-300, -120), size=(160, 60)),
        node("Okay", [rect((0.5, 0.5), (250, -120), (260, 90)), comp("Image", color=[0.16, 0.7, 0.3, 1], sprite="rounded"),
                      comp("Button", onClick=[call("Tutorial", "OnPress_Okay", component="TutorialListner")],
                           firstSelected=True, selectWhenShown=True)],
             [label("OKAY", 40, amin=(0, 0.22), amax=(1, 1), size=(0, 0)), key_hint("ENTER", 240)]),
    ])

    def step(i, keys, parts):
        frames = [node("Highlight_%d" % (k + 1), [
            rect(anchor, pos, (size[0] + 36, size[1] + 36)),
            comp("Image", color=[1, 0.85, 0.2, 1], sprite="frame", cornerRadius=26, raycastTarget=False),
            # A slow pulse draws the eye to it.
            comp("UIAnimation", toScale=True, loop=True, finalScale=1.06, duration=0.6, ease=3, loopType=1)])
            for k, (anchor, pos, size) in enumerate(parts)]
        hint = node("Keys", [rect((0.5, 0.5), (card_at[0], card_at[1] - 48), (760, 36)),
                             comp("Text", text=keys, fontSize=24, color=[1, 0.85, 0.3, 0.9]), comp("KeyHint")])
        return node("Step_%d" % i, [rect(**FULL)], frames + [hint], active=False)

    steps = [step(i + 1, keys, parts) for i, (_, _, keys, _, parts) in enumerate(TUTORIAL_STEPS)]
    # It opens on the countdown's GO and pops up once the GO has gone.
    return node("Tutorial", [
        rect(**FULL), comp("Image", color=[0, 0, 0, 0.3]),
        comp("UIAnimation", toScale=True, finalScale=1, delay=1.0, duration=0.3, ease=26),
        comp("TutorialListner", steps=[ref("Tutorial/Step_%d" % (i + 1)) for i in range(len(steps))],
             stepDescriptionHeadingVal=[t[0] for t in TUTORIAL_STEPS], stepDescriptionBodyVal=[t[1] for t in TUTORIAL_STEPS],
             stepVoiceover=[t[3] for t in TUTORIAL_STEPS], descriptionObj=ref("Tutorial/Card/Description"),
             descriptionHeadingTxt=ref("Tutorial/Card/Description/Heading"),
             descriptionBodyTxt=ref("Tutorial/Card/Description/Body"), stepCounterTxt=ref("Tutorial/Card/Counter")),
    ], [card] + steps, scale=[0, 0, 1], active=False)


# The HUD is laid out on a 4:3 area of 1440 x 1080 units that the canvas fits whole on any screen
# (Expand): from 4:3 to 21:9 the height fills the screen and the corners move apart, and a
# window narrower than 4:3 scales the whole HUD down instead of letting the corners meet.
# Driving buttons keep to the lower corners, readouts to the top.
HUD_REFERENCE = [1440, 1080]


def make_hud():
    dark = [0.05, 0.07, 0.12, 0.55]
    controls = node("CarControls", [rect(**FULL)], [
        hud_button("Left", "<", (0, 0), (150, 150), (220, 220), dark, "OnPress_LeftSteer", "OnRelease_Steer1", font=90,
                   key="A / LEFT"),
        hud_button("Right", ">", (0, 0), (400, 150), (220, 220), dark, "OnPress_RightSteer", "OnRelease_Steer2", font=90,
                   key="D / RIGHT"),
        hud_button("Handbrake", "HAND\nBRAKE", (0, 0), (275, 405), (220, 150), [0.1, 0.75, 0.85, 0.75],
                   "OnPress_Handbrake", "OnRelease_Handbrake", font=30, key="SPACE"),
        hud_button("Gas", "GAS", (1, 0), (-150, 160), (220, 260), [1.0, 0.5, 0.1, 0.85], "OnPress_Gas", "OnRelease_Gas",
                   key="W / UP"),
        hud_button("Brake", "BRAKE", (1, 0), (-390, 130), (200, 200), [0.8, 0.2, 0.2, 0.8], "OnPress_Brake", "OnRelease_Brake",
                   font=34, key="S / DOWN"),
        hud_button("Boost", "BOOST", (1, 0), (-150, 425), (200, 150), [0.1, 0.8, 1.0, 0.8], "OnPress_NOS", "OnRelease_NOS",
                   font=34, key="SHIFT"),
    ])
    top = node("Top", [rect(**FULL)], [
        node("SpeedPanel", [rect((0, 1), (190, -80), (300, 110)), comp("Image", color=dark, sprite="rounded")], [
            label("0", 64, name="Speed", anchor=(0.5, 0.5), pos=(-30, 0), size=(200, 100)),
            label("KM/H", 26, name="Unit", anchor=(0.5, 0.5), pos=(100, -20), size=(100, 40))]),
        node("TimePanel", [rect((0.5, 1), (0, -70), (280, 100)), comp("Image", color=dark, sprite="rounded")], [
            label("00:00", 60, name="Time")]),
        node("BoostGauge", [rect((0.5, 1), (0, -150), (420, 34)), comp("Image", color=[0, 0, 0, 0.5], sprite="rounded")], [
            node("Fill", [rect(**FULL), comp("Image", color=CYAN, fillAmount=1, fillMethod=0, sprite="rounded")])]),
        hud_button("Pause", "II", (1, 1), (-90, -80), (120, 120), dark, click="OnPress_Pause", font=48, key="ESC"),
        hud_button("Camera", "CAM", (1, 1), (-240, -80), (140, 120), dark, click="OnPress_Camera", font=34, key="C"),
        hud_button("Skip", "SKIP >>", (1, 1), (-165, -215), (250, 90), [0.1, 0.8, 1.0, 0.7],
                   click="OnPress_SkipStartAnimation", font=32),
    ])
    # The retry ring: a round button whose orange ring empties while the chance to retry lasts.
    retry = node("Retry", [rect((0.5, 0.5), (0, 10), (280, 280)), comp("Image", color=[0.05, 0.07, 0.12, 0.8], sprite="circle"),
                           comp("Button", onClick=[call("", "OnPress_Retry", component="HUDListner")])], [
        node("Ring", [rect(**FULL), comp("Image", color=[1.0, 0.5, 0.1, 1], fillAmount=1, fillMethod=2, sprite="ring"),
                      comp("RespawnTime", circleImages=ref("Retry/Ring"), delayTimes=0.5, duration=9)]),
        label("RETRY", 52, anchor=(0.5, 0.5), pos=(0, 12), size=(220, 70)),
        key_hint("R", 120, y=80)], active=False)
    checkpoint = node("Checkpoint", [rect((0.5, 0.7), (0, 0), (640, 110)), comp("Image", color=[0.15, 0.45, 1.0, 0.8], sprite="rounded")],
                      [label("CHECKPOINT", 60)], active=False)
    tutorial = make_tutorial()
    root = node("HUD", [rect(**FULL), comp("Canvas", sortingOrder=1, referenceResolution=HUD_REFERENCE, screenMatchMode=1),
                        comp("HUDListner", carControlsPanel=ref("CarControls"), retry=ref("Retry"),
                             checkPointImage=ref("Checkpoint"), speedVal=ref("Top/SpeedPanel/Speed"),
                             timeText=ref("Top/TimePanel/Time"), nosImg=ref("Top/BoostGauge/Fill"),
                             pauseBtn=ref("Top/Pause"), tutorialPanel=ref("Tutorial"),
                             skipAnimationButton=ref("Top/Skip"))],
                [top, controls, retry, checkpoint, tutorial])
    write("UI/HUD", {"kind": "prefab", "root": root})


def make_unlock_car_msg():
    """The vehicle-received box: the picture of the vehicle the player has just received."""
    folder = os.path.join(ROOT, "Scriptable", "Vehicles")
    vehicles = sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".json"))
    card = node("Card", [rect(size=(1100, 700)),
                         comp("Image", color=[0.08, 0.11, 0.2, 0.97], sprite="rounded", cornerRadius=36)], [
        label("Congratulations", 58, [1, 0.82, 0.2, 1], name="Heading", pos=(0, 250), size=(1000, 90)),
        label("You have received this car.", 38, name="Message", pos=(0, 160), size=(1000, 60)),
        node("Stage", [rect(pos=(0, -22), size=(820, 252)),
                       comp("Image", color=[0.13, 0.18, 0.32, 1], sprite="rounded", cornerRadius=28)]),
        node("Picture", [rect(pos=(0, -22), size=(800, 240)), comp("Image", color=[1, 1, 1, 1])]),
        node("Okay", [rect(pos=(0, -220), size=(420, 120)), comp("Image", color=[0.16, 0.7, 0.3, 1], sprite="rounded"),
                      comp("Button", onClick=[call("", "OnPress_Okay", component="UnlockMsgListner")],
                           firstSelected=True)], [label("OKAY", 44)]),
    ])
    root = node("UnlockCarMsg", [
        rect(**FULL), comp("Canvas", sortingOrder=30), comp("Image", color=[0.01, 0.02, 0.05, 0.72]),
        comp("UnlockMsgListner", img=ref("Card/Picture"),
             productImg=["model:Prefabs/Vehicles/" + v for v in vehicles]),
    ], [card])
    write("UI/UnlockCarMsg", {"kind": "prefab", "root": root})


def make_game_scene():
    steps = [node(n, [rect(**FULL), comp("Text", text=t, fontSize=300, color=c)], active=False)
             for n, t, c in (("Three", "3", [1, 1, 1, 1]), ("Two", "2", [1, 1, 1, 1]), ("One", "1", [1, 1, 1, 1]),
                             ("Go", "GO", [1.0, 0.55, 0.1, 1]))]
    fly = lambda name, ends: node(name, [comp("Camera", fieldOfView=40, depth=15),
                                         comp("OnCamera", endPos=[ref(e) for e in ends])], active=False)
    objects = [
        node("GameplayController", [comp("GameplayController", cameraController=ref("ChaseCamera"),
                                         camCine=ref("CineCamera"), cameraMotionBlur=ref("ChaseCamera"),
                                         cameraLookAtController=ref("ChaseCamera"), countdownTimer=ref("Countdown"),
                                         WrongWayTrigger=ref("WrongWayZone"), loadingForAd_Comp=ref("LoadingForAd_Comp"),
                                         loadingForAd_Fail=ref("LoadingForAd_Fail"),
                                         loadingForAd_Home=ref("LoadingForAd_Home"),
                                         loadingForAd_Restart=ref("LoadingForAd_Restart"),
                                         loadingForAd_Next=ref("LoadingForAd_Next"), blackScreen=ref("BlackScreen"))]),
        node("LevelsManager", [comp("AnalyticsEvents"), comp("LevelsManager", analyticsEvents=ref("LevelsManager"))]),
        node("ChaseCamera", [comp("ChaseCamera"), comp("Camera", fieldOfView=50, depth=10, farClipPlane=1500),
                             comp("ChaseCameraLens"), comp("CameraLookAtPlayer"), comp("CameraShaker")],
             tag="ChaseCamera", pos=[0, 4, -12]),
        node("CineCamera", [comp("CinematicCamera"), comp("Camera", fieldOfView=45, depth=1)], pos=[20, 12, 60], active=False),
        node("CinematicCameras", [comp("CameraControler", cameras=[ref("CinematicCameras/Holder_1"),
                                                                   ref("CinematicCameras/Holder_2")])], [
            node("Holder_1", [comp("RandomCamera", cam=ref("CinematicCameras/Holder_1/FlyCam"))], [
                fly("FlyCam", ["CinematicCameras/Ends/End_1", "CinematicCameras/Ends/End_2"])]),
            node("Holder_2", [comp("RandomCamera", cam=ref("CinematicCameras/Holder_2/FlyCam"))], [
                fly("FlyCam", ["CinematicCameras/Ends/End_3"])]),
            node("Ends", None, [node("End_1", pos=[24, 14, 175]), node("End_2", pos=[-22, 8, 190]),
                                node("End_3", pos=[0, 25, 320])]),
            node("RigCam", [comp("Animation", clips=[asset("Animations/InCam%d" % i) for i in range(1, 6)] +
                                 [asset("Animations/InCam4Back")], playAutomatically=False), comp("CameraParent")],
                 [node("Lens", [comp("Camera", fieldOfView=50, depth=14)])], active=False),
            node("GlideCam", [comp("Camera", fieldOfView=50, depth=14), comp("InCamera", endPos=ref("CinematicCameras/Ends/End_3"))],
                 active=False),
        ]),
        {"prefab": "UI/HUD", "name": "HUD"},
        node("Countdown", [rect(**FULL), comp("Canvas", sortingOrder=5),
                           comp("Animation", clip=asset("Animations/Countdown"), clips=[asset("Animations/Countdown")]),
                           comp("CountdownHandler", countdownObj=[ref("Countdown/" + n) for n in ("Three", "Two", "One", "Go")])],
             steps, active=False),
        node("WrongWayZone", [comp("BoxCollider", size=[12, 8, 4], isTrigger=True)], pos=[0, 2, -30], active=False),
        node("WRONG_WAY_BANNER", [rect(**FULL), comp("Canvas", sortingOrder=6)], [
            node("Detector", [rect(**FULL)], [
                node("Banner", [rect((0.5, 0.6), (0, 0), (700, 120)), comp("Image", color=[0.85, 0.1, 0.1, 0.85], sprite="rounded")],
                     [label("WRONG WAY", 64)], active=False)], active=False)]),
        node("BlackScreen", [rect(**FULL), comp("Canvas", sortingOrder=2), comp("Image", color=[0, 0, 0, 0.35])], active=False),
        # The ad-break overlays: they hide the HUD and end the level when their wait is over.
        {"prefab": "UI/Overlays/LevelCompleteLoading", "name": "LoadingForAd_Comp", "active": False},
        {"prefab": "UI/Overlays/LevelFailLoading", "name": "LoadingForAd_Fail", "active": False},
        node("LoadingForAd_Home", active=False),
        node("LoadingForAd_Restart", active=False),
        node("LoadingForAd_Next", active=False),
    ]
    write("Scenes/Game", {"kind": "scene", "objects": objects})


def make_pause():
    """The pause panel: a card with resume, restart and home over the dimmed game, and the strip
    of the house's other games above it."""
    pause = lambda op: [call("", op, component="PauseListner")]
    icon = lambda sprite: node("Icon", [rect(None, (-210.0, 0), (56, 56)),
                                        comp("Image", color=[1, 1, 1, 1], sprite=sprite, raycastTarget=False)])
    key = lambda text: node("Key", [rect((1, 0.5), (-58, 0), (96, 40)),
                                    comp("Text", text=text, fontSize=24, color=[1, 1, 1, 0.72]), comp("KeyHint")])
    caption = lambda text, font, room=-240: node("Label", [rect(amin=(0, 0), amax=(1, 1), size=(room, 0)),
                                                           comp("Text", text=text, fontSize=font)])

    def action(name, y, height, color, op, children, first=False):
        clicks = {"onClick": pause(op)}
        if first:
            clicks["firstSelected"] = True
        return node(name, [rect(None, (0, y), (520, height)), comp("Image", color=color, sprite="rounded"),
                           comp("Button", **clicks)], children)

    card = node("Card", [rect(None, (0, 0), (1000, 700)),
                         comp("Image", color=[0.08, 0.11, 0.2, 1], sprite="rounded", cornerRadius=36)], [
        node("Title", [rect(None, (0, 240), (900, 100)), comp("Text", text="PAUSED", fontSize=72)]),
        action("Resume", 90, 130, [0.16, 0.7, 0.3, 1], "OnPress_Resume",
               [icon("play"), caption("RESUME", 44), key("ESC")], first=True),
        action("Restart", -70, 120, [0.15, 0.45, 0.9, 1], "OnPress_Restart", [caption("RESTART", 40), key("R")]),
        action("Home", -220, 120, [0.3, 0.33, 0.4, 1], "OnPress_Home", [icon("back"), caption("HOME", 40, 0)]),
    ])
    root = node("Pause", [rect(**FULL), comp("Canvas", sortingOrder=25), comp("Image", color=[0.01, 0.02, 0.05, 0.72]),
                          comp("PauseListner")], [card, {"prefab": "UI/PromotionPanel", "name": "Promotion"}])
    write("UI/Pause", {"kind": "prefab", "root": root})


if __name__ == "__main__":
    make_animations()
    make_vehicles()
    make_level_ramp()
    make_level_stunt()
    make_level_two_jumps()
    make_level_copies()
    make_hud()
    make_pause()
    make_unlock_car_msg()
    make_game_scene()
