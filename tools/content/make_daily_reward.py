#!/usr/bin/env python3
"""Writes the seven-day daily reward panel. Run from the repository root:
python3 tools/content/make_daily_reward.py

The panel's canvas fits a 1920 x 1080 area whole on any screen (Expand): 4:3 gets more height,
long phones more width, and the card with its strip of tiles always has its 1920 units. The strip
is a scroll view five tiles wide over the seven tiles (347 units each, 20 apart). Days 1 to 5
open with the strip at its start; days 6 and 7 shift it to bring the late tiles into view, and
the view keeps it from passing its end, so the last five tiles fill it. The player may drag it.

Tiles 3 and 7 are the vehicle days: they show the vehicle they give (its picture and name), or a
pile of coins with the day's amount once every vehicle is owned."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import ROOT, call, comp, node, rect, ref, write
from make_menus import (BAND, CARD, DIM, GOLD, IN_OUT_SINE, PRIMARY, QUIET, SECONDARY, SOFT, YOYO, button, image,
                        stretched, text)

REFERENCE = [1920, 1080]
EXPAND = 1

DAYS = 7
REWARDS = [50, 75, 100, 150, 200, 300, 500]  # Constants.dailyReward, shown before the panel fills them
VEHICLE_DAYS = (2, 6)  # tiles 3 and 7 (0 = day 1)

TILE_WIDTH = 347
TILE_SPACING = 20
TILE_HEIGHT = 500
PITCH = TILE_WIDTH + TILE_SPACING
# Room round the tiles inside the view for the current tile's glow and pulse.
STRIP_PAD = 20
VIEW_TILES = 5
VIEW_WIDTH = VIEW_TILES * TILE_WIDTH + (VIEW_TILES - 1) * TILE_SPACING + 2 * STRIP_PAD
VIEW_HEIGHT = 550
STRIP_WIDTH = DAYS * TILE_WIDTH + (DAYS - 1) * TILE_SPACING + 2 * STRIP_PAD

CARD_SIZE = (1900, 1010)
TILE_FACE = [0.12, 0.17, 0.3, 1]
VEIL = [0.02, 0.04, 0.1, 0.6]
GREEN = [0.2, 0.72, 0.36, 1]
RIM = [0.85, 0.55, 0.05, 1]
WHITE = [1, 1, 1, 1]
DARK = [0.06, 0.07, 0.1, 1]

COIN = 88
# Coins per day's pile, bottom row first: the pile grows along the week.
PILES = [[1], [2], [2, 1], [3, 1], [3, 2], [3, 2, 1], [3, 3, 2]]


def listener(op):
    return call("", op, component="DailyRewardListner")


def box(name, pos, size, components=None, children=None, anchor=(0.5, 0.5), active=None):
    return node(name, [rect(anchor, pos, size)] + (components or []), children, active=active)


def vehicle_pictures():
    """One picture per vehicle index: the vehicle's own model, in catalogue order."""
    folder = os.path.join(ROOT, "Prefabs", "Vehicles")
    names = sorted(f[:-len(".json")] for f in os.listdir(folder) if f.endswith(".json"))
    return ["model:Prefabs/Vehicles/" + n for n in names]


def coin(name, x, y, size=COIN):
    return box(name, (x, y), (size, size), [image(GOLD, "circle", raycast=False)], [
        node("Rim", [rect((0.5, 0.5), (0, 0), (size, size)), image(RIM, "ring", raycast=False)]),
        box("Shine", (-size * 0.18, size * 0.18), (size * 0.22, size * 0.22),
            [image([1, 0.97, 0.8, 1], "circle", raycast=False)])])


def pile(name, rows, y):
    step_x, step_y = COIN * 0.95, COIN * 0.7
    top = (len(rows) - 1) * step_y
    coins = []
    for r, count in enumerate(rows):
        for c in range(count):
            coins.append(coin("Coin_%d_%d" % (r, c), (c - (count - 1) / 2) * step_x, r * step_y - top / 2))
    return box(name, (0, y), (TILE_WIDTH - 40, 200), children=coins)


