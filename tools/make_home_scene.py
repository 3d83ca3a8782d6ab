#!/usr/bin/env python3
"""Writes the home scene (content/scenes/home.json) and the closing scene (content/scenes/finale.json).

Both files are generated: edit this script, not the JSON, and rerun it from the repository root:

    python3 tools/make_home_scene.py

The home scene is long and regular (30 level buttons, 29 colour tiles with borders, buy buttons and
locks), so it is built here from small helpers. The colour table and the number of levels are the
game's own, read from shop/ColourCatalogue.cpp and menus/Levels.h, so they are written down once;
tests/shop check that every tile shows its catalogue colour.

Layout: UI units are logical pixels of a screen 720 high whose width runs from 1280 (16:9) to
1600 (20:9). Content sits around the centre and fits in 1280; corner buttons and the coin badge are
anchored to the edges, so wider screens spread out instead of showing bars.

Order matters: frame hooks run in scene order, and the navigator (PlayButton) copies the stored coin
total back into the home wallet every frame. The wallet and the shop pages, which store it, come
first, so a purchase's payment is stored before it is read back.
"""

import json
import os
import re
import sys

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def read_source(relative):
    with open(os.path.join(REPO, relative), encoding="utf-8") as f:
        return f.read()


def read_colours():
    """Name, code, RGBA and shop page of every ball colour, in the catalogue's order, from its C++
    table."""
    source = read_source(os.path.join("shop", "ColourCatalogue.cpp"))
    entry = re.compile(r'\{(\d+), "(\w+)", \{(\d+), (\d+), (\d+), (\d+)\}, ([12]), "\w*"\}')
    colours = [(m[2], int(m[1]), tuple(int(m[k]) for k in range(3, 7)), int(m[7]))
               for m in entry.finditer(source)]
    if len(colours) != 29:
        sys.exit("make_home_scene: found %d colours in shop/ColourCatalogue.cpp, expected 29: "
                 "has the table's layout changed?" % len(colours))
    return colours


def read_level_count():
    found = re.search(r"kLevelCount = (\d+);", read_source(os.path.join("menus", "Levels.h")))
    if not found:
        sys.exit("make_home_scene: no kLevelCount in menus/Levels.h")
    return int(found[1])


CATALOGUE = read_colours()
COLOURS = [(name, code, rgba) for name, code, rgba, _ in CATALOGUE]
PAGE1 = [(name, code, rgba) for name, code, rgba, page in CATALOGUE if page == 1]
PAGE2 = [(name, code, rgba) for name, code, rgba, page in CATALOGUE if page == 2]
PRICE = 50
LEVELS = read_level_count()
LEVELS_PER_PAGE = 15

# Palette of the menus.
BACKGROUND = "#1B2240"
PANEL = "#2A3463"
INK = "#1B2240"  # dark text on light buttons
WHITE = "#FFFFFF"
SOFT_WHITE = "#FFFFFFB0"
GOLD = "#FFB800"
SKY = "#3FA9F5"
LEAF = "#5CC65C"
LILAC = "#9B8CFF"
RED = "#E25555"
UNSELECTED_BORDER = "#FFFFFF2A"  # white at alpha 42: the look of a border not chosen
# The display balls before the shop tints them: a grey that is no colour of the catalogue, so a
# saved code that names no colour shows as "none chosen" rather than passing for the default.
UNTINTED_BALL = "#D0D0D0"

# Where the components live: (object id, component type), used by the button bindings.
NAVIGATOR = "Menus:PlayButton"
PAGER = "Menus:ShopControl"
GRAPHICS = "Menus:StartingGraphics"
SETTINGS = "Menus:Settings"
LEVEL_SELECT = "Menus:Levels"
PAGE_COMPONENTS = {1: "ShopPages:BallColourChanger", 2: "ShopPages:BallColourChanger2"}


def hex_colour(rgba):
    return "#%02X%02X%02X%02X" % rgba


# ---- building blocks ------------------------------------------------------------------------


