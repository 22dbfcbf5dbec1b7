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
    return node("Hammer", [comp("Animation", clip=asset("Animations/HammerSwing"),
                                clips=[asset("Animations/HammerSwing")])], [
        node("Pillar", [mesh(BOX, [0.8, 9, 0.8], RED)], pos=[7.5, 4.5, 0]),
        node("Arm", None, [
            node("Shaft", [mesh(BOX, [0.3, 6, 0.3], ORANGE, static=False)], pos=[0, -3, 0]),
            node("Head", [comp("BoxCollider", size=[1.6, 1.6, 2.2]), mesh(RBOX, [1.6, 1.6, 2.2], RED, static=False)],
                 pos=[0, -6.2, 0], tag="Hammer")], pos=[5, 8.2, 0])], pos=[0, 0, z])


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
    anim("HammerSwing", 2.4, wrap="loop", curves=[
        {"path": "Arm", "property": "rotation", "keys": [[0, [0, 0, -45]], [1.2, [0, 0, 45]], [2.4, [0, 0, -45]]]}])
    for i, (a, b) in enumerate([((6, 3, -8), (3, 2, 6)), ((-6, 2, -6), (-4, 5, 4)), ((0, 8, -4), (0, 3, 8)),
                                ((8, 1.5, 0), (-8, 1.5, 0)), ((3, 10, 3), (-3, 4, -8))], start=1):
        anim("InCam%d" % i, 4.0, curves=[{"path": "", "property": "position", "keys": [[0, list(a)], [4, list(b)]]}])
    anim("InCam4Back", 1.5, curves=[{"path": "", "property": "position", "keys": [[0, [-8, 1.5, 0]], [1.5, [0, 3, -9]]]}])


# ---------------------------------------------------------------- vehicles

STYLES = {
    # length, width, body height, cabin height, cabin length, cabin z, wheel radius, ride
    "sedan": (4.2, 1.8, 0.55, 0.5, 2.1, -0.2, 0.38, 0.0),
    "hatch": (3.8, 1.75, 0.6, 0.55, 1.9, -0.45, 0.36, 0.0),
    "coupe": (4.3, 1.85, 0.5, 0.42, 1.7, -0.25, 0.38, -0.05),
    "tall": (4.5, 1.95, 0.8, 0.75, 2.6, -0.4, 0.46, 0.25),
    "sports": (4.4, 1.9, 0.42, 0.36, 1.5, -0.1, 0.38, -0.1),
    "buggy": (3.6, 1.8, 0.35, 0.5, 1.3, -0.3, 0.45, 0.15),
    "formula": (4.6, 1.6, 0.3, 0.3, 0.9, -0.2, 0.36, -0.12),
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

PALETTE = [[0.85, 0.15, 0.15, 1], [0.1, 0.55, 0.95, 1], [1.0, 0.75, 0.05, 1], [0.2, 0.7, 0.3, 1],
           [0.95, 0.4, 0.05, 1], [1.0, 0.85, 0.1, 1], [0.1, 0.3, 0.85, 1], [0.9, 0.9, 0.92, 1],
           [0.55, 0.1, 0.6, 1], [0.95, 0.55, 0.1, 1], [0.1, 0.12, 0.2, 1], [0.45, 0.3, 0.2, 1],
           [0.95, 0.1, 0.35, 1], [0.2, 0.85, 0.85, 1]]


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


def vehicle(index, record):
    style_name = STYLE_BY_INDEX[index]
    style = STYLES[STYLE_OF[style_name]]
    length, width, body_h, cab_h, cab_len, cab_z, wheel_r, ride = style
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
    color = PALETTE[index % len(PALETTE)]
    kids = [
        node("Body", [mesh(RBOX, [width, body_h, length], color, static=False)], pos=[0, 0.05 + ride, 0]),
        node("Cabin", [mesh(RBOX, [width * 0.86, cab_h, cab_len], [0.12, 0.14, 0.18, 1], static=False)],
             pos=[0, 0.05 + ride + body_h / 2 + cab_h / 2 - 0.05, cab_z]),
    ]
    for sx in (-1, 1):
        for sz, zname in ((1, "Front"), (-1, "Rear")):
            kids.append(node("Wheel%s%s" % (zname, "L" if sx < 0 else "R"),
                             [mesh(CYL, [wheel_r, 0.3, 0], [0.05, 0.05, 0.06, 1], static=False)],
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

    root = node("Level_01", [
        comp("LevelHandler", NewCarPosition=ref("Start/SkipStart/SkipPoint"), endCamera=ref("EndShow/EndCamera")),
        comp("TrackPath", points=pts, boost=boost, speedLimit=limit, lookAhead=10),
    ], [look, sea, start, node("Track", None, track + pillars + [hammer(430)]), node("Zones", None, zones), end])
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
    tutorial = node("Tutorial", [rect(**FULL), comp("Image", color=[0, 0, 0, 0.45])], [
        label("HOLD GAS TO DRIVE, STEER WITH THE ARROWS, BOOST FOR SPEED", 40, anchor=(0.5, 0.5), size=(1400, 200))],
        active=False)
    root = node("HUD", [rect(**FULL), comp("Canvas", sortingOrder=1, referenceResolution=HUD_REFERENCE, screenMatchMode=1),
                        comp("HUDListner", carControlsPanel=ref("CarControls"), retry=ref("Retry"),
                             checkPointImage=ref("Checkpoint"), speedVal=ref("Top/SpeedPanel/Speed"),
                             timeText=ref("Top/TimePanel/Time"), nosImg=ref("Top/BoostGauge/Fill"),
                             pauseBtn=ref("Top/Pause"), tutorialPanel=ref("Tutorial"),
                             skipAnimationButton=ref("Top/Skip"))],
                [top, controls, retry, checkpoint, tutorial])
    write("UI/HUD", {"kind": "prefab", "root": root})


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
    make_game_scene()
