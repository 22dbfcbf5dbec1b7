#!/usr/bin/env python3
"""Writes the mode selection panel and its gift clip. Run from the repository root:
python3 tools/content/make_mode_selection.py

The panel lives under the menu's canvas (1080 units high; 1440 wide on 4:3, 1920 on 16:9, 2340 on
a long phone). The three mode cards take 1320 units in the middle so that they fit 4:3; Back and
the coins hold the top corners, the daily gift and the shop the bottom corners."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import asset, call, comp, node, ref, write
from make_menus import BACKDROP, CARD, GOLD, GREY, SOFT, image
from make_menus import PRIMARY as ORANGE
from make_menus import SECONDARY as CYAN

BAND = [0.07, 0.12, 0.24, 1]
EMBLEM = [0.12, 0.18, 0.32, 1]
WHITE = [1, 1, 1, 1]

CARD_WIDTH = 420
CARD_HEIGHT = 750
CARD_GAP = 30
CARD_OPEN_SECONDS = 0.5


def step(op, arg=None):
    """A call on the panel root's MenuStep (the enclosing switcher)."""
    return call("", op, arg, component="MenuStep")


def listener(op):
    return call("", op, component="ModeSelectionListner")


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), amin=None, amax=None):
    f = {"anchorMin": list(amin or anchor), "anchorMax": list(amax or anchor), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    return comp("RectTransform", **f)


FULL = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def text(name, value, font, pos=(0, 0), size=(380, 80), color=None, align=None, wrap=None, anchor=(0.5, 0.5)):
    f = {"text": value, "fontSize": font}
    if color:
        f["color"] = color
    if align is not None:
        f["alignment"] = align
    if wrap is not None:
        f["wrap"] = wrap
    return node(name, [rect(anchor, pos, size), comp("Text", **f)])


def shape(name, color, sprite, pos, size, children=None, **fields):
    return node(name, [rect((0.5, 0.5), pos, size), image(color, sprite, raycast=False, **fields)], children)


def esc_hint(y):
    """The small print naming the key that does the same as the button; hidden for touch players."""
    return node("Key", [rect((0.5, 0), (0, y), (120, 30)),
                        comp("Text", text="ESC", fontSize=22, color=[1, 1, 1, 0.72]), comp("KeyHint")])


def play_bar(name, label, color):
    return shape(name, color, "rounded", (0, -292), (340, 116), [text("Label", label, 48, size=(320, 90))], cornerRadius=30)


def card(name, x, title, levels, emblem, info, bar, on_click, extra=None, first=False):
    children = [
        text("Title", title, 68, (0, 292), (400, 90)),
        text("Levels", levels, 36, (0, 222), (400, 56), SOFT),
        shape("Emblem", EMBLEM, "circle", (0, 40), (270, 270), [emblem]),
    ]
    children += info + [bar] + (extra or [])
    button = {"onClick": on_click}
    if first:
        button["firstSelected"] = True
    # The card opens from a sliver each time the panel is shown.
    return node(name, [rect((0.5, 0.5), (x, 0), (1, CARD_HEIGHT)), image(CARD, "rounded", 34),
                       comp("Button", **button),
                       comp("ModePanel", width=CARD_WIDTH, duration=CARD_OPEN_SECONDS)], children)


def padlock():
    return node("Padlock", [rect((0.5, 0.5), (0, 40), (160, 200))], [
        shape("Shackle", [0.85, 0.87, 0.92, 1], "ring", (0, 36), (110, 110)),
        shape("Body", [0.85, 0.87, 0.92, 1], "rounded", (0, -40), (150, 110), cornerRadius=22),
        shape("Keyhole", GREY, "circle", (0, -32), (32, 32)),
    ])


def make_panel():
    pitch = CARD_WIDTH + CARD_GAP
    ramp = card("Mode1", -pitch, "RAMP", "20 LEVELS",
                shape("Icon", ORANGE, "play", (10, 0), (150, 150)),
                [shape("StarIcon", GOLD, "star", (-86, -156), (56, 56)),
                 text("Stars", "0/60", 44, (46, -156), (180, 60), align=3, wrap=False)],
                play_bar("PlayBar", "PLAY", ORANGE),
                [listener("OnPress_Mode1"), step("ShowNextUI")], first=True)
    # STUNT moves the menu on by itself once it is open; the lock covers it until then.
    lock = node("Lock", [rect(**FULL)], [
        node("Dim", [rect(**FULL), image([0.03, 0.05, 0.1, 0.62], "rounded", 34, raycast=False)]),
        padlock(),
        text("Hint", "OR FINISH 8 RAMP LEVELS", 36, (0, -158), (390, 96), SOFT),
        shape("LockBar", GREY, "rounded", (0, -292), (340, 116), [
            text("Caption", "OPENS IN", 30, (0, 28), (320, 40), SOFT),
            text("Time", "48H 0M 0S", 40, (0, -16), (320, 54), wrap=False)], cornerRadius=30),
    ])
    stunt = card("Mode2", 0, "STUNT", "10 LEVELS",
                 shape("Icon", GOLD, "star", (0, 0), (170, 170)), [],
                 play_bar("PlayBar", "PLAY", ORANGE), [listener("OnPress_Mode2")], extra=[lock])
    arena = card("Mode3", pitch, "ARENA", "NEW STUNTS",
                 text("Icon", "?", 150, size=(200, 200), color=[0.55, 0.6, 0.7, 1]),
                 [text("Soon", "COMING SOON", 40, (0, -156), (390, 60), CYAN)],
                 play_bar("SoonBar", "SOON", GREY), [listener("OnPress_Mode3"), listener("Show_ComingSoon")])

    back = node("Back", [rect((0, 1), (150, -95), (220, 110)), image(CYAN, "rounded", 30),
                         comp("Button", onClick=[step("Onclick", "Back_From_Menu"), step("ShowPrevUI")])], [
        shape("Icon", WHITE, "back", (-62, 10), (46, 46)),
        text("Label", "BACK", 40, (26, 10), (130, 56)),
        esc_hint(20)])
    heading = text("Heading", "CHOOSE A MODE", 72, (0, -95), (760, 100), anchor=(0.5, 1))
    coins = node("Coins", [rect((1, 1), (-190, -95), (300, 96)), image(CARD, "rounded", 30)], [
        shape("Coin", GOLD, "circle", (-104, 0), (60, 60)),
        text("Amount", "0", 44, (30, 0), (190, 70), align=3, wrap=False)])
    gift = node("DailyGift", [rect((0, 0), (290, 95), (500, 110)), image(CYAN, "rounded", 30),
                              comp("Button", onClick=[listener("OnPress_DailyReward")])], [
        node("Gift", [rect((0.5, 0.5), (-188, 0), (88, 88)), image(GOLD, "circle", raycast=False),
                      comp("Animation", clip=asset("Animations/GiftPulse"))], [
            shape("Halo", WHITE, "ring", (0, 0), (104, 104), fillAmount=0, fillMethod=2),
            shape("Star", WHITE, "star", (0, 0), (50, 50))]),
        text("Caption", "DAILY GIFT", 30, (50, 26), (360, 40), [0.9, 0.97, 1, 1]),
        text("Time", "Your Gift", 40, (50, -16), (360, 54), wrap=False)])
    shop = node("Shop", [rect((1, 0), (-190, 95), (300, 110)), image(CYAN, "rounded", 30),
                         comp("Button", onClick=[listener("OnPress_Shop"), step("ShowUI", 3)])], [
        shape("Coin", GOLD, "circle", (-88, 0), (54, 54)),
        text("Label", "SHOP", 44, (28, 0), (180, 60))])

    safe = node("Safe", [rect(**FULL), comp("SafeUI")], [back, heading, coins, ramp, stunt, arena, gift, shop])
    # Depth behind the cards: a lighter band across the screen and two soft discs.
    decor = [
        node("Band", [rect(amin=(0, 0.5), amax=(1, 0.5), pos=(0, -20), size=(0, 620)), image(BAND, raycast=False)]),
        node("DiscLeft", [rect((0, 1), (120, -160), (520, 520)), image([0.09, 0.14, 0.28, 1], "circle", raycast=False)]),
        node("DiscRight", [rect((1, 0), (-80, 120), (640, 640)), image([0.08, 0.13, 0.26, 1], "circle", raycast=False)]),
    ]
    s = "Safe/"
    root = node("ModeSelection", [
        rect(**FULL), image(BACKDROP), comp("MenuStep"),
        comp("ModeSelectionListner",
             dailyRewardTimeTxt=ref(s + "DailyGift/Time"), ClassicModeOpenTimeTxt=ref(s + "Mode2/Lock/LockBar/Time"),
             giftImage=ref(s + "DailyGift/Gift"), coinsTxt=ref(s + "Coins/Amount"), starsTxt=ref(s + "Mode1/Stars"),
             mode2LockObj=ref(s + "Mode2/Lock"), backButton=ref(s + "Back")),
    ], decor + [safe])
    write("UI/ModeSelection", {"kind": "prefab", "root": root})


def make_gift_clip():
    # While a gift waits, a ring sweeps round it and the star on it winks.
    write("Animations/GiftPulse", {"kind": "animation", "length": 1.4, "wrap": "loop", "curves": [
        {"path": "Halo", "property": "Image.fillAmount", "keys": [[0, 0], [0.9, 1], [1.4, 1]]},
        {"path": "Star", "property": "active", "keys": [[0, True], [1.0, False], [1.2, True]]},
    ]})


if __name__ == "__main__":
    make_panel()
    make_gift_clip()