def obj(name, components=(), children=(), id=None, active=None):
    o = {"name": name}
    if id is not None:
        o["id"] = id
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def rect(offset=(0, 0), size=(100, 100), anchor=(0.5, 0.5)):
    return {"type": "UiRect", "anchor": list(anchor), "offset": list(offset), "size": list(size)}


def fill(margin=0):
    return {"type": "UiRect", "stretch": True, "margin": margin}


def image(shape, color=WHITE):
    return {"type": "Image", "shape": shape, "color": color}


def label(text, size=32, color=WHITE, align="center", bold=True):
    return {"type": "TextLabel", "text": text, "fontSize": size, "color": color, "align": align,
            "bold": bold}


def hint(hid, offset, size=(900, 56), font=30):
    # A message that explains a tap that did nothing, shown for two seconds (the Hint component).
    return obj(hid, [rect(offset, size), label("", font, "#FFD24A"),
                     {"type": "Hint", "Label": hid, "Seconds": 2.2}], id=hid)


def button(*handlers, shortcut=None, refused=None):
    b = {"type": "Button", "onPress": list(handlers)}
    if shortcut:
        b["shortcut"] = shortcut
    if refused:
        b["onRefused"] = [refused]
    return b


def canvas(name, sort_order, children, active):
    return obj(name, [{"type": "UiLayer", "drawOrder": sort_order}], children, id=name, active=active)


def icon(shape, size, offset=(0, 0), anchor=(0.5, 0.5), color=WHITE, name="Icon"):
    return obj(name, [rect(offset, (size, size), anchor), image(shape, color)])


def text(name, content, offset, size, font, anchor=(0.5, 0.5), color=WHITE, align="center",
         id=None, bold=True):
    return obj(name, [rect(offset, size, anchor), label(content, font, color, align, bold)], id=id)


def round_button(name, handler, shape_icon, color, offset, size, anchor=(0.5, 0.5), caption=None,
                 shortcut=None):
    children = [icon(shape_icon, int(size * 0.5))]
    if caption:
        children.append(text("Caption", caption, (0, -24), (260, 40), 26, anchor=(0.5, 0)))
    return obj(name, [rect(offset, (size, size), anchor), image("circle", color),
                      button(handler, shortcut=shortcut)], children)


def title(content):
    return text("Title", content, (0, -60), (720, 80), 52, anchor=(0.5, 1))


def back_button():
    # Top left on every screen but the main menu; Escape and the phone's back key press it.
    return round_button("BackButton", NAVIGATOR + ".BackButton", "icon_home", PANEL, (70, -60), 90,
                        anchor=(0, 1), shortcut="back")


def coin_badge(label_id):
    # Top right: the coin icon and the total, which the Coins component keeps up to date.
    return obj("CoinBadge", [rect((-140, -60), (220, 70), (1, 1)), image("rounded", "#00000050")], [
        icon("icon_coin", 46, (38, 0), (0, 0.5)),
        text("CoinCount", "0", (138, 0), (140, 56), 36, anchor=(0, 0.5), align="left", id=label_id),
    ])


def page_arrows(previous_handler, next_handler, page, number_at=(0, 60), pages=2):
    parts = [text("PageNumber", "%d / %d" % (page, pages), number_at, (120, 40), 28,
                  anchor=(0.5, 0), color=SOFT_WHITE)]
    if previous_handler:
        parts.append(round_button("PreviousPageButton", previous_handler, "icon_back", PANEL,
                                  (70, 60), 90, anchor=(0, 0)))
    if next_handler:
        parts.append(round_button("NextPageButton", next_handler, "icon_next", PANEL, (-70, 60), 90,
                                  anchor=(1, 0)))
    return parts


def grid_offset(index, columns, pitch, centre):
    """Centre of cell `index` in a grid filled row by row from the top left."""
    row, column = divmod(index, columns)
    rows_centre = (columns - 1) / 2
    return [centre[0] + (column - rows_centre) * pitch[0], centre[1] - row * pitch[1]]


