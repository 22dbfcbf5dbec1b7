#!/usr/bin/env python3
"""Writes the garage: its panel, the not-enough-coins box, the vehicle-received box, and the
pieces of the menu scene that the garage and the main menu's showcase share (the turntable
spot on its deck and the garage camera). Run from the repository root:
python3 tools/content/make_garage.py (make_menus.py runs it too)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import CYAN, CYL, FULL, ROOT, anim, asset, call, comp, key_hint, label, mesh, node, rect, ref, write
from make_menus import (DIM, GOLD, MENU_CAMERA, MENU_CAMERA_ANGLES, MIDDLE_LEFT, PRIMARY, QUIET, SECONDARY, SOFT, back_button,
                        button, deck, image, menu_panel, pier, stretched, text)

GREEN = [0.16, 0.7, 0.3, 1]
MIDDLE_RIGHT = 5

# The main menu's camera looks along this line; the showcase car stands on it, this far away,
# so that it fills the middle of the screen between the menu's two button columns.
SHOWCASE_DISTANCE = 14


def _forward(pitch, yaw):
    p, y = math.radians(pitch), math.radians(yaw)
    return [math.sin(y) * math.cos(p), -math.sin(p), math.cos(y) * math.cos(p)]


_F = _forward(MENU_CAMERA_ANGLES[0], MENU_CAMERA_ANGLES[1])
_CAR_CENTRE = [MENU_CAMERA[i] + SHOWCASE_DISTANCE * _F[i] for i in range(3)]
# The top of the turntable: a car's centre sits about 1.15 m above the ground it stands on.
TURNTABLE = [round(_CAR_CENTRE[0], 2), round(_CAR_CENTRE[1] - 1.15, 2), round(_CAR_CENTRE[2], 2)]
# Where the menu camera moves while the player holds LOOK: in along the same line, short of the car.
MENU_CAMERA_CLOSE = [round(MENU_CAMERA[i] + 6 * _F[i], 2) for i in range(3)]
# The car's nose turns a three-quarter front to both the menu camera and the garage camera.
CAR_HEADING = 255
PLATFORM_RADIUS = 4.2
PLATFORM_THICK = 0.5

# The garage's side card, at the right of the screen; the car shows in the rest.
CARD_W, CARD_H, CARD_MARGIN = 620, 840, 40
STAGE_SHIFT = -(CARD_W + CARD_MARGIN) / 2  # from the screen's middle to the middle of the rest


def disc(radius, height, color, emission=None):
    m = mesh(CYL, [radius, height, 0], color, emission=emission)
    m["fields"]["segments"] = 48
    return m


# ---------------------------------------------------------------- the menu scene's pieces

def showroom():
    """The turntable on a short deck in the menu's foreground, with the sparks of a purchase."""
    x, top, z = TURNTABLE
    deck_top = top - PLATFORM_THICK
    table = node("Turntable", [disc(PLATFORM_RADIUS, PLATFORM_THICK, [0.07, 0.08, 0.11, 1])], [
        node("Rim", [disc(PLATFORM_RADIUS + 0.08, 0.16, CYAN, [0.1, 0.85, 1.0])], pos=[0, PLATFORM_THICK / 2 - 0.14, 0]),
        node("Inlay", [disc(PLATFORM_RADIUS * 0.72, 0.02, [0.1, 0.12, 0.17, 1])], pos=[0, PLATFORM_THICK / 2, 0]),
        node("Spot", None, pos=[0, PLATFORM_THICK / 2 + 0.01, 0], rot=[0, CAR_HEADING, 0]),
        node("Spark", [comp("ParticleSystem", preset=0, burstCount=40)], pos=[0, PLATFORM_THICK / 2 + 1, 0]),
    ], pos=[x, top - PLATFORM_THICK / 2, z])
    return node("Showroom", None, [
        deck("ShowDeck", (x, deck_top, z - 34), (x, deck_top, z + 30), width=14),
        pier("PierA", x, z - 20, deck_top),
        pier("PierB", x, z + 18, deck_top),
        table,
    ])


