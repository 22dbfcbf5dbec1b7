#!/usr/bin/env python3
"""Writes the menu content: the menu scene with its 3D backdrop, the main menu with its vehicle
showcase, the garage (make_garage.py), the coin burst and its clip, and the "more games" scene (the
dialogs opened over the menu are make_dialogs.py's). Run from the repository root:
python3 tools/content/make_menus.py"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import (ASPHALT, BLACK, BOX, CYAN, CYL, FULL, LINE, LOOP, METAL, P_CHECKER, P_HAZARD, P_NOISE,
                            QUAD, SEA, YELLOW, BLUE, anim, asset, call, comp, key_hint, label, mesh, node, rect,
                            ref, road, write)

# The look every menu panel shares.
BACKDROP = [0.05, 0.08, 0.16, 1]
BAND = [0.1, 0.15, 0.28, 1]
CARD = [0.08, 0.11, 0.2, 1]
PRIMARY = [1.0, 0.5, 0.1, 1]
SECONDARY = [0.1, 0.75, 0.9, 1]
QUIET = [0.13, 0.18, 0.32, 1]
GREY = [0.3, 0.33, 0.4, 1]
GOLD = [1, 0.8, 0.2, 1]
SOFT = [0.75, 0.85, 1, 1]
DIM = [0.01, 0.02, 0.05, 0.72]

MIDDLE_LEFT = 3
# Easing curves and loop kinds of the tween library, by number.
IN_OUT_SINE, OUT_CUBIC = 3, 8
YOYO = 1

# Where the menu camera stands (where it moves while the player holds LOOK: make_garage.py).
MENU_CAMERA = [-60, 12, 120]
MENU_CAMERA_ANGLES = [7.3, 50.2, 0]

SHARE_URL = "https://velquor.game/share"
PRIVACY_URL = "https://velquor.game/privacy"


def image(color, sprite=None, radius=None, raycast=None, **fields):
    f = {"color": color}
    if sprite:
        f["sprite"] = sprite
    if radius is not None:
        f["cornerRadius"] = radius
    if raycast is not None:
        f["raycastTarget"] = raycast
    f.update(fields)
    return comp("Image", **f)


def text(value, font, color=None, align=None):
    f = {"text": value, "fontSize": font}
    if color:
        f["color"] = color
    if align is not None:
        f["alignment"] = align
    return comp("Text", **f)


def button(name, caption, anchor, pos, size, color, clicks, font=44, first=False, icon=None, key=None):
    """A rounded button with a caption (and an icon on its left, and the key that presses it)."""
    fields = {"onClick": clicks}
    if first:
        fields["firstSelected"] = True
    children = []
    if icon:
        side = min(size[1] * 0.42, 64)
        children.append(node("Icon", [rect((0, 0.5), (size[1] * 0.55, 0), (side, side)), image([1, 1, 1, 1], icon)]))
        children.append(label(caption, font, amin=(0, 0), amax=(1, 1), size=(-size[1] * 0.7, 0), pos=(size[1] * 0.35, 0)))
    elif key:
        # The caption keeps to the part above the key's small print.
        children.append(label(caption, font, amin=(0, 0.22), amax=(1, 1), size=(0, 0)))
    else:
        children.append(label(caption, font))
    if key:
        children.append(key_hint(key, size[0] - 16, y=18))
    return node(name, [rect(anchor, pos, size), image(color, "rounded", 30), comp("Button", **fields)], children)


def back_button(clicks):
    """Back, in the top-left corner: an arrow, with ESC under it while a keyboard is at hand."""
    return node("Back", [rect((0, 1), (140, -95), (200, 120)), image(SECONDARY, "rounded", 30),
                         comp("Button", onClick=clicks)], [
        node("Icon", [rect((0.5, 0.5), (0, 12), (60, 60)), image([1, 1, 1, 1], "back")]),
        key_hint("ESC", 180, y=20)])


def stretched(name, components=None, children=None):
    return node(name, [rect(**FULL)] + (components or []), children)


def menu_panel(name, backdrop, listener, safe_children, depth=None):
    """A panel of the menu's sequence: it lives under the menu's canvas, fills the screen, and
    keeps everything the player touches inside Safe."""
    return {"kind": "prefab", "root": stretched(name, [backdrop, comp("MenuStep"), listener],
                                                 (depth or []) + [stretched("Safe", [comp("SafeUI")], safe_children)])}


# ---------------------------------------------------------------- the main menu

def make_main():
    coins = node("Coins", [rect((1, 1), (-200, -85), (300, 96)), image([0.08, 0.11, 0.2, 0.9], "rounded", 30)], [
        node("Icon", [rect((0, 0.5), (52, 0), (58, 58)), image(GOLD, "circle", raycast=False)]),
        node("Amount", [rect((0, 0.5), (190, 0), (180, 80)), text("0", 46, align=MIDDLE_LEFT)])])
    from make_garage import MENU_CAMERA_CLOSE, pill
    menu = lambda op: call("", op, component="MainMenuListner")
    showcase = lambda op: call("", op, component="MenuListner")
    # The big way on at the bottom; the others in two columns at the sides, so that the track
    # behind shows in the middle.
    col = 520

    def slide_in(final, order):
        # Slides in from its side of the screen when the menu first opens (and away while the
        # player holds LOOK).
        return comp("UIAnimation", toEnd=True, finalPosition=final, delay=0.15 + 0.07 * order, duration=0.5,
                    ease=OUT_CUBIC)

    def side(name, caption, x, y, color, clicks, icon=None, order=0, size=(300, 110), font=36):
        b = button(name, caption, (0.5, 0.5), (x + (1 if x > 0 else -1) * 1400, y), size, color, clicks, font,
                   icon=icon)
        b["components"].append(slide_in([x, y], order))
        return b

    # The way on takes the vehicle shown on the turntable along.
    play = button("Play", "PLAY", (0.5, 0), (0, 170), (560, 150), PRIMARY, [showcase("OnPress_Play")], font=64,
                  first=True, icon="play")
    # The way on breathes gently.
    play["components"].append(comp("UIAnimation", toScale=True, loop=True, finalScale=1.05, duration=0.9,
                                   ease=IN_OUT_SINE, loopType=YOYO))
    # The seven-day strip, top left; its dot shows while today's reward waits.
    daily = button("Daily", "DAILY REWARD", (0, 1), (215 - 1400, -85), (350, 100), SECONDARY,
                   [menu("OnPress_DailyReward")], 32, icon="star")
    daily["components"].append(slide_in([215, -85], 0))
    daily["children"].append(node("Due", [rect((1, 1), (-8, -8), (34, 34)), image([0.95, 0.2, 0.25, 1], "circle",
                                                                                  raycast=False)], [
        node("Rim", [rect(**FULL), image([1, 1, 1, 1], "ring", raycast=False)])], active=False))
    spin = lambda op: call("", op, component="Spinner")
    look = node("Look", [rect((1, 0), (-190, 110), (260, 100)), image(QUIET, "rounded", 30),
                         comp("Button", onPress=[spin("RemoveUI")], onRelease=[spin("UIBack")])], [
        label("HOLD TO LOOK", 28)])
    safe = [
        # The name fades in; its tagline follows once the name's short intro has played.
        node("Logo", [rect((0.5, 1), (0, -150), (1400, 130)), text("VELQUOR", 80, [1, 1, 1, 0]),
                      comp("FadeUI", text=ref("Safe/Logo"), textFade=True, duration=0.6),
                      comp("Animation", clip=asset("Animations/MenuIntro"), clips=[asset("Animations/MenuIntro")]),
                      comp("StartMyWay", objs=[ref("Safe/Tagline")], clip=asset("Animations/MenuIntro"))]),
        node("Tagline", [rect((0.5, 1), (0, -230), (1400, 50)), text("STUNT RACING HIGH ABOVE THE SEA", 36, SOFT)],
             active=False),
        coins,
        play,
        look,
        side("Settings", "SETTINGS", -col, 70, SECONDARY, [menu("OnPress_Settings")], order=0),
        side("Store", "STORE", -col, -60, SECONDARY, [menu("OnPress_Store")], order=1),
        side("MoreGames", "MORE GAMES", -col, -190, SECONDARY, [menu("OnPress_MoreGames"), menu("OnPress_AdsScene")],
             order=2),
        side("RateUs", "RATE US", col, 70, QUIET, [menu("OnPress_RateUs")], icon="star", order=0),
        side("Share", "SHARE", col, -60, QUIET, [menu("Share_Button")], order=1),
        side("Privacy", "PRIVACY", col, -190, QUIET, [menu("OnPress_PrivacyPolicy")], order=2),
        # Either side of the showcase car.
        side("Prev", "<", -300, -20, [0.08, 0.11, 0.2, 0.85], [showcase("OnPress_Prev")], size=(110, 140), font=64),
        side("Next", ">", 300, -20, [0.08, 0.11, 0.2, 0.85], [showcase("OnPress_Next")], size=(110, 140), font=64),
        pill("Stars", (1, 1), (-170, -190), (240, 96), "star", GOLD),
        daily,
        # The house's other games, one after another, under the daily reward.
        node("AdIconSlot", [rect((0, 1), (140 - 1400, -240), (180, 210)), slide_in([140, -240], 1)],
             [{"prefab": "UI/AdIcon", "name": "AdIcon"}]),
    ]
    # The title and the way on sit on soft bands; the track shows between them.
    depth = [
        node("Glow", [rect(amin=(0, 0.74), amax=(1, 0.95), size=(0, 0)), image([0.05, 0.08, 0.16, 0.45], raycast=False)]),
        node("Shade", [rect(amin=(0, 0), amax=(1, 0.24), size=(0, 0)), image([0.03, 0.05, 0.11, 0.55], raycast=False)]),
    ]
    listener = comp("MainMenuListner", coinsTxt=ref("Safe/Coins/Amount"), dailyRewardDue=ref("Safe/Daily/Due"),
                    shareUrl=SHARE_URL, privacyPolicyLink=PRIVACY_URL)
    panel = menu_panel("Main", image([0.05, 0.08, 0.16, 0.3]), listener, safe, depth)
    panel["root"]["components"].append(comp("MenuListner", coinsTxt=ref("Safe/Coins/Amount"),
                                            totalStarText=ref("Safe/Stars/Amount")))
    # The camera it moves is the menu scene's; the scene sets it.
    panel["root"]["components"].append(comp("Spinner", camStartPosition=MENU_CAMERA, camEndPosition=MENU_CAMERA_CLOSE))
    write("UI/Main", panel)
    anim("MenuIntro", 0.6, curves=[{"path": "", "property": "scale", "keys": [[0, [0.85, 0.85, 1]], [0.6, [1, 1, 1]]]}])




# ---------------------------------------------------------------- the coin burst

COIN_COUNT = 12
COIN_SECONDS = 1.2


def make_coin_effect():
    coins = [node("Coin_%d" % i, [rect((0.5, 0.5), (0, 0), (72, 72)), image(GOLD, "circle", raycast=False)], [
        node("Rim", [rect(**FULL), image([0.85, 0.55, 0.05, 1], "ring", raycast=False)]),
        node("Shine", [rect((0.35, 0.65), (0, 0), (18, 18)), image([1, 0.97, 0.8, 1], "circle", raycast=False)])])
        for i in range(COIN_COUNT)]
    clip = anim("CoinsEffect", COIN_SECONDS,
                curves=[{"path": "", "property": "CoinBurst.progress", "keys": [[0, 0], [COIN_SECONDS, 1]]}],
                events=[{"time": COIN_SECONDS, "function": "OnBurstEnd"}])
    root = stretched("CoinsEffect", [comp("Canvas", sortingOrder=40), comp("Animation", clip=clip, clips=[clip]),
                                     comp("CoinBurst", coins=[ref("Coin_%d" % i) for i in range(COIN_COUNT)])], coins)
    write("UI/CoinsEffect", {"kind": "prefab", "root": root})


# ---------------------------------------------------------------- the menu scene

def deck(name, p0, p1, width=10, thick=0.6, color=ASPHALT, pattern=None, lines=True):
    """A road piece seen from afar: the look of the game's track without its collider or tag."""
    piece = road(name, p0, p1, width, thick, None, color, lines, pattern)
    piece["components"] = [c for c in piece["components"] if c["type"] != "BoxCollider"]
    return piece