# ---- the home scene's logic objects --------------------------------------------------------


def sounds():
    return obj("Sounds", children=[
        obj("Click", [{"type": "AudioSource", "clip": "click"}], id="Click"),
        obj("ShopSelect", [{"type": "AudioSource", "clip": "shop_select"}], id="ShopSelect"),
        # The wallet's pickup sound: the home wallet collects nothing, so it never plays here.
        obj("CoinPickup", [{"type": "AudioSource", "clip": "coin"}], id="CoinPickup"),
    ])


def home_wallet():
    return obj("HomeWallet", [{"type": "BallCollidesWithCoin", "audioSource": "CoinPickup",
                               "CoinCount": "MainMenuCoinCount"}], id="HomeWallet")


def shop_page_component(page, colours):
    c = {"type": PAGE_COMPONENTS[page].split(":")[1], "Ball": "ShopBall",
         "BallCollidesWithCoin": "HomeWallet", "SelectAudio": "ShopSelect",
         "LockedHint": ("ShopCanvas" if page == 1 else "ShopCanvas2") + "PriceHint"}
    other = PAGE_COMPONENTS[3 - page]
    c[other.split(":")[1]] = other
    for name, code, _ in colours:
        c[name + "Border"] = name + "Border"
        if code != 0:
            c[name + "BuyButton"] = name + "BuyButton"
            c[name + "Lock"] = name + "Lock"
    return c


def shop_pages():
    # Before the navigator: both pages store the wallet's total every frame.
    return obj("ShopPages", [shop_page_component(1, PAGE1), shop_page_component(2, PAGE2)],
               id="ShopPages")


def menus():
    screens = {
        "StartingGraphicsCanvas": "StartingGraphicsCanvas", "MainMenuCanvas": "MainMenuCanvas",
        "MenuBalls": "MenuBalls", "ShopCanvas": "ShopCanvas", "ShopCanvas2": "ShopCanvas2",
        "LevelsCanvas": "LevelsCanvas", "LevelsCanvas2": "LevelsCanvas2",
        "SettingsCanvas": "SettingsCanvas",
    }
    levels = {"type": "Levels", "ClickAudio": "Click",
              "StarTotals": ["LevelsCanvasStarTotal", "LevelsCanvas2StarTotal"],
              "LockedHints": ["LevelsCanvasHint", "LevelsCanvas2Hint"],
              "WatchLabels": ["LevelsCanvasWatchCaption", "LevelsCanvas2WatchCaption"]}
    for n in range(1, LEVELS + 1):
        levels["Level_%d" % n] = "Level_%d" % n
    components = [
        # Before Settings, which applies the stored mode: a choice is stored before it is applied.
        {"type": "StartingGraphics", "EffectsProfile": "PostProfile", "PlayButton": NAVIGATOR,
         "GraphicsBorder": "FirstRunGraphicsBorder",
         "PerformanceBorder": "FirstRunPerformanceBorder"},
        {"type": "Settings", "EffectsProfile": "PostProfile", "StatsDeaths": "StatsDeaths",
         "ClickAudio": "Click", "MutedWithClick": ["ShopSelect"], "SfxOnButton": "SfxOnButton",
         "SfxOffButton": "SfxOffButton", "GraphicsBorder": "SettingsGraphicsBorder",
         "PerformanceBorder": "SettingsPerformanceBorder"},
        dict({"type": "PlayButton", "BallCollidesWithCoin": "HomeWallet",
              "StartingGraphics": GRAPHICS, "ClickAudio": "Click"}, **screens),
        {"type": "ShopControl", "ShopCanvas": "ShopCanvas", "ShopCanvas2": "ShopCanvas2",
         "LevelsCanvas": "LevelsCanvas", "LevelsCanvas2": "LevelsCanvas2",
         "SelectAudio": "ShopSelect"},
        {"type": "Coins", "MainMenuCoinCount": "MainMenuCoinCount",
         "ShopCanvasCoinCount": "ShopCanvasCoinCount",
         "ShopCanvas2CoinCount": "ShopCanvas2CoinCount",
         "LevelsCanvasCoinCount": "LevelsCanvasCoinCount",
         "LevelsCanvas2CoinCount": "LevelsCanvas2CoinCount",
         "SettingsCanvasCoinCount": "SettingsCanvasCoinCount"},
        levels,
    ]
    tints = [
        # The menu's ball and page 2's display ball wear the colour the shop puts on ShopBall.
        obj("MenuBallTint", [{"type": "HomeScreenBalls", "BallClone": "MenuBall", "Ball": "ShopBall"}]),
        obj("ShopBall2Tint", [{"type": "HomeScreenBalls", "BallClone": "ShopBall2",
                               "Ball": "ShopBall"}]),
    ]
    return obj("Menus", components, tints, id="Menus")


