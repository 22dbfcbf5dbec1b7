"""Builders for the moving and living scenery of a course, one per prop, so that a course places
them by name. Each returns one node; `path` is where that node will stand in the level prefab
("Props/Hammer_1"), since a prop's references to its own markers are paths from the level's root.
The node takes the last part of the path as its name.

Conventions: the road runs along +z, 10 m wide, its top at y = 0 (see make_levelplay.road); a prop
placed "beside the road" stands at |x| >= 6. Hazards wear red and yellow hazard stripes; helpful
pieces (platforms, lifts, belts) wear cyan edges, so a player reads which is which at a glance.

Also writes the templates the props spawn (the falling ball) under Prefabs/Props."""

from make_levelplay import (ASPHALT, BLACK, BLUE, BOX, CYAN, CYL, LINE, METAL, ORANGE, P_ARROWS, P_HAZARD, P_STRIPES,
                            QUAD, RBOX, RED, SPHERE, WEDGE, YELLOW, asset, call, comp, mesh, node, r, ref, write, zone)

HAZARD = dict(pattern=P_HAZARD, pattern_color=YELLOW, scale=[0.5, 0.5])
STEEL = [0.45, 0.47, 0.52, 1]
GLOW_RED = [0.6, 0.05, 0.02]
GLOW_CYAN = [0.05, 0.45, 0.6]

BALL_TEMPLATE = "Prefabs/Props/Ball"


def name_of(path):
    return path.rsplit("/", 1)[-1]


def shake(amplitude=0.25, rotation=1.5, frequency=16, duration=0.45):
    return {"amplitude": amplitude, "rotationAmplitude": rotation, "frequency": frequency, "duration": duration,
            "fadeIn": 0.03, "fadeOut": 0.3}


IN_OUT_SINE = 3


def pulse(start_scale, duration=0.6, delay=0.0, ease=IN_OUT_SINE, loop_type=1):
    """The size pulse of balls and studs (ease and loop type are the tween library's numbers:
    loop 1 = back and forth)."""
    return dict(delay=delay, duration=duration, startScale=start_scale, ease=ease, loopType=loop_type)


# ---------------------------------------------------------------- moving obstacles

def piston_hammer(path, z, side=1, reach=5.0, height=1.2, speed=3, stay=2.0):
    """A ram on a pillar beside the road that punches `reach` metres in across the road's
    `side` half (+1: the +x half), rests there, and draws back. Its head is a "Hammer": a
    car it strikes is wrecked and retries from the last checkpoint."""
    out_x = side * 8.6
    in_x = side * (8.6 - reach)
    ram = node("Ram", [comp("PistonMovement", endPos=ref(path + "/End"), speed=speed, stayTime=stay)], [
        node("Rod", [mesh(CYL, [0.35, 4, 0], METAL, static=False)], pos=[side * 2.2, 0, 0], rot=[0, 0, 90]),
        node("Head", [comp("BoxCollider", size=[1.4, 2.2, 2.6]),
                      mesh(RBOX, [1.4, 2.2, 2.6], RED, emission=GLOW_RED, static=False, **HAZARD)], tag="Hammer"),
    ], pos=[out_x, height, 0])
    housing = node("Housing", [comp("BoxCollider", size=[2.2, 3.4, 3.2]),
                               mesh(BOX, [2.2, 3.4, 3.2], STEEL, **HAZARD)], pos=[side * 11.6, height, 0])
    pillar = node("Pillar", [mesh(CYL, [0.9, 40, 0], [0.6, 0.62, 0.66, 1])], pos=[side * 11.6, -20.6, 0])
    return node(name_of(path), None, [pillar, housing, ram, node("End", pos=[in_x, height, 0])], pos=[0, 0, z])


def piston_platform(path, z, length=30, shift=2.5, speed=0.5, stay=1.5, width=13):
    """A deck that carries the car across a gap while it slides `shift` metres to the side and
    back. Its "Piston" zones at both ends put the car on it and take it off again."""
    deck = node("Deck", [comp("PistonMovement", endPos=ref(path + "/End"), speed=speed, stayTime=stay),
                         comp("BoxCollider", size=[width, 0.6, length]),
                         mesh(BOX, [width, 0.6, length], ASPHALT, static=False)], [
        node("EdgeL", [mesh(BOX, [0.4, 0.08, length], CYAN, emission=GLOW_CYAN, static=False)], pos=[-width / 2 + 0.3, 0.33, 0]),
        node("EdgeR", [mesh(BOX, [0.4, 0.08, length], CYAN, emission=GLOW_CYAN, static=False)], pos=[width / 2 - 0.3, 0.33, 0]),
        zone("GetOn", "Piston", [0, 1.6, -length / 2 + 1.5], [width, 3, 2]),
        zone("GetOff", "Piston", [0, 1.6, length / 2 - 1.5], [width, 3, 2]),
    ], pos=[0, -0.3, 0], tag="Ramp")
    return node(name_of(path), None, [deck, node("End", pos=[shift, -0.3, 0])], pos=[0, 0, z])