def tick(name, pos, size=120):
    """A white tick on a green disc. The tick is a row of overlapping dots along its two strokes:
    the interface draws no slanted shapes."""
    points = [(-0.27, 0.02), (-0.08, -0.17), (0.27, 0.19)]
    dots = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(2, int(((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5 * size / 5))
        for i in range(n + (1 if (x1, y1) == points[-1] else 0)):
            t = i / n
            dots.append(box("Dot_%d" % len(dots), (round((x0 + (x1 - x0) * t) * size, 1),
                                                   round((y0 + (y1 - y0) * t) * size, 1)), (18, 18),
                            [image(WHITE, "circle", raycast=False)]))
    return box(name, pos, (size, size), [image(GREEN, "circle", raycast=False)], dots)


def tile(day):
    """Day `day` (0 = day 1): the highlight while it can be taken, its face, its reward, the tick
    once it is taken and its status."""
    vehicle_day = day in VEHICLE_DAYS
    amount = node("Amount", [rect((0.5, 0.5), (0, -110), (320, 60)), text("%dCoins" % REWARDS[day], 40, GOLD)])
    coins = [pile("Pile", PILES[day], 45), amount]
    if vehicle_day:
        reward = box("Reward", (0, 0), (TILE_WIDTH, TILE_HEIGHT), children=[
            # Shown when the day gives no vehicle: the coins it pays instead.
            box("Coins", (0, 0), (TILE_WIDTH, TILE_HEIGHT), children=coins),
            box("Vehicle", (0, 0), (TILE_WIDTH, TILE_HEIGHT), active=False, children=[
                box("Frame", (0, 40), (300, 200), [image(DARK, "rounded", 20, raycast=False)], [
                    box("Picture", (0, 0), (290, 190), [image(WHITE, "model:Prefabs/Vehicles/01- Sedan",
                                                              raycast=False)])]),
                box("Tag", (0, 140), (170, 42), [image(GOLD, "rounded", 21, raycast=False)], [
                    node("Label", [rect((0.5, 0.5), (0, 0), (160, 40)), text("NEW CAR", 26, DARK)])]),
                node("Name", [rect((0.5, 0.5), (0, -110), (320, 60)), text("", 40, GOLD)]),
            ]),
        ])
        face = box("Face", (0, 0), (TILE_WIDTH, TILE_HEIGHT), [image(GOLD, "rounded", 30, raycast=False)], [
            box("Inner", (0, 0), (TILE_WIDTH - 12, TILE_HEIGHT - 12), [image(TILE_FACE, "rounded", 26, raycast=False)])])
    else:
        reward = box("Reward", (0, 0), (TILE_WIDTH, TILE_HEIGHT), children=coins)
        face = box("Face", (0, 0), (TILE_WIDTH, TILE_HEIGHT), [image(TILE_FACE, "rounded", 30, raycast=False)])

    glow = box("ClaimNow", (0, 0), (TILE_WIDTH + 20, TILE_HEIGHT + 20), [
        image(PRIMARY, "rounded", 40, raycast=False),
        # The tile to take now breathes gently.
        comp("UIAnimation", toScale=True, loop=True, finalScale=1.025, duration=0.8, ease=IN_OUT_SINE,
             loopType=YOYO)], active=False)
    claimed = box("Claimed", (0, 0), (TILE_WIDTH, TILE_HEIGHT), [image(VEIL, "rounded", 30, raycast=False)],
                  [tick("Tick", (0, 45))], active=False)
    status = box("Status", (0, -195), (290, 76), [image(BAND, "rounded", 24, raycast=False)], [
        node("Label", [rect((0.5, 0.5), (0, 0), (280, 70)), text("Locked", 38)])])
    base = "Safe/Card/Strip/Days/Day%d/" % (day + 1)
    holder = comp("DailyRewardButton", claimedImg=ref(base + "Claimed"), claimNowObj=ref(base + "ClaimNow"),
                  statusTxt=ref(base + "Status/Label"),
                  coinsTxt=ref(base + ("Reward/Coins/Amount" if vehicle_day else "Reward/Amount")))
    day_label = node("Day", [rect((0.5, 0.5), (0, 200), (320, 70)), text("DAY %d" % (day + 1), 44)])
    x = STRIP_PAD + TILE_WIDTH / 2 + day * PITCH
    return node("Day%d" % (day + 1), [rect((0, 0.5), (x, 0), (TILE_WIDTH, TILE_HEIGHT)), holder],
                [glow, face, day_label, reward, claimed, status])


def make_panel():
    tiles = [tile(d) for d in range(DAYS)]
    days = node("Days", [rect((0, 0.5), (0, 0), (STRIP_WIDTH, VIEW_HEIGHT), pivot=(0, 0.5))], tiles)
    strip = box("Strip", (0, 15), (VIEW_WIDTH, VIEW_HEIGHT), [
        image([0, 0, 0, 0]),  # catches a drag between the tiles
        comp("ScrollRect", content=ref("Safe/Card/Strip/Days"), horizontal=True, vertical=False,
             scrollSensitivity=PITCH / 2)], [days])

    coins = box("Coins", (-190, -75), (300, 90), [image(QUIET, "rounded", 30)], [
        box("Icon", (-100, 0), (56, 56), [image(GOLD, "circle", raycast=False)]),
        node("Amount", [rect((0.5, 0.5), (35, 0), (190, 70)), text("0", 44, align=3)])], anchor=(1, 1))

    claim = button("Claim", "CLAIM", (0.5, 0), (0, 110), (460, 130), PRIMARY, [listener("OnPress_Claim")], 54,
                   first=True)
    # Close takes the selection when it replaces Claim.
    close = button("Close", "CLOSE", (0.5, 0), (0, 110), (460, 130), PRIMARY, [listener("OnPress_Close")], 50,
                   first=True, key="ESC")
    close["components"][-1]["fields"]["selectWhenShown"] = True
    close["active"] = False
    shop = box("Shop", (-650, 110), (380, 120), [image(SECONDARY, "rounded", 30),
                                                  comp("Button", onClick=[listener("OnPress_Shop")])], [
        box("Coin", (-110, 0), (54, 54), [image(GOLD, "circle", raycast=False)]),
        node("Label", [rect((0.5, 0.5), (30, 0), (220, 60)), text("SHOP", 44)])], anchor=(0.5, 0))
    video = box("Video", (620, 110), (520, 120), [image(SECONDARY, "rounded", 30),
                                                   comp("Button", onClick=[listener("OnPress_WatchVideo")])], [
        box("Icon", (-205, 0), (64, 64), [image(WHITE, "play", raycast=False)]),
        node("Caption", [rect((0.5, 0.5), (40, 28), (400, 40)), text("WATCH A VIDEO FOR", 28, [0.9, 0.97, 1, 1])]),
        node("Label", [rect((0.5, 0.5), (40, -16), (400, 50)), text("TOMORROW'S REWARD", 34)]),
    ], anchor=(0.5, 0), active=False)

    card = box("Card", (0, 0), CARD_SIZE, [image(CARD, "rounded", 36)], [
        node("Heading", [rect((0.5, 1), (0, -75), (900, 100)), text("DAILY REWARD", 72)]),
        node("Line", [rect((0.5, 1), (0, -150), (1100, 50)),
                      text("Come back every day: the rewards grow along the week.", 32, SOFT)]),
        coins, strip, shop, claim, close, video])

    s = "Safe/Card/"
    v = lambda day, part: s + "Strip/Days/Day%d/Reward/%s" % (day + 1, part)
    fields = dict(coinsTxt=ref(s + "Coins/Amount"), nextDayRewardVideoBtn=ref(s + "Video"),
                  buttonsParent=ref(s + "Strip/Days"), claimBtn=ref(s + "Claim"), closeBtn=ref(s + "Close"),
                  tileWidth=TILE_WIDTH, tileSpacing=TILE_SPACING,
                  dynamicRewardDay1=VEHICLE_DAYS[0], dynamicRewardDay2=VEHICLE_DAYS[1],
                  dynamicRewardImages=vehicle_pictures())
    for n, day in enumerate(VEHICLE_DAYS, 1):
        fields["dynamicRewardImg%d" % n] = ref(v(day, "Vehicle/Frame/Picture"))
        fields["dynamicRewardName%d" % n] = ref(v(day, "Vehicle/Name"))
        fields["dynamicRewardObj%d" % n] = ref(v(day, "Vehicle"))
        fields["inPlaceOfDynamicRewardObj%d" % n] = ref(v(day, "Coins"))
    root = stretched("DailyReward", [comp("Canvas", sortingOrder=30, referenceResolution=REFERENCE,
                                          screenMatchMode=EXPAND), image(DIM), comp("DailyRewardListner", **fields)],
                     [stretched("Safe", [comp("SafeUI")], [card])])
    write("UI/DailyReward", {"kind": "prefab", "root": root})


if __name__ == "__main__":
    make_panel()