# ---- screens -------------------------------------------------------------------------------


def choice_card(name, handler, border_id, heading, detail, offset, size, heading_size=32):
    return obj(name, [rect(offset, size), image("rounded", PANEL), button(handler)], [
        obj(border_id, [fill(-8), image("rounded_border", UNSELECTED_BORDER)], id=border_id),
        text("Heading", heading, (0, 28 if detail else 0), (size[0] - 20, 50), heading_size),
    ] + ([text("Detail", detail, (0, -30), (size[0] - 30, 60), 22, color=SOFT_WHITE, bold=False)]
         if detail else []))


def starting_graphics_screen():
    return canvas("StartingGraphicsCanvas", 3, [
        text("Title", "CHOOSE YOUR GRAPHICS", (0, -90), (900, 70), 48, anchor=(0.5, 1)),
        text("Hint", "You can change this later in the settings.", (0, -150), (900, 40), 26,
             anchor=(0.5, 1), color=SOFT_WHITE, bold=False),
        choice_card("GraphicsButton", GRAPHICS + ".BetterGraphics", "FirstRunGraphicsBorder",
                    "BETTER GRAPHICS", "Glow and film effects", (-220, 10), (380, 220)),
        choice_card("PerformanceButton", GRAPHICS + ".BetterPerformance",
                    "FirstRunPerformanceBorder", "BETTER PERFORMANCE", "Smoother on older phones",
                    (220, 10), (380, 220)),
        obj("NextButton", [rect((0, -230), (260, 80)), image("rounded", GOLD),
                           button(GRAPHICS + ".NextButton")], [
            text("Label", "NEXT", (-24, 0), (160, 60), 36, color=INK),
            icon("icon_next", 44, (-44, 0), (1, 0.5), color=INK),
        ]),
    ], active=False)


def menu_balls():
    # Shown with the main menu (the navigator shows and hides the whole group).
    return canvas("MenuBalls", 0, [
        obj("MenuBall", [rect((-420, 10), (190, 190)), image("ball", UNTINTED_BALL)],
            id="MenuBall"),
        obj("BlueBall", [rect((420, 70), (120, 120)), image("ball", hex_colour(COLOURS[1][2]))]),
        obj("GreenBall", [rect((500, -70), (80, 80)), image("ball", hex_colour(COLOURS[2][2]))]),
        obj("YellowBall", [rect((-500, -150), (70, 70)), image("ball", hex_colour(COLOURS[3][2]))]),
    ], active=True)


def main_menu_screen():
    row_y = -200
    return canvas("MainMenuCanvas", 1, [
        text("Title", "BALL GAME", (0, -100), (800, 100), 76, anchor=(0.5, 1)),
        round_button("ContinueButton", NAVIGATOR + ".ContinueGame", "icon_play", GOLD, (0, 20), 200,
                     caption="CONTINUE"),
        round_button("LevelsButton", NAVIGATOR + ".LevelsButton", "icon_levels", SKY, (-220, row_y),
                     120, caption="LEVELS"),
        round_button("ShopButton", NAVIGATOR + ".Shop", "icon_shop", LEAF, (0, row_y), 120,
                     caption="SHOP"),
        round_button("SettingsButton", NAVIGATOR + ".SettingsButton", "icon_settings", LILAC,
                     (220, row_y), 120, caption="SETTINGS"),
        # Back (Escape, the phone's back key, a gamepad's B) on the main menu does what it does.
        round_button("QuitButton", NAVIGATOR + ".ExitGame", "icon_quit", RED, (70, -60), 90,
                     anchor=(0, 1), shortcut="back"),
        coin_badge("MainMenuCoinCount"),
    ], active=True)