def sliding_platform(path, z, length=30, travel=3.0, speed=1.5, stay=1.0, delay=0.0, width=14, spin=0.0):
    """A deck that slides along its own x axis to its end marker and back at constant speed
    (optionally spinning as it goes); "RampIn" at its start puts the car on it and leaving its
    "RampOut" zone takes the car off."""
    deck = node("Deck", [comp("Translate", end=ref(path + "/End"), speed=speed, stayTime=stay, initialDelay=delay,
                              alongX=True, rotationSpeed=spin),
                         comp("BoxCollider", size=[width, 0.6, length]),
                         mesh(BOX, [width, 0.6, length], ASPHALT, static=False)], [
        node("EdgeL", [mesh(BOX, [0.4, 0.08, length], CYAN, emission=GLOW_CYAN, static=False)], pos=[-width / 2 + 0.3, 0.33, 0]),
        node("EdgeR", [mesh(BOX, [0.4, 0.08, length], CYAN, emission=GLOW_CYAN, static=False)], pos=[width / 2 - 0.3, 0.33, 0]),
        node("Arrows", [mesh(QUAD, [4, 0, length - 4], [0.05, 0.12, 0.2, 1], P_ARROWS, CYAN, [0.5, 0.5], static=False)],
             pos=[0, 0.31, 0]),
        zone("On", "RampIn", [0, 1.6, -length / 2 + 1.5], [width, 3, 2]),
        zone("Off", "RampOut", [0, 1.6, length / 2 - 3], [width, 3, 5]),
    ], pos=[0, -0.3, 0], tag="Ramp")
    return node(name_of(path), None, [deck, node("End", pos=[travel, -0.3, 0])], pos=[0, 0, z])


def righting_sign(path, pos, tilt=35, seconds=5):
    """A sign knocked askew that rights itself once, slowly, when the course starts."""
    return node(name_of(path), [comp("Lerp", movementTime=seconds)], [
        node("Post", [mesh(BOX, [0.3, 4, 0.3], STEEL, static=False)], pos=[0, 2, 0]),
        node("Board", [mesh(BOX, [3.2, 1.6, 0.2], YELLOW, pattern=P_STRIPES, pattern_color=BLACK, scale=[0.8, 0.8],
                            static=False)], pos=[0, 4.2, 0]),
    ], pos=pos, rot=[tilt, 0, 0])


# ---------------------------------------------------------------- hazards

def make_prop_templates():
    """The ball that ball pools drop: a parent with the ball in it, as the ball's clean-up
    removes its parent with it."""
    ball = node("Ball", [comp("SphereCollider", radius=1.1), comp("Rigidbody", mass=400, angularDrag=0.05),
                         mesh(SPHERE, [1.1, 0, 0], RED, emission=GLOW_RED, static=False, **HAZARD),
                         comp("Ball", **pulse(1.15, 0.35))])
    write(BALL_TEMPLATE, {"kind": "prefab", "root": node("FallingBall", None, [ball])})


def ball_pool(path, z, drop_z, count=4, delay=0.6, height=16, xs=(-8.5, 8.5, 9.5)):
    """A zone across the road that, when the car drives in, drops `count` balls one after
    another from three markers high over the road's edges at `drop_z`."""
    markers = [node("Drop%d" % (i + 1), pos=[x, height, drop_z - z + 3 * i]) for i, x in enumerate(xs)]
    return node(name_of(path), [comp("BoxCollider", size=[10, 4, 2], isTrigger=True),
                                comp("BallPool", ball=asset(BALL_TEMPLATE), pos1=ref(path + "/Drop1"),
                                     pos2=ref(path + "/Drop2"), pos3=ref(path + "/Drop3"), numberOfBalls=count,
                                     timeDelay=delay)], markers, pos=[0, 2, z])


def stud(path, pos, radius=0.7):
    """A bump that pulses and shoves a car that touches it sideways."""
    bump = node("Stud", [comp("SphereCollider", radius=radius),
                         mesh(SPHERE, [radius, 0, 0], YELLOW, emission=[0.4, 0.3, 0.0], static=False, **HAZARD),
                         comp("Stud", **pulse(1.2, 0.5))])
    return node(name_of(path), None, [bump], pos=pos)


