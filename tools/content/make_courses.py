#!/usr/bin/env python3
"""Writes the courses that are not in a level slot: the proving ground, a straight course that
carries every prop of props.py and every kind of trigger zone the car reacts to, for the tests and
for trying props out (`velquor --play 0:0 --course Prefabs/Courses/Proving_Ground`). Also writes
the props' templates. Run from the repository root: python3 tools/content/make_courses.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import (BLUE, BOX, CYAN, LINE, QUAD, RED, SEA, YELLOW, checkpoint, comp, common_parts, finish,
                            mesh, node, piers, r, ref, road, write, zone)
import props

PROVING_GROUND = "Prefabs/Courses/Proving_Ground"
PROP_FIELD = "Prefabs/Courses/Prop_Field"


def sign(name, pos, text_color, size=(6, 1.2, 0.2)):
    """A board over a zone, so that a player sees where it is."""
    return node(name, [mesh(BOX, list(size), text_color, emission=[c * 0.3 for c in text_color[:3]])], pos=pos)


def make_proving_ground():
    # The road: deck A, the sliding platform over a gap, deck B, the piston platform over a second
    # gap, deck C, the drawbridge over a third gap, deck D with the finish.
    track = [
        road("DeckA", (0, 0, -40), (0, 0, 120)),
        road("DeckB", (0, 0, 150), (0, 0, 260)),
        road("DeckC", (0, 0, 290), (0, 0, 380)),
        road("DeckD", (0, 0, 396), (0, 0, 490)),
    ]
    pillars = piers([(0, 0), (0, 100), (0, 170), (0, 240), (0, 310), (0, 360), (0, 420), (0, 470)])

    P = "Props/"
    moving = [
        props.sliding_platform(P + "Slider", 135, length=30, travel=3.0, speed=1.5, stay=1.0),
        props.piston_hammer(P + "Hammer", 182, side=1, reach=6.0),
        props.piston_platform(P + "Lift", 275, length=30, shift=2.5, speed=0.25, stay=0.5),
        props.drawbridge(P + "Drawbridge", 380, trigger_z=330),
        props.righting_sign(P + "Tilted", [-8.5, 0, 420]),
    ]
    hazards = [
        props.ball_pool(P + "BallPool", 200, drop_z=212),
        props.drop_sphere(P + "DropSphere", 226, [-8.8, 14, 240]),
        props.stud(P + "StudL", [-4.4, 0.3, 236]),
        props.stud(P + "StudR", [4.4, 0.3, 244]),
        props.fan(P + "Fan", [9.5, 4, 80]),
        props.ray_gantry(P + "Gantry", 250),
    ]
    effects = [
        props.lamp(P + "LampL1", [-7, 0, 10]),
        props.lamp(P + "LampR1", [7, 0, 50], color=(0.3, 0.8, 1.0), pulse_between=(0.2, 1.4), rate=2.2, blink=True),
        props.lamp(P + "LampL2", [-7, 0, 300]),
        props.lamp(P + "LampR2", [7, 0, 440], color=(0.3, 0.8, 1.0), blink=True),
        props.belt(P + "Belt", 45, length=20),
        props.spinner(P + "Spinner", [-9, 4, 62]),
    ]
    tweened = [
        props.pendulum(P + "Pendulum", [-10, 9, 256]),
        props.slider(P + "Block", [9, 1.5, 300], [9, 1.5, 330], seconds=3, pause_seconds=1),
        props.drone(P + "Drone", [[0, 14, 400], [12, 16, 430], [0, 18, 460], [-12, 16, 430]], seconds=8),
        props.crane(P + "Crane", [14, 0, 350], moves=[[0, -3, 0], [0, 0, 4]], turns=[[0, 30, 0], [0, -30, 0]]),
    ]
    ledge = node("Ledge", [mesh(BOX, [4, 0.6, 40], [0.3, 0.32, 0.36, 1])], pos=[9, -0.3, 315])

    # Every kind of zone the car reacts to, each marked so that a player sees it.
    water = node("Water", [mesh(QUAD, [9, 0, 8], [0.1, 0.4, 0.7, 1], props.P_STRIPES, [0.5, 0.8, 1, 1], [0.5, 0.5],
                                emission=[0.0, 0.1, 0.2], static=False),
                           comp("AnimateMaterial", materialIndex=0, xSpeed=0.004, ySpeed=0.01)], pos=[0, 0.05, 0])
    zones = [
        checkpoint("Checkpoint_1", [0, 3, 20]),
        zone("PushStrip", "test", [0, 1.5, 72], [10, 3, 10]),
        zone("CrowdCheer", "CinematicCameraSwitch", [0, 3, 95], [10, 6, 2]),
        zone("Puddle", "waterPool", [0, 1, 105], [10, 2, 8], children=[water]),
        zone("Calm", "UnFreeze", [0, 1.5, 113], [10, 3, 2]),
        checkpoint("Checkpoint_2", [0, 3, 165]),
        checkpoint("Checkpoint_3", [0, 3, 300]),
        # The shutter comes down behind the car: a sign of the way closing, not a wall (a retry
        # from the checkpoint before it must still get through).
        zone("Shutter", "Block", [0, 3, 312], [10, 6, 2], children=[
            node("Closed", [mesh(BOX, [10, 0.5, 0.3], RED, props.P_HAZARD, YELLOW, [0.5, 0.5])], pos=[0, 3.2, -6],
                 active=False)]),
        zone("StopBoard", "CarStop", [0, 3, 322], [10, 6, 2], children=[
            sign("Board", [0, 3.6, 0], [0.9, 0.15, 0.1, 1])]),
        zone("LensReset", "CameraChangeOff", [0, 3, 340], [10, 6, 2]),
        zone("NoRoll", "FreezePositionZ", [0, 1.5, 350], [10, 3, 2]),
        zone("RollFree", "UnFreezeAll", [0, 1.5, 368], [10, 3, 2]),
        finish([0, 3, 465]),
        zone("FailZone", "LevelFail", [0, -45, 250], [800, 10, 1400]),
    ]
    for z, c in ((95, YELLOW), (113, LINE), (340, BLUE), (350, CYAN), (368, CYAN)):
        zones.append(sign("Mark%d" % z, [0, 6.2, z], c, size=(10.5, 0.3, 0.3)))

    look, sea, start, end = common_parts(end_at=[40, 0, 490])

    # The autopilot's line: the middle of the road, to the left where the hammer punches in from
    # the right, slower over the moving decks and the drawbridge.
    pts, boost, limit = [], [], []

    def add(x, z, v=0):
        pts.append([r(x), 0.5, r(z)])
        boost.append(0)
        limit.append(v)

    for z in range(-5, 500, 5):
        x = -2.6 if 168 <= z <= 196 else 0
        v = 0
        if 115 <= z <= 150 or 255 <= z <= 290:
            v = 20
        elif 370 <= z <= 400:
            v = 24
        add(x, z, v)

    root = node("Proving_Ground", [
        comp("LevelHandler", NewCarPosition=ref("Start/SkipStart/SkipPoint"), endCamera=ref("EndShow/EndCamera")),
        comp("TrackPath", points=pts, boost=boost, speedLimit=limit, lookAhead=10),
    ], [look, sea, start, node("Track", None, track + pillars + [ledge]),
        node("Props", None, moving + hazards + effects + tweened), node("Zones", None, zones), end])
    write(PROVING_GROUND, {"kind": "prefab", "root": root})


def make_prop_field():
    """Two hundred moving props in rows, 25 of each kind that moves every frame or every physics
    step, with nothing else: what the props cost a frame of a busy course (bench/PropsBench.cpp)."""
    kinds = [
        lambda p, x, z: props.piston_hammer(p, z, side=1 if x > 0 else -1),
        lambda p, x, z: props.sliding_platform(p, z, length=8, width=6),
        lambda p, x, z: props.fan(p, [0, 4, z]),
        lambda p, x, z: props.spinner(p, [0, 4, z]),
        lambda p, x, z: props.lamp(p, [0, 0, z]),
        lambda p, x, z: props.belt(p, z, length=6),
        lambda p, x, z: props.pendulum(p, [0, 9, z]),
        lambda p, x, z: props.stud(p, [0, 0.3, z]),
    ]
    rows = []
    for k, make in enumerate(kinds):
        row = []
        for i in range(25):
            x, z = (i - 12) * 30.0, k * 30.0
            row.append(node("Slot%d" % i, None, [make("Field/Row%d/Slot%d/Prop" % (k, i), x, z)], pos=[x, 0, 0]))
        rows.append(node("Row%d" % k, None, row))
    root = node("Prop_Field", None, [node("Field", None, rows)])
    write(PROP_FIELD, {"kind": "prefab", "root": root})


if __name__ == "__main__":
    props.make_prop_templates()
    make_proving_ground()
    make_prop_field()