def level_name(n):
    # The level file's "name:" header, shown under its button.
    path = os.path.join("content", "levels", "level%02d.level" % n)
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("name:"):
                return line[len("name:"):].strip()
            if line.startswith("grid:"):
                break
    return ""


def level_button(n, offset):
    # Levels colours the button's image (green for the level to continue at) and decides whether it
    # can be pressed; LockedLook swaps the number for a lock while it cannot.
    bid = "Level_%d" % n
    return obj(bid, [rect(offset, (120, 120)), image("rounded", WHITE),
                     button("%s.Lv%d" % (LEVEL_SELECT, n),
                            refused="%s.LockedLv%d" % (LEVEL_SELECT, n)),
                     {"type": "LockedLook", "button": bid, "lockIcon": bid + "/Lock",
                      "content": bid + "/Number"}], [
        # The best stars under the number (Levels fills them in); hidden with it while locked.
        obj("Number", [fill(), label(str(n), 48, INK)], [
            obj("Star%d" % k, [rect((30 * (k - 2), 20), (30, 30), (0.5, 0)), image("star_empty")])
            for k in (1, 2, 3)], id=bid + "/Number"),
        obj("Lock", [rect((0, 0), (56, 56)), image("lock", INK)], id=bid + "/Lock", active=False),
        text("Name", level_name(n), (0, -73), (150, 24), 15, color=SOFT_WHITE, bold=False),
    ], id=bid)


def levels_screen(page):
    first = (page - 1) * LEVELS_PER_PAGE + 1
    buttons = [level_button(n, grid_offset(n - first, 5, (150, 150), (0, 110)))
               for n in range(first, first + LEVELS_PER_PAGE)]
    name = "LevelsCanvas" if page == 1 else "LevelsCanvas2"
    arrows = page_arrows(None if page == 1 else PAGER + ".levelPreviouspage",
                         PAGER + ".levelNextpage" if page == 1 else None, page)
    # Under the coin badge: the stars earned in all levels.
    total = obj("StarTotal", [rect((-140, -140), (220, 56), (1, 1)), image("rounded", "#00000040")], [
        icon("star_full", 40, (32, 0), (0, 0.5), name="StarIcon"),
        text("Count", "0 / %d" % (3 * LEVELS), (120, 0), (120, 44), 30, anchor=(0, 0.5), align="left",
             id=name + "StarTotal"),
    ])
    return canvas(name, 1, [title("LEVELS"), back_button(), coin_badge(name + "CoinCount"), total] +
                  buttons + arrows + [hint(name + "Hint", (0, 226), (700, 50)), watch_button(name)],
                  active=False)


def watch_button(page):
    # Left of the page number: the next level pressed plays its three-star run instead.
    return obj(page + "WatchButton", [rect((-260, 42), (200, 56), (0.5, 0)), image("rounded", PANEL),
                                      button(LEVEL_SELECT + ".ToggleWatch")], [
        text("Caption", "WATCH", (0, 0), (180, 50), 28, id=page + "WatchCaption"),
    ], id=page + "WatchButton")