def drop_sphere(path, z, ball_pos):
    """A zone that lets go of a ball waiting over the road's edge the first time the car drives in."""
    ball = node("Ball", [comp("SphereCollider", radius=1.1), comp("Rigidbody", mass=400, angularDrag=0.05),
                         mesh(SPHERE, [1.1, 0, 0], ORANGE, emission=GLOW_RED, static=False, **HAZARD),
                         comp("Ball", **pulse(1.15, 0.35))])
    holder = node("Hanging", None, [ball], pos=ball_pos, active=False)
    trigger = node("Trigger", [comp("BoxCollider", size=[10, 4, 2], isTrigger=True),
                               comp("DropSphere", ball=ref(path + "/Hanging"))], pos=[0, 2, z])
    return node(name_of(path), None, [trigger, holder])


def fan(path, pos, speed=240, blades=3, radius=3.0):
    """A big fan beside the road, turning about its own x axis (its face toward the road)."""
    spokes = []
    for i in range(blades):
        angle = i * 360.0 / blades
        spokes.append(node("Spoke%d" % i, None, [node("Blade", [mesh(BOX, [0.2, radius, 0.8], METAL, static=False)],
                                                       pos=[0, radius / 2, 0])], rot=[angle, 0, 0]))
    rotor = node("Rotor", [comp("Fan", speed=speed), mesh(CYL, [0.5, 0.6, 0], RED, static=False)], spokes,
                 rot=[0, 0, 0])
    cage = node("Cage", [mesh(CYL, [radius + 0.3, 0.3, 0], STEEL)], rot=[0, 0, 90])
    return node(name_of(path), None, [
        node("Mast", [mesh(BOX, [0.6, pos[1] + 20, 0.6], STEEL)], pos=[0, -(pos[1] + 20) / 2, 0]),
        cage, rotor], pos=pos)


def ray_gantry(path, z, height=6.0, reach=4.4):
    """A gantry over the road whose sensor shakes the cameras when a car passes under it (its rays
    stop short of the road, so the road alone never sets it off)."""
    frame = [node("PostL", [mesh(BOX, [0.5, height, 0.5], STEEL)], pos=[-6, height / 2, 0]),
             node("PostR", [mesh(BOX, [0.5, height, 0.5], STEEL)], pos=[6, height / 2, 0]),
             node("Beam", [mesh(BOX, [12.5, 0.6, 0.6], STEEL, **HAZARD)], pos=[0, height, 0])]
    sensor = node("Sensor", [comp("RayCast", raycastLenght=reach, shakePreset=shake(0.35, 2.0, 18, 0.5)),
                             mesh(CYL, [0.35, 0.3, 0], RED, emission=[0.9, 0.1, 0.05])], pos=[0, height - 0.5, 0])
    return node(name_of(path), None, frame + [sensor], pos=[0, 0, z])


# ---------------------------------------------------------------- light and material effects

def lamp(path, pos, color=(1.0, 0.55, 0.15), pulse_between=(0.3, 1.6), rate=1.6, range_=14, blink=False):
    """A lamp post whose light pulses between two levels (and blinks off once at the start)."""
    lo, hi = pulse_between
    light = node("Bulb", [comp("Light", type=1, color=list(color), intensity=hi, range=range_),
                          comp("Lighting", lighting=rate, flashingFlg=True, minLight=lo, maxLight=hi, flashFlg=blink,
                               flashTimer=0.3),
                          mesh(SPHERE, [0.35, 0, 0], [1, 1, 1, 1], emission=list(color), static=False)],
                 pos=[0, 6.3, 0])
    return node(name_of(path), None, [node("Post", [mesh(BOX, [0.3, 6, 0.3], STEEL)], pos=[0, 3, 0]), light], pos=pos)


def belt(path, z, length=20, width=10, speed=(0.0, -0.02)):
    """A strip of chevrons laid on the road that scroll along it, every physics step."""
    return node(name_of(path), [mesh(QUAD, [width - 1, 0, length], [0.04, 0.16, 0.42, 1], P_ARROWS, CYAN, [0.5, 0.5],
                                     emission=[0.05, 0.35, 0.7], static=False),
                                comp("AnimateMaterial", materialIndex=0, xSpeed=speed[0], ySpeed=speed[1])],
                pos=[0, 0.04, z])


