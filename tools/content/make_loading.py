#!/usr/bin/env python3
"""Writes the loading screens and the house promotion content: the shell's loading panel and the
short fake one in front of the shop, the loading screen of a returning player's start-up with the
two promoted games' cards, the rotating ad icon that other panels nest, and the strip of promoted
games on the pause panel with its intro clip. The games themselves (names, pitches, icons, links)
come from the promotion list at run time; the texts here are what a card shows before it is filled.
Run from the repository root: python3 tools/content/make_loading.py"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import FULL, anim, asset, call, comp, node, rect, ref, write
from make_menus import BACKDROP, BAND, CARD, PRIMARY, QUIET, SECONDARY, SOFT, image, stretched, text

WHITE = [1, 1, 1, 1]
MIDDLE_LEFT = 3
# Above the shell's loading panels (50), below full-screen breaks (100).
LOADING_SCREEN_ORDER = 60


def tile(size, radius, mark_size, name="Icon"):
    """A promoted game's icon: a rounded tile of the game's colour with a white mark on it."""
    return node(name, [rect((0.5, 0.5), (0, 0), (size, size)), image(SECONDARY, "rounded", radius, raycast=False)],
                [node("Mark", [rect((0.5, 0.5), (0, 0), (mark_size, mark_size)), image(WHITE, "star", raycast=False)])])


def placed(n, anchor, pos):
    """`n` with its rectangle moved to `pos` from `anchor`."""
    f = n["components"][0]["fields"]
    f["anchorMin"] = f["anchorMax"] = list(anchor)
    f["anchoredPosition"] = list(pos)
    return n


# ---------------------------------------------------------------- the loading panels

def make_loading_panels():
    """The shell's loading panel and the fake one: LOADING under an endlessly filling ring. Both are
    modal: the keys do not reach the panels the cover hides."""
    for name, listener in (("Loading", comp("LoadingListner")),
                           ("FakeLoading", comp("DummyLoadingListener", dummyTime=2))):
        ring = node("Ring", [rect(None, (0, 110), (140, 140)), comp("Image", color=[0.2, 0.24, 0.32, 1], sprite="ring")], [
            node("Fill", [rect(**FULL), comp("Image", color=[0.3, 0.75, 1, 1], sprite="ring", fillMethod=2, fillAmount=0),
                          comp("AudiLoading", circleImages=ref("Ring/Fill"), duration=1.2, loopType=0, ease=0)])])
        root = node(name, [rect(**FULL), comp("Canvas", sortingOrder=50, modal=True),
                           comp("Image", color=[0.01, 0.02, 0.05, 1]), listener], [
            node("Label", [rect(None, (0, -40), (1000, 90)), comp("Text", text="LOADING...", fontSize=52)]), ring])
        write("UI/" + name, {"kind": "prefab", "root": root})


# ---------------------------------------------------------------- the loading screen

def loading_card(index):
    """Card `index` of the loading screen: the game's icon, name and pitch, and GET IT; the whole
    card opens the game's store page."""
    op = "OnPress_CP%d" % (index + 1)
    x = (-1 if index == 0 else 1) * 340
    return node("Game_%d" % (index + 1), [
        rect((0.5, 0.5), (x, -75), (640, 260)), image(CARD, "rounded", 34),
        comp("Button", onClick=[call("", op, component="loadingscreen")])], [
        placed(tile(180, 40, 90), (0, 0.5), (120, 0)),
        node("Name", [rect((0, 1), (440, -55), (380, 60)), text("", 42, align=MIDDLE_LEFT)]),
        node("Line", [rect((0, 1), (435, -130), (370, 100)), text("", 24, SOFT, align=MIDDLE_LEFT)]),
        node("Get", [rect((1, 0), (-95, 40), (150, 50)), image(PRIMARY, "rounded", 25, raycast=False)], [
            node("Label", [rect(**FULL), text("GET IT", 26)])]),
    ])