def colour_tile(page, colour, offset):
    name, code, rgba = colour
    handlers = PAGE_COMPONENTS[page]
    children = [obj(name + "Border", [fill(-7), image("rounded_border", UNSELECTED_BORDER)],
                    id=name + "Border")]
    if code == 0:
        children.append(text("Free", "FREE", (0, -28), (96, 40), 24, anchor=(0.5, 0)))
    else:
        # Shown until the colour is bought; the page hides both once it is owned.
        children.append(obj(name + "Lock", [rect((0, 0), (48, 48)), image("lock", WHITE)],
                            id=name + "Lock"))
        children.append(obj(name + "BuyButton", [rect((0, -28), (96, 40), (0.5, 0)),
                                                 image("rounded", GOLD),
                                                 button("%s.Buy%s" % (handlers, name))], [
            icon("icon_coin", 26, (21, 0), (0, 0.5), name="CoinIcon"),
            text("Price", str(PRICE), (62, 0), (56, 36), 24, anchor=(0, 0.5), color=INK),
        ], id=name + "BuyButton"))
    return obj(name + "Tile", [rect(offset, (100, 100)), image("rounded", hex_colour(rgba)),
                               button("%s.%sColorButton" % (handlers, name))], children)


def shop_screen(page):
    colours = PAGE1 if page == 1 else PAGE2
    name = "ShopCanvas" if page == 1 else "ShopCanvas2"
    ball_id = "ShopBall" if page == 1 else "ShopBall2"
    tiles = [colour_tile(page, c, grid_offset(i, 5, (150, 175), (140, 130)))
             for i, c in enumerate(colours)]
    # The grid fills the bottom centre, so the page number goes under the display ball.
    arrows = page_arrows(None if page == 1 else PAGER + ".Previouspage",
                         PAGER + ".Nextpage" if page == 1 else None, page, number_at=(-430, 60))
    return canvas(name, 1, [
        title("SHOP"), back_button(), coin_badge(name + "CoinCount"),
        obj(ball_id, [rect((-430, 20), (220, 220)), image("ball", UNTINTED_BALL)],
            id=ball_id),
        text("Hint", "Tap a colour to wear it", (-430, -140), (380, 60), 22,
             color=SOFT_WHITE, bold=False),
    ] + tiles + arrows + [hint(name + "PriceHint", (-430, -200), (400, 50), 26)], active=False)


def settings_screen():
    return canvas("SettingsCanvas", 1, [
        title("SETTINGS"), back_button(), coin_badge("SettingsCanvasCoinCount"),
        text("SoundLabel", "SOUND EFFECTS", (-190, 150), (380, 60), 34, align="left"),
        # One of the two is shown: the one that tells the current state; pressing it switches.
        obj("SfxOnButton", [rect((220, 150), (100, 100)), image("circle", LEAF),
                            button(SETTINGS + ".OnSfx")], [icon("icon_sound_on", 56)],
            id="SfxOnButton"),
        obj("SfxOffButton", [rect((220, 150), (100, 100)), image("circle", RED),
                             button(SETTINGS + ".OffSfx")], [icon("icon_sound_off", 56)],
            id="SfxOffButton", active=False),
        text("GraphicsLabel", "GRAPHICS", (-190, 50), (380, 50), 34, align="left"),
        choice_card("SettingsGraphicsButton", GRAPHICS + ".BetterGraphics",
                    "SettingsGraphicsBorder", "BETTER GRAPHICS", None, (-180, -50), (330, 100), 26),
        choice_card("SettingsPerformanceButton", GRAPHICS + ".BetterPerformance",
                    "SettingsPerformanceBorder", "BETTER PERFORMANCE", None, (180, -50),
                    (330, 100), 26),
        # Music and vibration share a row: a label and its switch each.
        setting_switch("Music", "MUSIC", -165, -300, -110, 200),
        setting_switch("Vibration", "VIBRATION", -165, 110, 380, 300),
        text("DeathsLabel", "DEATHS", (-190, -260), (380, 60), 34, align="left"),
        text("StatsDeaths", "0", (220, -260), (200, 60), 44, id="StatsDeaths"),
    ], active=False)