def pier(name, x, z, top=0):
    return node(name, [mesh(CYL, [1.2, 40, 0], [0.6, 0.62, 0.66, 1])], pos=[x, top - 20.6, z])


def make_backdrop():
    """A stretch of elevated track over the sea: a deck, a kicker over a gap, a loop and the
    finish arch, seen from the side."""
    pieces = [
        deck("DeckA", (0, 0, -60), (0, 0, 60)),
        deck("Kicker", (0, 0, 60), (0, 2.5, 70), color=YELLOW, pattern=P_HAZARD, lines=False),
        deck("Landing", (0, 2.5, 92), (0, 0, 120), color=YELLOW, pattern=P_HAZARD, lines=False),
        deck("DeckB", (0, 0, 120), (0, 0, 190)),
        node("Loop", [mesh(LOOP, [10, 10, 360], METAL)],
             [node("Neon", [mesh(LOOP, [10.05, 0.4, 360], CYAN, emission=[0.1, 0.8, 1.0])])], pos=[0, 0, 190]),
        deck("DeckC", (12, 0, 190), (12, 0, 320)),
        node("Gate", None, [
            node("PostL", [mesh(BOX, [0.5, 6, 0.5], BLUE, emission=[0.02, 0.08, 0.2])], pos=[-5.4, 3, 0]),
            node("PostR", [mesh(BOX, [0.5, 6, 0.5], BLUE, emission=[0.02, 0.08, 0.2])], pos=[5.4, 3, 0]),
            node("Bar", [mesh(BOX, [11.3, 0.5, 0.5], BLUE, emission=[0.02, 0.08, 0.2])], pos=[0, 5.75, 0])],
             pos=[0, 0, 20]),
        node("Finish", None, [
            node("Arch", [mesh(BOX, [12, 1, 1], [1, 1, 1, 1], P_CHECKER, BLACK, [1, 1])], pos=[0, 7, 0]),
            node("PostL", [mesh(BOX, [0.6, 7, 0.6], [1, 1, 1, 1], P_CHECKER, BLACK, [1, 1])], pos=[-5.8, 3.5, 0]),
            node("PostR", [mesh(BOX, [0.6, 7, 0.6], [1, 1, 1, 1], P_CHECKER, BLACK, [1, 1])], pos=[5.8, 3.5, 0])],
             pos=[12, 0, 290]),
        # A second line of track far behind, for depth.
        deck("FarDeck", (150, 14, -40), (150, 14, 330), width=12),
        node("FarLoop", [mesh(LOOP, [12, 12, 360], METAL)], pos=[150, 14, 200]),
    ] + [pier("FarPier%d" % i, 150, z, 14) for i, z in enumerate((0, 80, 160, 260))] + [pier("Pier%d" % i, x, z) for i, (x, z) in enumerate([(0, -30), (0, 30), (0, 130), (0, 170), (12, 240), (12, 300)])]
    sea = node("Sea", [mesh(QUAD, [1600, 0, 2000], SEA, P_NOISE, [0.1, 0.4, 0.6, 0.5], [0.05, 0.05])], pos=[0, -40, 150])
    look = node("Look", [comp("RenderSettings", skyTop=[0.2, 0.45, 0.85], skyHorizon=[0.75, 0.87, 0.97],
                              fog=True, fogStart=120, fogEnd=600)], [
        node("Sun", [comp("Light", type=0, color=[1.0, 0.93, 0.8], intensity=1.15, shadows=True)], rot=[50, -30, 0])])
    camera = node("MenuCamera", [comp("Camera", fieldOfView=50, farClipPlane=1500)], pos=MENU_CAMERA, rot=MENU_CAMERA_ANGLES)
    return [camera, look, sea, node("Track", None, pieces)]


