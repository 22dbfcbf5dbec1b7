#!/usr/bin/env python3
"""Writes the small dialogs opened over the menus and the level end: the store, the settings, the
are-you-sure before the privacy question, the quit dialog and the language panel. Run from the
repository root: python3 tools/content/make_dialogs.py

Each dialog dims the whole screen, sits on a rounded card in the middle and keeps everything the
player touches inside its "Safe" child. Canvas units: 1080 high, at least 1440 wide (4:3). The
settings and the quit dialog come with the house banner, a strip along the bottom edge (about 100
units high) drawn between them and the boxes that may open over them, so their cards keep clear
of it."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import call, comp, node, rect, ref, write
from make_menus import (CARD, DIM, GOLD, MIDDLE_LEFT, PRIMARY, PRIVACY_URL, QUIET, SECONDARY, SOFT, back_button,
                        button, image, stretched, text)

# The dialogs' place among the panels: above the level-end and pause panels; the two that come
# with the house banner (28) sit under it, the others over it, with the message boxes.
DIALOG_ORDER = 30
UNDER_BANNER_ORDER = 27

MIDDLE_RIGHT = 5
WHITE = [1, 1, 1, 1]


def dialog(name, listener, card, order=DIALOG_ORDER):
    """A dimmed full-screen dialog: the dim takes every touch outside the card."""
    root = stretched(name, [comp("Canvas", sortingOrder=order), image(DIM), listener],
                     [stretched("Safe", [comp("SafeUI")], [card])])
    write("UI/" + name, {"kind": "prefab", "root": root})


def card(size, children, y=0):
    return node("Card", [rect((0.5, 0.5), (0, y), size), image(CARD, "rounded", 36)], children)


def heading(title, width=800, font=68):
    return node("Heading", [rect((0.5, 1), (0, -85), (width, 100)), text(title, font)])


def body(value, y, width=860, height=120, font=36):
    return node("Body", [rect((0.5, 1), (0, y), (width, height)), text(value, font, SOFT)])


def on(component, op):
    return [call("", op, component=component)]


def keyed(name, caption, anchor, pos, size, color, clicks, font=44, first=False, key="ESC"):
    """A button with its key in small print under the caption, the caption kept clear of it."""
    b = button(name, caption, anchor, pos, size, color, clicks, font, first=first, key=key)
    label = b["children"][0]
    label["components"][0]["fields"]["anchorMin"] = [0, 36 / size[1]]
    return b


# ---------------------------------------------------------------- the store

RIM = [0.85, 0.55, 0.05, 1]


def coin(name, pos, size):
    """A coin as the coin burst draws them: gold with a darker rim."""
    return node(name, [rect((0, 0.5), pos, (size, size)), image(GOLD, "circle", raycast=False)], [
        node("Rim", [rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), image(RIM, "ring", raycast=False)])])


def store_row(name, y, icon, title, line, right, width=640):
    """One way to coins: its picture, what it is, and on the right what it pays (or its button);
    the words take `width` units from the picture on."""
    return node(name, [rect((0.5, 1), (0, y), (1140, 140)), image(QUIET, "rounded", 28, raycast=False)], [
        icon,
        node("Title", [rect((0, 0.5), (150 + width / 2, 26), (width, 56)), text(title, 40, align=MIDDLE_LEFT)]),
        node("Line", [rect((0, 0.5), (150 + width / 2, -28), (width, 44)), text(line, 28, SOFT, MIDDLE_LEFT)]),
    ] + right)


def make_store():
    store = lambda op: on("StoreListner", op)
    balance = lambda name, anchor, x, icon: node(name, [
        rect(anchor, (x, -85), (250, 88)), image([0.05, 0.07, 0.14, 1], "rounded", 28, raycast=False)], [
        icon, node("Amount", [rect((0, 0.5), (160, 0), (150, 70)), text("0", 42, align=MIDDLE_LEFT)])])
    star = lambda pos, size: node("Icon", [rect((0, 0.5), pos, (size, size)), image(GOLD, "star", raycast=False)])
    # The daily reward's clock: a gold ring round the hours it waits.
    clock = node("Icon", [rect((0, 0.5), (80, 0), (84, 84)), image(GOLD, "ring", raycast=False)], [
        node("Hours", [rect(amin=(0, 0), amax=(1, 1), size=(0, 0)), text("24", 30, GOLD)])])
    stars = [node("Star%d" % i, [rect((1, 0.5), (-230 + 70 * i, 0), (60, 60)), image(GOLD, "star", raycast=False)])
             for i in range(3)]
    rows = [
        store_row("FreeCoins", -240, coin("Icon", (80, 0), 84), "FREE COINS", "Watch a short sponsor break", [
            node("Amount", [rect((1, 0.5), (-390, 0), (180, 80)), text("+100", 54, GOLD, MIDDLE_RIGHT)]),
            button("Get", "GET", (1, 0.5), (-150, 0), (240, 104), PRIMARY, store("OnPress_FreeCoins"), 44,
                   first=True)], width=490),
        store_row("DailyReward", -400, clock, "DAILY REWARD", "A gift every 24 hours: come back each day", [
            node("Amount", [rect((1, 0.5), (-170, 0), (300, 80)), text("UP TO 500", 44, GOLD, MIDDLE_RIGHT)])]),
        store_row("FinishLevels", -560, star((80, 0), 84), "FINISH LEVELS", "Every level you finish pays coins and stars",
                  stars),
    ]
    children = [
        heading("STORE", 560, 72),
        balance("Coins", (0, 1), 175, coin("Icon", (48, 0), 52)),
        balance("Stars", (1, 1), -175, star((48, 0), 52)),
    ] + rows + [
        node("NoMoney", [rect((0.5, 1), (0, -680), (1140, 56)),
                         text("Nothing here costs money: every coin is earned by playing.", 32, SOFT)]),
        keyed("Close", "CLOSE", (0.5, 0), (0, 85), (420, 120), SECONDARY, store("OnPress_Close")),
    ]
    listener = comp("StoreListner", coinsTxt=ref("Safe/Card/Coins/Amount"), stars=ref("Safe/Card/Stars/Amount"))
    dialog("Store", listener, card((1240, 880), children))


# ---------------------------------------------------------------- the settings

def sound_row(name, caption, y, switch_op, slider_op):
    """A switch (heard or not) and a slider (how loud), on one row."""
    settings = lambda op: on("SettingsListner", op)
    return node(name, [rect((0.5, 1), (0, y), (1000, 130)), image(QUIET, "rounded", 28, raycast=False)], [
        node("Label", [rect((0, 0.5), (170, 0), (260, 90)), text(caption, 44, align=MIDDLE_LEFT)]),
        node("Switch", [rect((0, 0.5), (370, 0), (84, 84)), comp("Toggle", onValueChanged=settings(switch_op))]),
        node("Volume", [rect((1, 0.5), (-280, 0), (480, 56)),
                        comp("Slider", minValue=0, maxValue=1, onValueChanged=settings(slider_op))]),
    ])


def make_settings():
    settings = lambda op: on("SettingsListner", op)
    children = [
        heading("SETTINGS", 800, 72),
        sound_row("Music", "MUSIC", -230, "OnPress_Music", "OnMusicSliderValueChange"),
        sound_row("Sound", "SOUND", -380, "OnPress_Sound", "OnSoundSliderValueChange"),
        button("PrivacyPolicy", "PRIVACY POLICY", (0.5, 1), (-255, -545), (490, 110), QUIET,
               settings("OnPress_PrivacyPolicy"), 36),
        button("Withdraw", "WITHDRAW CONSENT", (0.5, 1), (255, -545), (490, 110), QUIET, settings("OnPress_Withdraw"),
               36),
        keyed("Close", "CLOSE", (0.5, 0), (0, 85), (420, 120), SECONDARY, settings("OnPress_Close"), first=True),
        node("Version", [rect((1, 0), (-150, 85), (220, 50)), text("V", 28, SOFT, MIDDLE_RIGHT)]),
    ]
    listener = comp("SettingsListner", musicSlider=ref("Safe/Card/Music/Volume"),
                    soundSlider=ref("Safe/Card/Sound/Volume"), musicToggle=ref("Safe/Card/Music/Switch"),
                    soundToggle=ref("Safe/Card/Sound/Switch"), versionTxt=ref("Safe/Card/Version"),
                    privacyPolicyLink=PRIVACY_URL)
    dialog("Settings", listener, card((1100, 820), children, y=40), UNDER_BANNER_ORDER)


# ---------------------------------------------------------------- yes-or-no dialogs

def question(name, listener, title, line, yes, no, order=DIALOG_ORDER, y=0):
    """A question with two answers; No is lit first and is the back key's answer."""
    children = [
        heading(title, 900, 60),
        body(line, -200, 860, 130),
        button("Yes", yes, (0.5, 0), (-220, 95), (380, 120), PRIMARY, on(listener["type"], "OnPress_Yes"), 44),
        keyed("No", no, (0.5, 0), (220, 95), (380, 120), SECONDARY, on(listener["type"], "OnPress_No"), first=True),
    ]
    dialog(name, listener, card((1000, 480), children, y=y), order)