def setting_switch(key, caption, y, label_x, button_x, label_width):
    # An on/off row of its own key (SettingSwitch): the button shown tells the state.
    sid = key + "Switch"
    on, off = key + "OnButton", key + "OffButton"
    return obj(sid, [{"type": "SettingSwitch", "Key": key, "OnButton": on, "OffButton": off,
                      "ClickAudio": "Click"}], [
        text(key + "Label", caption, (label_x, y), (label_width, 60), 34, align="left"),
        obj(on, [rect((button_x, y), (100, 100)), image("circle", LEAF),
                 button(sid + ":SettingSwitch.SwitchOff")],
            [text("State", "ON", (0, 0), (90, 50), 30)], id=on),
        obj(off, [rect((button_x, y), (100, 100)), image("circle", RED),
                  button(sid + ":SettingSwitch.SwitchOn")],
            [text("State", "OFF", (0, 0), (90, 50), 30)], id=off, active=False),
    ], id=sid)


def home_scene():
    return {
        "comment": "Generated by tools/make_home_scene.py; edit that and rerun it, not this file.",
        "objects": [
            obj("Camera", [{"type": "Camera", "viewHalfHeight": 5, "background": BACKGROUND}]),
            sounds(),
            home_wallet(),
            shop_pages(),
            menus(),
            starting_graphics_screen(),
            menu_balls(),
            main_menu_screen(),
            levels_screen(1),
            levels_screen(2),
            shop_screen(1),
            shop_screen(2),
            settings_screen(),
        ],
    }


def finale_scene():
    # After the last level: congratulations, the coin total, and the way home.
    stars = [icon("star_full", 90, (x, 150), name="Star%d" % i) for i, x in
             enumerate((-120, 0, 120), 1)]
    return {
        "comment": "Generated by tools/make_home_scene.py; edit that and rerun it, not this file.",
        "objects": [
            obj("Camera", [{"type": "Camera", "viewHalfHeight": 5, "background": BACKGROUND}]),
            obj("Click", [{"type": "AudioSource", "clip": "click"}], id="Click"),
            obj("Finale", [{"type": "GameOverHome", "ClickAudio": "Click",
                            "GameOverCoinCount": "FinaleCoinCount"}], id="Finale"),
            canvas("FinaleCanvas", 1, stars + [
                text("Title", "YOU FINISHED EVERY LEVEL!", (0, 40), (1000, 90), 60),
                text("Thanks", "Thanks for playing.", (0, -30), (800, 50), 30, color=SOFT_WHITE,
                     bold=False),
                obj("CoinTotal", [rect((0, -110), (240, 70)), image("rounded", "#00000050")], [
                    icon("icon_coin", 46, (38, 0), (0, 0.5)),
                    text("CoinCount", "0", (138, 0), (140, 56), 36, anchor=(0, 0.5), align="left",
                         id="FinaleCoinCount"),
                ]),
                obj("HomeButton", [rect((0, -230), (260, 80)), image("rounded", GOLD),
                                   button("Finale:GameOverHome.GameOverHomeButton",
                                          shortcut="back")], [
                    icon("icon_home", 44, (44, 0), (0, 0.5), color=INK),
                    text("Label", "HOME", (20, 0), (160, 60), 36, color=INK),
                ]),
            ], active=True),
        ],
    }


# ---- output --------------------------------------------------------------------------------


def dump(value, indent=0):
    """JSON with one line per object where it fits, so the file reads like a scene, not a tree."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 100 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main():
    # With --check nothing is written: the run fails when a committed scene is not what this
    # script writes (a hand edit that the next run would lose, or a change not regenerated).
    check = "--check" in sys.argv[1:]
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")
    stale = []
    for file, scene in (("home.json", home_scene()), ("finale.json", finale_scene())):
        path = os.path.normpath(os.path.join(root, file))
        text = dump(scene) + "\n"
        if check:
            with open(path, encoding="utf-8") as committed:
                if committed.read() != text:
                    stale.append(os.path.relpath(path))
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        print("wrote", os.path.relpath(path), file=sys.stderr)
    if stale:
        print("make_home_scene.py: " + ", ".join(stale) + " differ from what it writes; run "
              "python3 tools/make_home_scene.py", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