def garage_camera():
    """The garage's view of the turntable: a pivot at the car's middle (1 m over the turntable)
    and a lens behind it, a little to the side so that the car shows left of the side card."""
    x, top, z = TURNTABLE
    lens = node("Lens", [comp("Camera", fieldOfView=55, depth=1, farClipPlane=1500)], pos=[-3.5, 0, -11])
    from garage_camera import garage_camera_components
    return node("GarageCamera", garage_camera_components("Showroom/Turntable/Spot"), [lens], pos=[x, top + 1, z],
                rot=[16, 80, 0], active=False)


def menu_overrides():
    """The scene's settings of the two panels that share the turntable."""
    spot = ref("Showroom/Turntable/Spot")
    main = {"path": "", "type": "MenuListner",
            "fields": {"vehicleSpawnPosition": spot, "vehicleSelection": ref("Menu/VehicleSelection")}}
    garage = {"path": "", "type": "VehicleSelectionListner",
              "fields": {"vehicleSpawnPosition": spot, "spark": ref("Showroom/Turntable/Spark"),
                         "garageCamera": ref("GarageCamera"), "menuListner": ref("Menu/Main")}}
    return main, garage


# ---------------------------------------------------------------- shared widgets

def pill(name, anchor, pos, size, icon, icon_color, amount_name="Amount"):
    """A balance: an icon and a number on a dark rounded band."""
    return node(name, [rect(anchor, pos, size), image([0.08, 0.11, 0.2, 0.9], "rounded", 30)], [
        node("Icon", [rect((0, 0.5), (50, 0), (56, 56)), image(icon_color, icon, raycast=False)]),
        node(amount_name, [rect((0, 0.5), (size[0] / 2 + 30, 0), (size[0] - 110, 80)), text("0", 44, align=MIDDLE_LEFT)])])


def coin(name, pos, side):
    return node(name, [rect((0, 0.5), pos, (side, side)), image(GOLD, "circle", raycast=False)], [
        node("Rim", [rect(**FULL), image([0.85, 0.55, 0.05, 1], "ring", raycast=False)])])


def lock_icon(name, pos, side):
    """A padlock: a shackle over a body."""
    return node(name, [rect((0.5, 0.5), pos, (side, side))], [
        node("Shackle", [rect((0.5, 1), (0, -side * 0.3), (side * 0.6, side * 0.6)),
                         image([1, 1, 1, 1], "ring", raycast=False)]),
        node("Body", [rect((0.5, 0), (0, side * 0.3), (side * 0.8, side * 0.56)),
                      image([1, 1, 1, 1], "rounded", 8, raycast=False)]),
        node("Hole", [rect((0.5, 0), (0, side * 0.3), (side * 0.14, side * 0.22)),
                      image([0.1, 0.12, 0.2, 1], "rounded", 4, raycast=False)])])


# ---------------------------------------------------------------- the garage

STATS = [("SPEED", "Speed"), ("ACCELERATION", "Acceleration"), ("BRAKE", "Brake")]


def stat_row(caption, name, y):
    return node(name, [rect((0.5, 0.5), (0, y), (CARD_W - 60, 70))], [
        node("Label", [rect((0, 1), (160, -16), (320, 36)), text(caption, 28, SOFT, align=MIDDLE_LEFT)]),
        node("Value", [rect((1, 1), (-60, -16), (120, 40)), text("0.0", 32, align=MIDDLE_RIGHT)]),
        node("Track", [rect((0.5, 0), (0, 14), (CARD_W - 60, 18)), image(QUIET, "rounded", 9, raycast=False)], [
            node("Fill", [rect(**FULL), image(SECONDARY, "rounded", 9, raycast=False, fillAmount=1)])]),
    ])