def make_menu_scene():
    from make_garage import garage_camera, menu_overrides, showroom
    showcase, garage = menu_overrides()
    panels = [("Message", "UI/Message"), ("ModeLockedMessage", "UI/ModeLockedMessage"),
              ("CoinsEffect", "UI/CoinsEffect"), ("Settings", "UI/Settings"), ("Store", "UI/Store"),
              ("LevelDetail", "UI/LevelDetail")]
    menu = stretched("Menu", [comp("Canvas", sortingOrder=5),
                              comp("UIManager", uiList=[ref("Menu/" + n) for n in
                                                        ("Main", "ModeSelection", "LevelSelection", "VehicleSelection")])], [
        {"prefab": "UI/Main", "name": "Main",
         "overrides": [{"path": "", "type": "Spinner", "fields": {"cam": ref("MenuCamera")}}, showcase]},
        {"prefab": "UI/ModeSelection", "name": "ModeSelection", "active": False},
        {"prefab": "UI/RampMissionLevelSelection", "name": "LevelSelection", "active": False},
        {"prefab": "UI/VehicleSelection", "name": "VehicleSelection", "active": False, "overrides": [garage]},
    ])
    # The menu's dialogs by id; each opens over the panels.
    dialogs = stretched("Dialogs", [comp("Canvas", sortingOrder=30),
                                    comp("PanelManager", panels=[{"panelId": i, "panelTemplate": asset(p)}
                                                                 for i, p in panels])])
    write("Scenes/Menu", {"kind": "scene", "objects": make_backdrop() + [showroom(), garage_camera(), menu, dialogs]})


