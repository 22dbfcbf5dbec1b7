#!/usr/bin/env python3
"""Writes the level selection panel and the level detail card:
assets/UI/RampMissionLevelSelection.json and assets/UI/LevelDetail.json.
Run from the repository root: python3 tools/content/make_level_selection.py"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_levelplay import ROOT, ref
# The look every menu panel shares.
from make_menus import BACKDROP, CARD, DIM, GOLD, GREY, SOFT, image, text
from make_menus import PRIMARY as ORANGE
from make_menus import SECONDARY as CYAN

BAND = [0.07, 0.12, 0.24, 1]
HEADER = [0.11, 0.16, 0.3, 1]
TILE = [0.16, 0.24, 0.42, 1]
WHITE = [1, 1, 1, 1]

# The lists: name shown on the header, levels, and whether the save record holds stars for it.
MODES = [
    {"name": "RAMP", "levels": 20, "stars": "Mode1Stars", "total": "0/60"},
    {"name": "STUNT", "levels": 10, "stars": "Mode2Stars", "total": "0/30"},
    {"name": "ARENA", "levels": 5, "stars": None, "total": "SOON"},
]

COLUMNS = 5
CELL = 200
GAP = 40
GRID_WIDTH = COLUMNS * CELL + (COLUMNS - 1) * GAP
LIST_WIDTH = 1260
HEADER_HEIGHT = 120
SPACING = 20
PAD_TOP, PAD_BOTTOM = 10, 30
# The container's height with every section closed: where it returns to when one closes.
CLOSED_HEIGHT = PAD_TOP + len(MODES) * HEADER_HEIGHT + (len(MODES) - 1) * SPACING + PAD_BOTTOM


def dumps(value, indent=0):
    """JSON with one object or list a line where it fits in 110 characters."""
    flat = json.dumps(value)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, doc):
    full = os.path.join(ROOT, path + ".json")
    with open(full, "w") as f:
        f.write(dumps(doc))
        f.write("\n")


def rt(pos=None, size=None, amin=None, amax=None, pivot=None):
    fields = {}
    if amin is not None:
        fields["anchorMin"] = amin
    if amax is not None:
        fields["anchorMax"] = amax
    if pivot is not None:
        fields["pivot"] = pivot
    if pos is not None:
        fields["anchoredPosition"] = pos
    if size is not None:
        fields["sizeDelta"] = size
    return {"type": "RectTransform", "fields": fields}


def stretch():
    return rt(size=[0, 0], amin=[0, 0], amax=[1, 1])


def call(component, op, target="", arg=None):
    c = {"target": {"ref": target}, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def button(calls, first=False, when_shown=False):
    fields = {"onClick": calls}
    if first:
        fields["firstSelected"] = True
    if when_shown:
        fields["selectWhenShown"] = True
    return {"type": "Button", "fields": fields}


def node(name, components, children=None, active=None):
    n = {"name": name, "components": components}
    if active is not None:
        n["active"] = active
    if children:
        n["children"] = children
    return n


def label(name, value, size, pos=None, box=None, color=None, align=None):
    return node(name, [rt(pos=pos, size=box) if box else stretch(), text(value, size, color, align)])


def esc_hint(pos, box, size=26):
    return node("Esc", [rt(pos=pos, size=box), text("ESC", size, WHITE), {"type": "KeyHint"}])


# ---- the level selection -----------------------------------------------------------------------


def level_button(path, index, first=False):
    """One level button; `path` is its place below the panel root."""
    stars = [
        node("Star%d" % (k + 1), [rt(pos=[(k - 1) * 56, 0], size=[48, 48]), image(GREY, "star", raycast=False)])
        for k in range(3)
    ]
    lock = node(
        "Lock",
        [
            stretch(),
            image(GREY, "rounded", 32),
            button([call("LevelButtonListner", "OnPress_LevelLockButton", path, ref(path))]),
        ],
        [
            node("Shackle", [rt(pos=[0, -54], size=[40, 40]), image(SOFT, "ring", raycast=False)]),
            node("Body", [rt(pos=[0, -74], size=[58, 38]), image(SOFT, "rounded", 10, False)]),
        ],
    )
    video = node(
        "Video",
        [rt(pos=[-14, -14], size=[52, 52], amin=[1, 1], amax=[1, 1]), image(CYAN, "circle", raycast=False)],
        [node("Icon", [rt(size=[26, 26]), image(WHITE, "play", raycast=False)])],
        active=False,
    )
    listener = {
        "type": "LevelButtonListner",
        "fields": {
            "watchVideoUnlockBtn": ref(path + "/Video"),
            "lockObj": ref(path + "/Lock"),
            "starsParent": ref(path + "/Stars"),
            "Outline": ref(path + "/Outline"),
            "levelStatusTxt": ref(path + "/Status"),
            "nameTxt": ref(path + "/Number"),
            "level": index,
        },
    }
    return node(
        "Level%d" % (index + 1),
        [
            rt(size=[CELL, CELL]),
            image(TILE, "rounded", 32),
            button([call("LevelButtonListner", "OnPress_LevelButton", path, ref(path))], first=first),
            listener,
        ],
        [
            node("Outline", [stretch(), image(CYAN, "rounded", 32, False)], active=False),
            lock,
            label("Status", "LEVEL", 26, pos=[0, 66], box=[180, 40], color=SOFT),
            label("Number", str(index + 1), 76, pos=[0, 6], box=[180, 96]),
            node("Stars", [rt(pos=[0, -64], size=[180, 52])], stars),
            video,
        ],
    )


def more_soon():
    # Closes every list; the panel never treats it as a level.
    return node(
        "MoreSoon",
        [rt(size=[CELL, CELL]), image(HEADER, "rounded", 32, False)],
        [label("Label", "MORE\nSOON", 34, color=SOFT)],
    )


def section(m, mode, cont_path):
    body_name = "Mode%dBody" % (m + 1)
    body_path = cont_path + "/" + body_name
    grid_path = body_path + "/Mode%dLevels" % (m + 1)
    # The keys start on the first RAMP level when the chosen level is not at hand.
    buttons = [level_button(grid_path + "/Level%d" % (i + 1), i, m == 0 and i == 0) for i in range(mode["levels"])]
    grid = node(
        "Mode%dLevels" % (m + 1),
        [
            rt(size=[GRID_WIDTH, 0]),
            {"type": "GridLayoutGroup", "fields": {"cellSize": [CELL, CELL], "cellSpacing": [GAP, GAP], "columns": COLUMNS}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": True}},
        ],
        buttons + [more_soon()],
    )
    body_components = [
        rt(size=[LIST_WIDTH, 0]),
        image(CARD, "rounded", 30, False),
        {"type": "VerticalLayoutGroup", "fields": {"padding": [0, 0, 30, 30], "childAlignment": 1}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": True}},
    ]
    if m == 1:
        body_components.append({"type": "MODE2"})
    body = node(body_name, body_components, [grid], active=False)

    # The star total reads "(star) 12/60" against the right edge; the third list has none yet.
    right = [node("Total", [rt(pos=[-40, 0], size=[220, 80], amin=[1, 0.5], amax=[1, 0.5], pivot=[1, 0.5]),
                            text(mode["total"], 44, WHITE if mode["stars"] else SOFT, 3 if mode["stars"] else 5)])]
    if mode["stars"]:
        right[0]["name"] = mode["stars"]
        right.append(node("StarIcon", [rt(pos=[-300, 0], size=[56, 56], amin=[1, 0.5], amax=[1, 0.5]),
                                       image(GOLD, "star", raycast=False)]))
    header = node(
        "Mode%dHeader" % (m + 1),
        [
            rt(size=[LIST_WIDTH, HEADER_HEIGHT]),
            image(HEADER, "rounded", 30),
            button([call("LevelSelectionListner", "Mode_%d_Press" % (m + 1), "", ref(body_path))]),
        ],
        [
            node("Name", [rt(pos=[40, 0], size=[600, 80], amin=[0, 0.5], amax=[0, 0.5], pivot=[0, 0.5]),
                          text(mode["name"], 56, WHITE, 3)]),
        ]
        + right,
    )
    return header, body


def level_selection():
    cont_path = "Safe/Scroll/cont"
    sections = []
    for m, mode in enumerate(MODES):
        sections.extend(section(m, mode, cont_path))

    cont = node(
        "cont",
        [
            rt(size=[0, CLOSED_HEIGHT], amin=[0, 1], amax=[1, 1], pivot=[0.5, 1]),
            {"type": "VerticalLayoutGroup",
             "fields": {"padding": [0, 0, PAD_TOP, PAD_BOTTOM], "spacing": SPACING, "childAlignment": 1}},
            {"type": "ContentSizeFitter", "fields": {"verticalFit": True}},
        ],
        sections,
    )
    scroll = node(
        "Scroll",
        [
            rt(pos=[0, -115], size=[1300, -290], amin=[0.5, 0], amax=[0.5, 1]),
            {"type": "ScrollRect", "fields": {"content": ref(cont_path), "scrollSensitivity": 60}},
        ],
        [
            # Where the container returns to when its open section closes.
            node("ContHome", [rt(size=[0, CLOSED_HEIGHT], amin=[0, 1], amax=[1, 1], pivot=[0.5, 1])]),
            cont,
        ],
    )

    back = node(
        "Back",
        [
            rt(pos=[140, -95], size=[200, 110], amin=[0, 1], amax=[0, 1]),
            image(CYAN, "rounded", 30),
            button([call("LevelSelectionListner", "OnPress_Back"), call("MenuStep", "ShowPrevUI")]),
        ],
        [
            node("Icon", [rt(pos=[-42, 0], size=[56, 56]), image(WHITE, "back", raycast=False)]),
            esc_hint([38, 0], [90, 50], 30),
        ],
    )
    shop = node(
        "Shop",
        [
            rt(pos=[140, -215], size=[200, 90], amin=[0, 1], amax=[0, 1]),
            image(CYAN, "rounded", 28),
            button([call("LevelSelectionListner", "OnPress_Shop")]),
        ],
        [label("Label", "SHOP", 38)],
    )
    coins = node(
        "Coins",
        [rt(pos=[-190, -95], size=[300, 90], amin=[1, 1], amax=[1, 1]), image(CARD, "rounded", 30, False)],
        [
            node("Icon", [rt(pos=[-105, 0], size=[56, 56]), image(GOLD, "circle", raycast=False)]),
            label("coinsTxt", "0", 44, pos=[35, 0], box=[190, 70], align=3),
        ],
    )
    stars = node(
        "TotalStars",
        [rt(pos=[-190, -205], size=[300, 80], amin=[1, 1], amax=[1, 1]), image(CARD, "rounded", 30, False)],
        [
            node("Icon", [rt(pos=[-105, 0], size=[52, 52]), image(GOLD, "star", raycast=False)]),
            label("totalStarText", "0", 40, pos=[35, 0], box=[190, 70], align=3),
        ],
    )
    heading = label("Heading", "SELECT LEVEL", 72, pos=[0, -95], box=[700, 110])
    heading["components"][0]["fields"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]})

    # The house's other games, in turn, between the way back and the heading.
    ad_icon = {"prefab": "UI/AdIcon", "name": "AdIcon", "overrides": [{"path": "", "type": "RectTransform", "fields": {
        "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [360, -125]}}]}
    safe = node("Safe", [stretch(), {"type": "SafeUI"}], [back, heading, coins, shop, stars, ad_icon, scroll])
    listener = {
        "type": "LevelSelectionListner",
        "fields": {
            "mode_Panels": [ref(cont_path + "/Mode%dBody" % (m + 1)) for m in range(len(MODES))],
            "cont": ref(cont_path),
            "rect": ref("Safe/Scroll/ContHome"),
            "content": [ref(cont_path + "/Mode%dBody/Mode%dLevels" % (m + 1, m + 1)) for m in range(len(MODES))],
            "coinsTxt": ref("Safe/Coins/coinsTxt"),
            "totalStarText": ref("Safe/TotalStars/totalStarText"),
            "Mode1Stars": ref(cont_path + "/Mode1Header/Mode1Stars"),
            "Mode2Stars": ref(cont_path + "/Mode2Header/Mode2Stars"),
            "backButton": ref("Safe/Back"),
        },
    }
    decor = [
        node("Band", [rt(pos=[0, -150], size=[0, 300], amin=[0, 1], amax=[1, 1]), image(BAND, raycast=False)]),
        node("Glow", [rt(pos=[-260, 200], size=[760, 760], amin=[1, 0], amax=[1, 0]),
                      image([0.1, 0.75, 0.9, 0.05], "circle", raycast=False)]),
    ]
    root = node(
        "RampMissionLevelSelection",
        [stretch(), image(BACKDROP), {"type": "MenuStep"}, listener],
        decor + [safe],
    )
    return {"kind": "prefab", "root": root}


# ---- the level detail card ---------------------------------------------------------------------


def level_detail():
    empty = [node("Slot%d" % (k + 1), [rt(pos=[(k - 1) * 130, 0], size=[100, 100]), image(GREY, "star", raycast=False)])
             for k in range(3)]
    lit = [node("Star%d" % (k + 1), [rt(pos=[(k - 1) * 130, 0], size=[100, 100]), image(GOLD, "star", raycast=False)],
                active=False) for k in range(3)]
    card = node(
        "Card",
        # The card pops up from nothing in about a third of a second.
        [rt(size=[900, 780]), image(CARD, "rounded", 36),
         {"type": "SizeAnimation", "fields": {"animationState": 1, "maxSize": 0.99, "speed": 0.05}}],
        [
            label("Caption", "LEVEL", 44, pos=[0, 310], box=[600, 60], color=CYAN),
            label("LevelName", "01", 120, pos=[0, 220], box=[400, 130]),
            label("Status", "NOT COMPLETED", 44, pos=[0, 115], box=[800, 60], color=SOFT),
            node("StarSlots", [rt(pos=[0, 15], size=[420, 110])], empty),
            node("Stars", [rt(pos=[0, 15], size=[420, 110])], lit),
            label("TimeCaption", "BEST TIME", 32, pos=[-200, -95], box=[380, 44], color=SOFT),
            label("Time", "--:--:---", 52, pos=[-200, -150], box=[380, 66]),
            label("RewardCaption", "REWARD", 32, pos=[200, -95], box=[380, 44], color=SOFT),
            label("Reward", "-", 52, pos=[200, -150], box=[380, 66]),
            node(
                "Close",
                [rt(pos=[-215, -295], size=[330, 120]), image(CYAN, "rounded", 30),
                 button([call("LevelDetailHandler", "Close_Details")])],
                [label("Label", "CLOSE", 44, pos=[-20, 0], box=[200, 70]), esc_hint([110, 0], [80, 50])],
            ),
            node(
                "Race",
                [rt(pos=[185, -295], size=[390, 130]), image(ORANGE, "rounded", 32),
                 button([call("LevelDetailHandler", "Race")], first=True, when_shown=True)],
                [
                    label("Label", "RACE", 56, pos=[-30, 0], box=[220, 80]),
                    node("Icon", [rt(pos=[110, 0], size=[54, 54]), image(WHITE, "play", raycast=False)]),
                ],
            ),
        ],
    )
    root = node(
        "LevelDetail",
        [
            stretch(),
            {"type": "Canvas", "fields": {"sortingOrder": 28}},
            image(DIM),
            {
                "type": "LevelDetailHandler",
                "fields": {
                    "levelName": ref("Card/LevelName"),
                    "reward": ref("Card/Reward"),
                    "timeT": ref("Card/Time"),
                    "level_Status": ref("Card/Status"),
                    "starsParent": ref("Card/Stars"),
                },
            },
        ],
        [card],
    )
    return {"kind": "prefab", "root": root}


if __name__ == "__main__":
    write("UI/RampMissionLevelSelection", level_selection())
    write("UI/LevelDetail", level_detail())