def make_garage():
    vs = lambda op: call("", op, component="VehicleSelectionListner")
    rewards = lambda op: call("", op, component="RewardSystem")
    half = CARD_H / 2
    card = node("Card", [rect((1, 0.5), (-(CARD_W / 2 + CARD_MARGIN), -45), (CARD_W, CARD_H)),
                         image([0.08, 0.11, 0.2, 0.92], "rounded", 32)], [
        node("Stripe", [rect((0.5, 1), (0, -14), (CARD_W - 80, 8)), image(PRIMARY, "rounded", 4, raycast=False)]),
        node("Name", [rect((0.5, 0.5), (0, half - 70), (CARD_W - 40, 80)), text("", 58),
                      comp("Animation", clip=asset("Animations/VehicleNamePop"),
                           clips=[asset("Animations/VehicleNamePop")])]),
        node("Power", [rect((0.5, 0.5), (0, half - 135), (CARD_W - 40, 46)), text("", 34, GOLD)]),
        node("Description", [rect((0.5, 0.5), (0, half - 200), (CARD_W - 60, 86)), text("", 30, SOFT)]),
    ] + [stat_row(caption, name, half - 290 - 80 * i) for i, (caption, name) in enumerate(STATS)] + [
        # The price, with a coin before it; it goes with the lock.
        node("Price", [rect((0.5, 0.5), (60, -half + 205), (420, 80)), text("0", 56, GOLD, align=MIDDLE_LEFT)], [
            coin("Coin", (-46, 0), 62)]),
        button("Buy", "BUY", (0.5, 0), (0, 90), (CARD_W - 60, 120), PRIMARY, [vs("OnPress_UnlockVehicle")], 50),
        # Where Buy stands, an owned vehicle says whether it is the one selected.
        node("Selected", [rect((0.5, 0), (0, 90), (CARD_W - 60, 120)), image(GREEN, "rounded", 30, raycast=False)], [
            node("Icon", [rect((0, 0.5), (70, 0), (52, 52)), image([1, 1, 1, 1], "star", raycast=False)]),
            label("SELECTED", 46)]),
        node("Owned", [rect((0.5, 0), (0, 90), (CARD_W - 60, 120)), image(QUIET, "rounded", 30, raycast=False)], [
            label("OWNED", 46)]),
    ])
    lock = node("Lock", [rect((0.5, 0.5), (STAGE_SHIFT, 300), (330, 104)), image([0.02, 0.03, 0.08, 0.78], "rounded", 52,
                                                                             raycast=False)], [
        lock_icon("Icon", (-100, 0), 64),
        node("Label", [rect((0.5, 0.5), (40, 0), (200, 70)), text("LOCKED", 42)])])

    def arrow(name, caption, anchor, x, op, key):
        b = button(name, caption, anchor, (x, 0), (140, 170), [0.08, 0.11, 0.2, 0.85], [vs(op)], 84, key=key)
        return b

    play = button("Play", "PLAY", (0.5, 0), (STAGE_SHIFT, 150), (480, 140), PRIMARY, [vs("OnPress_Play")], font=60,
                  first=True, icon="play")
    # The arrows browse here, so the keys' selection comes back to Play whenever it shows again.
    play["components"][-1]["fields"]["selectWhenShown"] = True
    safe = [
        back_button([vs("OnPress_Back")]),
        button("FreeCoins", "FREE COINS", (0, 1), (430, -95), (340, 120), SECONDARY, [rewards("OnPress_FreeCoins")],
               32, icon="play"),
        pill("Stars", (1, 1), (-530, -85), (240, 96), "star", GOLD),
        pill("Coins", (1, 1), (-200, -85), (300, 96), "circle", GOLD),
        arrow("Prev", "<", (0, 0.5), 110, "OnPress_Prev", "LEFT"),
        arrow("Next", ">", (1, 0.5), -(CARD_W + CARD_MARGIN) - 110, "OnPress_Next", "RIGHT"),
        lock,
        card,
        play,
        # A locked vehicle: in Play's place, the rewarded break that unlocks it free.
        button("FreeRide", "WATCH TO UNLOCK", (0.5, 0), (STAGE_SHIFT, 150), (560, 130), SECONDARY,
               [rewards("OnPress_FreeVehicle")], 38, icon="play"),
    ]
    # The interface keeps to the edges: the car shows through the middle.
    depth = [
        node("TopShade", [rect(amin=(0, 0.84), amax=(1, 1), size=(0, 0)), image([0.03, 0.05, 0.11, 0.55], raycast=False)]),
        node("BottomShade", [rect(amin=(0, 0), amax=(1, 0.2), size=(0, 0)), image([0.03, 0.05, 0.11, 0.4], raycast=False)]),
    ]
    card_path = "Safe/Card/"
    listener = comp("VehicleSelectionListner",
                    unlockVehicle=ref(card_path + "Buy"), play=ref("Safe/Play"), lockPanel=ref("Safe/Lock"),
                    unlockBtn=ref("Safe/FreeRide"), vehicleName=ref(card_path + "Name"),
                    vehicleCost=ref(card_path + "Price"), vehicleDiscription=ref(card_path + "Description"),
                    vehiclePower=ref(card_path + "Power"), coinsTxt=ref("Safe/Coins/Amount"),
                    totalStarText=ref("Safe/Stars/Amount"),
                    attributeFillImg=[ref(card_path + n + "/Track/Fill") for _, n in STATS],
                    attributeValue=[ref(card_path + n + "/Value") for _, n in STATS],
                    analyticsEvents=ref(""), selectedBadge=ref(card_path + "Selected"),
                    ownedBadge=ref(card_path + "Owned"), purchaseCard=ref("Safe/Card"))
    panel = menu_panel("VehicleSelection", image([0, 0, 0, 0], raycast=False), listener, safe, depth)
    panel["root"]["components"] += [comp("RewardSystem", vehicleSelection=ref("")), comp("AnalyticsEvents")]
    write("UI/VehicleSelection", panel)
    anim("VehicleNamePop", 0.3, curves=[{"path": "", "property": "scale",
                                          "keys": [[0, [0.8, 0.8, 1]], [0.18, [1.06, 1.06, 1]], [0.3, [1, 1, 1]]]}])