def make_loading_screen():
    safe = [
        node("Logo", [rect((0.5, 1), (0, -180), (1400, 130)), text("VELQUOR", 96)]),
        node("Heading", [rect((0.5, 0.5), (0, 125), (1300, 60)), text("TRY OUR OTHER GAMES", 40, SOFT)]),
        loading_card(0),
        loading_card(1),
        node("LoadingText", [rect((0.5, 0), (0, 175), (640, 50)), text("LOADING", 32, SOFT)]),
        node("Progress", [rect((0.5, 0), (0, 130), (640, 18)), image(QUIET, "rounded", 9, raycast=False)], [
            node("Fill", [rect(**FULL), image(SECONDARY, "rounded", 9, raycast=False, fillAmount=0)])]),
    ]
    listener = comp("loadingscreen", loadingtext=ref("Safe/LoadingText"), progressFill=ref("Safe/Progress/Fill"),
                    games=[ref("Safe/Game_1"), ref("Safe/Game_2")])
    root = stretched("LoadingScreen", [comp("Canvas", sortingOrder=LOADING_SCREEN_ORDER), image(BACKDROP), listener], [
        node("Band", [rect(amin=(0, 0.3), amax=(1, 0.68), size=(0, 0)), image(BAND, raycast=False)]),
        stretched("Safe", [comp("SafeUI")], safe)])
    write("UI/LoadingScreen", {"kind": "prefab", "root": root})


# ---------------------------------------------------------------- the ad icon

def make_ad_icon():
    """A small card that shows the promoted games' icons in turn and opens the one on show; the
    panel that nests it places it."""
    root = node("AdIcon", [rect((0.5, 0.5), (0, 0), (180, 210)), image(CARD, "rounded", 28),
                           comp("Button", onClick=[call("", "On_PressAdIcon", component="AdIconListner")]),
                           comp("AdIconListner", currIconImage=ref("Icon"), nameTxt=ref("Name"))], [
        placed(tile(110, 28, 56), (0.5, 1), (0, -72)),
        node("Name", [rect((0.5, 0), (0, 40), (172, 60)), text("", 22)]),
    ])
    write("UI/AdIcon", {"kind": "prefab", "root": root})


# ---------------------------------------------------------------- the pause panel's strip

INTRO_SECONDS = 0.8


def strip_card(index):
    return node("Game_%d" % (index + 1), [
        rect((0, 0.5), (400 + index * 400, 0), (380, 110)), image(QUIET, "rounded", 26),
        comp("Button", onClick=[call("Game_%d" % (index + 1), "OnClickFunc", component="PromotionCard")]),
        comp("PromotionCard", gameIndex=index)], [
        placed(tile(84, 20, 44), (0, 0.5), (57, 0)),
        node("Name", [rect((0, 0.5), (230, 16), (250, 44)), text("", 28, align=MIDDLE_LEFT)]),
        node("Get", [rect((0, 0.5), (230, -22), (250, 34)), text("GET IT", 22, SECONDARY, align=MIDDLE_LEFT)]),
    ])


def make_promotion_panel():
    """A strip of promoted games for the top of the pause panel, above its card, whose intro plays
    while the game stands still."""
    pop = lambda start: [[0, [0, 0, 1]], [start, [0, 0, 1]], [start + 0.25, [1.08, 1.08, 1]],
                         [start + 0.35, [1, 1, 1]]]
    clip = anim("PromotionIntro", INTRO_SECONDS, curves=[
        {"path": "", "property": "scale", "keys": [[0, [0.9, 0.9, 1]], [0.3, [1, 1, 1]]]},
        {"path": "Game_1", "property": "scale", "keys": pop(0.15)},
        {"path": "Game_2", "property": "scale", "keys": pop(0.3)},
        {"path": "Heading/Underline", "property": "Image.fillAmount", "keys": [[0, 0], [INTRO_SECONDS, 1]]},
    ])
    heading = node("Heading", [rect((0, 0.5), (105, 0), (170, 110))], [
        node("Label", [rect((0.5, 0.5), (0, 8), (170, 80)), text("MORE\nGAMES", 28)]),
        node("Underline", [rect((0.5, 0.5), (0, -38), (120, 6)),
                           image(PRIMARY, "rounded", 3, raycast=False, fillAmount=0)]),
    ])
    root = node("PromotionPanel", [rect((0.5, 1), (0, -95), (1000, 140)), image(CARD, "rounded", 30),
                                   comp("Animation", clip=clip, clips=[clip], playAutomatically=False),
                                   comp("PromotionPanel", animation=ref(""), animationClipName="PromotionIntro",
                                        playUnscaleAnimation=True, cards=[ref("Game_1"), ref("Game_2")])],
                [heading, strip_card(0), strip_card(1)])
    write("UI/PromotionPanel", {"kind": "prefab", "root": root})


if __name__ == "__main__":
    make_loading_panels()
    make_loading_screen()
    make_ad_icon()
    make_promotion_panel()