# ---------------------------------------------------------------- scene 4: more games

GAMES = [("SKYLINE DRIFT", "Slide through neon city bends high above the rooftops.", [0.55, 0.2, 0.85, 1], "star"),
         ("CANYON TRIALS", "Climb rock and timber across a sunlit desert canyon.", [0.9, 0.45, 0.1, 1], "play")]


def make_more_games():
    page = lambda op, arg=None: call("Extra", op, arg, component="MoreGamesPage")
    cards = []
    for i, (title, line, color, icon) in enumerate(GAMES):
        cards.append(node("Game_%d" % (i + 1), [rect((0.5, 0.5), ((-1 if i == 0 else 1) * 340, -20), (620, 600)),
                                                 image(CARD, "rounded", 34)], [
            node("Icon", [rect((0.5, 1), (0, -150), (220, 220)), image(color, "rounded", 44, raycast=False)], [
                node("Mark", [rect((0.5, 0.5), (0, 0), (110, 110)), image([1, 1, 1, 1], icon, raycast=False)])]),
            node("Name", [rect((0.5, 1), (0, -310), (580, 70)), text(title, 48)]),
            node("Line", [rect((0.5, 1), (0, -390), (540, 100)), text(line, 32, SOFT)]),
            button("Get", "GET IT", (0.5, 0), (0, 90), (400, 120), PRIMARY, [page("OnPress_Game", i)], 44,
                   first=(i == 0)),
        ]))
    safe = [
        back_button([page("OnPress_Back")]),
        node("Heading", [rect((0.5, 1), (0, -95), (1000, 110)), text("MORE GAMES", 72)]),
        node("Cards", [rect(**FULL)], cards),
    ]
    root = stretched("Extra", [comp("Canvas", sortingOrder=5), image(BACKDROP),
                               comp("MoreGamesPage", cards=[ref("Extra/Safe/Cards/Game_%d" % (i + 1))
                                                            for i in range(len(GAMES))])], [
        node("Band", [rect(amin=(0, 0.25), amax=(1, 0.8), size=(0, 0)), image(BAND, raycast=False)]),
        stretched("Safe", [comp("SafeUI")], safe)])
    write("Scenes/Extra", {"kind": "scene", "objects": [root]})


if __name__ == "__main__":
    import make_garage

    make_main()
    make_garage.make_all()
    make_coin_effect()
    make_menu_scene()
    make_more_games()