def spinner(path, pos, speed=2.0, x=False, y=True, z=False, size=(4, 1.2, 0.3)):
    """A sign on a post that spins about its own axes by a fixed step every physics step."""
    return node(name_of(path), None, [
        node("Post", [mesh(BOX, [0.3, pos[1] + 20, 0.3], STEEL)], pos=[0, -(pos[1] + 20) / 2, 0]),
        node("Sign", [comp("RotateAlways", speed=speed, xRotation=x, yRotation=y, zRotation=z),
                      mesh(BOX, list(size), ORANGE, pattern=P_STRIPES, pattern_color=[1, 1, 1, 1], scale=[1, 1],
                           static=False)])], pos=pos)


# ---------------------------------------------------------------- tweened scenery

def pendulum(path, pos, swing=35, seconds=1.6, length=6):
    """A weight swinging back and forth under a beam, off the car's line."""
    arm = node("Arm", [comp("ObjectAnimation", rotational=True, local=True, angles=[0, 0, swing], duration=seconds,
                            loopType=1, ease=IN_OUT_SINE)], [
        node("Rod", [mesh(BOX, [0.25, length, 0.25], METAL, static=False)], pos=[0, -length / 2, 0]),
        node("Weight", [mesh(SPHERE, [1.0, 0, 0], RED, static=False, **HAZARD)], pos=[0, -length, 0])],
        rot=[0, 0, -swing])
    return node(name_of(path), None, [arm], pos=pos)


def slider(path, start, end, seconds=2.5, pause_seconds=0.0, size=(3, 3, 3)):
    """A block that slides to its end marker and back for ever, pausing half way once."""
    block = node("Block", [comp("ObjectAnimation", linearMovement=True, toEnd=True, trans=True, tran=ref(path + "/End"),
                                duration=seconds, loopType=1, ease=IN_OUT_SINE, pause=pause_seconds > 0, pauseTime=pause_seconds),
                           mesh(RBOX, list(size), ORANGE, static=False, **HAZARD)], pos=start)
    return node(name_of(path), None, [block, node("End", pos=end)])


def drone(path, points, seconds=8):
    """A light that flies a smooth circuit through its markers over the course."""
    markers = [node("P%d" % i, pos=p) for i, p in enumerate(points)]
    body = node("Drone", [comp("ObjectAnimation", linearMovement=True, alongPath=True, trans=True,
                               transPath=[ref(path + "/P%d" % i) for i in range(len(points))], duration=seconds,
                               pathType=1, pathMode=1, resolution=8, loopType=0, ease=0),
                          mesh(RBOX, [1.6, 0.4, 1.6], STEEL, static=False)], [
        node("Eye", [mesh(SPHERE, [0.3, 0, 0], [1, 1, 1, 1], emission=[0.2, 0.9, 1.0], static=False)], pos=[0, -0.3, 0.6])],
        pos=points[0])
    return node(name_of(path), None, markers + [body])


def crane(path, pos, moves, turns, seconds=1.5):
    """A crane hook that plays a scripted chain of moves and turns forth and back."""
    hook = node("Hook", [comp("ObjectAnimation", sequence=True, squencePositions=moves, squenceRotations=turns,
                              duration=seconds, ease=IN_OUT_SINE)], [
        node("Block", [mesh(BOX, [1.2, 1.2, 1.2], YELLOW, static=False, **HAZARD)])])
    return node(name_of(path), None, [
        node("Tower", [mesh(BOX, [0.8, 30, 0.8], STEEL)], pos=[0, -5, 0]),
        node("Jib", [mesh(BOX, [0.5, 0.5, 10], YELLOW)], pos=[0, 10, 4]),
        node("Hanger", None, [hook], pos=[0, 6, 6])], pos=pos)


def drawbridge(path, z, trigger_z, length=16, seconds=1.6):
    """A bridge deck raised over a gap that swings down when the car reaches `trigger_z`."""
    deck = node("Hinge", None, [
        node("Deck", [comp("BoxCollider", size=[10, 0.6, length]), mesh(BOX, [10, 0.6, length], ASPHALT, static=False)], [
            node("Stripe", [mesh(BOX, [0.3, 0.05, length], LINE, static=False)], pos=[0, 0.31, 0])],
            pos=[0, -0.3, length / 2], tag="Ramp")], rot=[-70, 0, 0])
    seq = comp("TweenSequencer", tweenDataArray=[
        {"tweenType": 1, "objectToTween": ref(path + "/Hinge"), "duration": seconds, "targetRotation": [0, 0, 0]}])
    trigger = node("Call", [comp("BoxCollider", size=[10, 4, 2], isTrigger=True),
                            comp("PlayerTrigger", onPlayerEnter=[call(path, "StartSequence", component="TweenSequencer")])],
                   pos=[0, 2, trigger_z - z])
    return node(name_of(path), [seq], [deck, trigger], pos=[0, 0, z])