def make_sure():
    question("Sure", comp("SureListner"), "ARE YOU SURE?",
             "The privacy question is asked again, and you can change your answer.", "YES", "NO")


def make_quit():
    question("Quit", comp("QuitListner"), "QUIT THE GAME?", "Your progress is saved on the way out.", "YES", "NO",
             UNDER_BANNER_ORDER, y=40)


# ---------------------------------------------------------------- the language panel

def make_language():
    back = back_button(on("LanguageSelection_Listener", "OnPress_Back"))
    back["components"][0] = rect((0, 1), (130, -85), (200, 120))
    back["components"][2]["fields"]["firstSelected"] = True
    english = node("English", [rect((0.5, 1), (0, -260), (700, 130)), image(QUIET, "rounded", 28, raycast=False)], [
        node("Mark", [rect((0, 0.5), (80, 0), (64, 64)), image(WHITE, "ring", raycast=False)], [
            node("Dot", [rect((0.5, 0.5), (0, 0), (34, 34)), image(SECONDARY, "circle", raycast=False)])]),
        node("Label", [rect((0, 0.5), (300, 0), (300, 90)), text("ENGLISH", 48, align=MIDDLE_LEFT)]),
        node("Chosen", [rect((1, 0.5), (-130, 0), (200, 60)), text("CHOSEN", 30, SECONDARY, MIDDLE_RIGHT)]),
    ])
    children = [back, heading("LANGUAGE", 420, 64), english]
    dialog("LanguagePanel", comp("LanguageSelection_Listener"), card((900, 400), children))


if __name__ == "__main__":
    make_store()
    make_settings()
    make_sure()
    make_quit()
    make_language()