# ---------------------------------------------------------------- the boxes over it

def box_root(name, listener, card_children, size):
    card = node("Card", [rect((0.5, 0.5), (0, 0), size), image([0.08, 0.11, 0.2, 0.97], "rounded", 36)], card_children)
    return stretched(name, [comp("Canvas", sortingOrder=30), image(DIM), listener], [card])


def make_low_coin_box():
    box = lambda op: call("", op, component="LowCoinVehicleBuy")
    children = [
        node("Heading", [rect((0.5, 0.5), (0, 300), (1000, 90)), text("NOT ENOUGH COINS", 58, GOLD)]),
        node("Picture", [rect((0.5, 0.5), (0, 140), (440, 200)), image([1, 1, 1, 1], "rounded", 24, raycast=False)]),
        node("Name", [rect((0.5, 0.5), (0, 0), (1000, 64)), text("", 46)]),
        node("Message", [rect((0.5, 0.5), (0, -72), (1000, 56)), text("", 36, SOFT)]),
        node("Hint", [rect((0.5, 0.5), (0, -130), (1000, 46)),
                      text("Win levels for coins, or watch a short break to ride it free.", 28, SOFT)]),
        button("Close", "CLOSE", (0.5, 0.5), (-350, -255), (300, 120), QUIET, [box("OnPress_Close")], 40, key="ESC"),
        button("Store", "STORE", (0.5, 0.5), (0, -255), (300, 120), SECONDARY, [box("OnPress_Store")], 40),
        button("Unlock", "FREE", (0.5, 0.5), (350, -255), (300, 120), PRIMARY, [box("OnPress_Unlock")], 40, first=True,
               icon="play"),
    ]
    listener = comp("LowCoinVehicleBuy", message=ref("Card/Message"), vehicleName=ref("Card/Name"),
                    picture=ref("Card/Picture"))
    write("UI/LowCoinVehicleBuy", {"kind": "prefab", "root": box_root("LowCoinVehicleBuy", listener, children, (1100, 720))})


def make_all():
    make_garage()
    make_low_coin_box()


if __name__ == "__main__":
    make_all()
