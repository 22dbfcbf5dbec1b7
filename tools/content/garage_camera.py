#!/usr/bin/env python3
"""The garage's camera rig: the components of the object at the orbit centre (1 m above the spot
where the shown car stands, its child carrying the lens at a few metres' distance, looking at the
centre). Another content script adds them to that object in one call:

    from garage_camera import garage_camera_components
    node("GarageCamera", garage_camera_components("Garage/Spot"), [lens], pos=..., rot=[15, 30, 0])

The rig's rotation in the scene gives the view it settles on (pitch within the limits below); the
orbit camera turns the rig, so the lens circles the car; after WAIT seconds the turntable turns it
on; a drag or the right stick orbits by hand, and the turntable waits until the player is done.
Nothing is written to assets/ by this module."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import comp, ref

TURNTABLE_SPEED = 12  # degrees per second: one turn in 30 s, slow enough to look at the car
WAIT = 2              # seconds the view takes to settle before the turntable turns
PITCH_MIN = 10        # degrees: low enough to see the car's side, the lens well above the floor
PITCH_MAX = 45        # degrees: steeper, the view is of the roof more than of the car
DRAG_DEGREES = 180    # degrees of orbit per screen height dragged: one swipe across turns half round
STICK_DEGREES = 120   # degrees per second with the right stick pushed all the way
STICK_DEAD_ZONE = 0.2
RESUME_AFTER = 3      # seconds without a drag before the turntable turns again


def garage_camera_components(target, turntable_speed=TURNTABLE_SPEED, wait=WAIT, pitch=(PITCH_MIN, PITCH_MAX),
                             resume_after=RESUME_AFTER):
    """The components of the rig: the orbit camera, the turntable and the hand orbit. `target` is the path (as ref() takes it) of the spot the shown
    car stands on, or of the car: the orbit centre sits 1 m above it. A spot without a rigid body
    keeps the view from swaying with a car's speed."""
    return [
        comp("VehicleSelCameraHandler", target=ref(target), updatePosition=False, yMinLimit=pitch[0],
             yMaxLimit=pitch[1], visibleMouseCursor=True),
        comp("CemaraInGarage", speed=turntable_speed, wait=wait),
        comp("GarageCameraDrag", dragDegrees=DRAG_DEGREES, stickDegrees=STICK_DEGREES, stickDeadZone=STICK_DEAD_ZONE,
             resumeAfter=resume_after),
    ]
