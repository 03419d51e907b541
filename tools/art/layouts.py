"""Writes the nine scene layouts (Resources/res/csb/*.csb) in the engine's JSON format.

Positions are design pixels of the 1280 x 720 field, y up; a child's position
is in its parent's space (origin at the parent's lower-left corner). Frame
names refer to the sprite sheets that tools/art/pack.py writes, so the layouts
and the art are rebuilt together. Usage: layouts.py RESOURCES_DIR
"""

from __future__ import annotations

import json
import pathlib
import re
import sys

W, H = 1280, 720
FONT = "calibri.ttf"
GOLD = "#ffe39a"
SOFT_WHITE = "#fdf7ea"

# --- node kinds -----------------------------------------------------------------


def node(name: str, kind: str = "Node", children=(), **fields) -> dict:
    out = {"kind": kind, "name": name}
    out.update({k: v for k, v in fields.items() if v is not None})
    if children:
        out["children"] = list(children)
    return out


def group(name: str, position=(0, 0), children=(), **fields) -> dict:
    """A plain node; a full-screen one when it sits at the origin."""
    return node(name, "Node", children, position=list(position), **fields)


def screen(name: str, children=(), **fields) -> dict:
    return node(name, "Node", children, position=[0, 0], size=[W, H], **fields)


def sprite(name: str, frame: str, position, children=(), **fields) -> dict:
    return node(name, "Sprite", children, frame=frame, position=list(position), **fields)


def backdrop(frame: str) -> dict:
    """The half-size hall pictures are shown at scale 2 behind everything."""
    return sprite("background", frame, (W / 2, H / 2), scale=2, z=-10)


def button(name: str, frame: str, position, children=(), **fields) -> dict:
    return node(name, "Button", children, normal=frame, pressed=frame, disabled=frame,
                position=list(position), **fields)


def cover_button(name: str, frame: str, **fields) -> dict:
    """An invisible button over the whole screen that takes the touches around a menu."""
    return node(name, "Button", (), normal=frame, pressed=frame, disabled=frame,
                scale9=True, capInsets=[2, 2, 4, 4], size=[W, H], anchor=[0.5, 0.5],
                position=[W / 2, H / 2], **fields)


def shelter(shade: int = 170, **fields) -> dict:
    """A shade over the whole screen that also takes every touch over it."""
    return node("shelter", "ClippingPanel", (), clipping=False, backgroundColor="#03050c",
                backgroundOpacity=shade, touchEnabled=True, swallowTouches=True,
                size=[W, H], anchor=[0, 0], position=[0, 0], **fields)


FRAME_SIZES: dict[str, tuple[int, int]] = {}


def read_frame_sizes(resources: pathlib.Path) -> None:
    """Frame sizes from the packed sheets, so that digit cells always match their strips."""
    pattern = re.compile(r"<key>([^<]+\.png)</key>\s*<dict>\s*<key>frame</key>\s*"
                         r"<string>\{\{\d+,\d+\},\{(\d+),(\d+)\}\}</string>")
    for plist in (resources / "res" / "plist").glob("*.plist"):
        for name, w, h in pattern.findall(plist.read_text(encoding="utf-8")):
            FRAME_SIZES[name] = (int(w), int(h))


def atlas(name: str, char_map: str, position, value="0", anchor=(0.5, 0.5), **fields) -> dict:
    """A number label over a strip of the ten digits, "0" first."""
    width, height = FRAME_SIZES[char_map]
    return node(name, "TextAtlas", (), text=value, charMap=char_map, itemWidth=width // 10,
                itemHeight=height, startChar="0", anchor=list(anchor),
                position=list(position), **fields)


def label(name: str, value: str, size: float, position, colour=SOFT_WHITE,
          anchor=(0.5, 0.5), **fields) -> dict:
    return node(name, "Text", (), text=value, font=FONT, fontSize=size, color=colour,
                anchor=list(anchor), position=list(position), **fields)


# --- the scenes -------------------------------------------------------------------


def loading_scene() -> dict:
    # Nothing of the sprite sheets is loaded yet: these pictures are files of their own.
    return screen("loadingRoot", [
        screen("bg", [
            # The night colour shows even where a picture is missing.
            node("night", "ClippingPanel", backgroundColor="#070b1a", backgroundOpacity=255,
                 size=[W, H], anchor=[0, 0], z=-11),
            node("background", "ImageView", frame="loading_bg.png", position=[W / 2, H / 2],
                 scale=2, z=-10),
            node("title", "ImageView", frame="loading_title.png", position=[W / 2, 420]),
            node("loadingBarBg", "ImageView", frame="loading_bar_bg.png", position=[W / 2, 230]),
            node("loadingBar", "LoadingBar", frame="loading_bar.png", percent=0,
                 direction="left", position=[W / 2, 230]),
            node("loadingText", "ImageView", frame="loading_text.png", position=[W / 2, 190]),
        ]),
    ])


def game_scene() -> dict:
    return screen("gameRoot", [
        backdrop("game_bg.png"),
        sprite("fieldEdge", "game_field_edge.png", (W / 2, 32), z=-5),
        # Notes compare their positions with screen positions: no offset, no scale.
        screen("gameNode", [
            sprite("scanner", "game_scanner.png", (W / 2, 80), opacity=0, z=1),
        ]),
    ])


def function_layer() -> dict:
    menu_x = [220, 500, 780, 1060]
    menu = [("resumeButton", "function_menu_resume_button.png"),
            ("retryButton", "function_menu_retry_button.png"),
            ("songsButton", "function_menu_songs_button.png"),
            ("homeButton", "function_menu_home_button.png")]
    return screen("functionRoot", [
        sprite("topBar", "function_top_bar.png", (W / 2, H - 48), z=-1),
        sprite("progressTrack", "function_progress_track.png", (W / 2, H - 6)),
        sprite("progressDot", "function_progress_dot.png", (0, H - 6)),
        sprite("scoreText", "function_score_text.png", (W - 30, H - 26), anchor=[1, 0.5]),
        atlas("scoreNumText", "function_score_num.png", (W - 30, H - 58), "000000",
              anchor=(1, 0.5)),
        group("comboNode", (W / 2, H - 74), visible=False, cascadeOpacity=True, children=[
            atlas("numText", "function_combo_num.png", (0, 14), "0"),
            sprite("comboText", "function_combo_text.png", (0, -42)),
        ]),
        button("pauseButton", "function_pause_button.png", (62, H - 58)),
        screen("pauseNode", visible=False, z=5, children=[
            shelter(150, opacity=0),
            sprite("bottomBar", "function_bottom_bar.png", (W / 2, 60), opacity=0,
                   cascadeOpacity=True, children=[
                       # Rides on the bar's fade: 300 px above the bar's centre.
                       sprite("pausedText", "function_paused_text.png", (W / 2, 360)),
                   ]),
            *[button(name, frame, (x, -6), opacity=0) for (name, frame), x in zip(menu, menu_x)],
        ]),
    ])


def end_scene() -> dict:
    rows = [("highestComboText", "end_highest_combo_text.png", "highestComboNumText"),
            ("perfectText", "end_perfect_text.png", "perfectNumText"),
            ("goodText", "end_good_text.png", "goodNumText"),
            ("badText", "end_bad_text.png", "badNumText"),
            ("missText", "end_miss_text.png", "missNumText")]
    data = [
        sprite("panel", "end_data_panel.png", (450, 352), z=-1),
        sprite("scoreCaption", "end_score_text.png", (450, 548)),
        atlas("scoreNumText", "end_score_num.png", (450, 496)),
        sprite("line1", "end_line.png", (450, 446)),
    ]
    for i, (caption, frame, number) in enumerate(rows):
        y = 404 - i * 50
        data.append(sprite(caption, frame, (190, y), anchor=[0, 0.5]))
        data.append(atlas(number, "end_num.png", (712, y), anchor=(1, 0.5)))
    data += [
        sprite("text", "end_rank_text.png", (1000, 560)),
        group("gradeScore", (1000, 400), cascadeOpacity=True, children=[
            sprite("icon", "end_grade_s.png", (0, 0)),
        ]),
        sprite("line2", "end_line_short.png", (1000, 252)),
        sprite("newRecord", "end_new_record.png", (1000, 196), visible=False),
    ]
    return screen("endRoot", [
        screen("bg", [
            backdrop("end_bg.png"),
            sprite("topShadow", "end_top_shadow.png", (W / 2, H - 75), scale=[W / 16, 1]),
            sprite("bottomShadow", "end_bottom_shadow.png", (W / 2, 75), scale=[W / 16, 1]),
            group("gameCenterNode", (72, H - 56), cascadeOpacity=True, children=[
                button("gameCenterButton", "end_game_center_button.png", (0, 0)),
            ]),
            button("levelBarButton", "end_level_bar.png", (870, H - 56), cascadeOpacity=True,
                   children=[atlas("numText", "end_num.png", (157, 34), "1")]),
            button("notesBarButton", "end_notes_bar.png", (1140, H - 56), cascadeOpacity=True,
                   children=[atlas("numText", "end_num.png", (157, 34), "0")]),
            button("backButton", "end_back_button.png", (80, 72)),
            button("replayButton", "end_replay_button.png", (W - 80, 72)),
            screen("dataNode", data),
            group("awardNode", (W / 2, H / 2), visible=False, cascadeOpacity=True, z=5, children=[
                sprite("light", "end_award_light.png", (0, 0)),
                sprite("note", "end_award_note.png", (0, 0)),
                label("awardNumText", "+0", 56, (0, -104), GOLD),
                group("levelUp", (0, 96), visible=False, cascadeOpacity=True, children=[
                    sprite("levelUpText", "end_level_up.png", (0, 0)),
                ]),
            ]),
            sprite("unlockBg", "end_unlock_bg.png", (W / 2, H / 2), visible=False,
                   cascadeOpacity=True, z=6, children=[
                       label("nameText1", "1.", 30, (330, 166)),
                       label("nameText2", "2.", 30, (330, 118)),
                       atlas("levelNumText", "end_num.png", (552, 52), "2",
                             anchor=(0, 0.5)),
                   ]),
        ]),
    ])


def home_scene() -> dict:
    menu_x = [385, 555, 725, 895]
    menu = [("gameCenterButton", "home_game_center_button.png", "gameCenterText",
             "home_game_center_text.png"),
            ("rateButton", "home_rate_button.png", "rateText", "home_rate_text.png"),
            ("moreGameButton", "more_game_button.png", "moreGameText", "more_game_text.png"),
            ("helpButton", "home_help_button.png", "helpText", "home_help_text.png")]
    setting = [
        cover_button("shelterButton", "home_shelter.png", z=-1),
        sprite("dialog", "home_menu_dialog.png", (W / 2, 346)),
    ]
    for (name, frame, caption, caption_frame), x in zip(menu, menu_x):
        # 370 is the open place, 440 the raised hidden one.
        setting.append(button(name, frame, (x, 370)))
        setting.append(sprite(caption, caption_frame, (x, 284)))
    return screen("homeRoot", [
        screen("bg", [
            backdrop("home_bg.png"),
            sprite("notes", "home_notes.png", (W / 2, 440)),
            sprite("title", "home_title.png", (W / 2, 480)),
            sprite("line", "home_line.png", (W / 2, 362)),
            button("playButton", "home_play_button.png", (W / 2, 214)),
            button("settingButton", "home_setting_button.png", (W - 70, H - 66)),
            screen("settingNode", setting, visible=False, z=10),
        ]),
    ])


def level_select_scene() -> dict:
    return screen("levelSelectRoot", [
        screen("bg", [
            backdrop("level_select_bg.png"),
            sprite("title", "level_select_title.png", (410, H - 56)),
            button("backButton", "level_select_back_button.png", (70, H - 56)),
            button("levelBarButton", "level_select_level_bar.png", (870, H - 56),
                   cascadeOpacity=True,
                   children=[atlas("numText", "level_select_num.png", (157, 34), "1")]),
            button("notesBarButton", "level_select_notes_bar.png", (1140, H - 56),
                   cascadeOpacity=True,
                   children=[atlas("numText", "level_select_num.png", (157, 34), "0")]),
            # The focused card stands at this node's origin.
            group("levelsNode", (W / 2, 384), cascadeOpacity=True),
            button("leftPageButton", "level_select_left_button.png", (84, 384)),
            button("rightPageButton", "level_select_right_button.png", (W - 84, 384)),
            group("recordNode", (W / 2, 70), cascadeOpacity=True, children=[
                sprite("recordBg", "level_select_record_bg.png", (0, 0)),
                sprite("bestText", "level_select_best_text.png", (-290, 0), anchor=[0, 0.5]),
                atlas("highScoreNumText", "level_select_num.png", (-30, 0), "0",
                      anchor=(1, 0.5)),
                sprite("comboText", "level_select_combo_text.png", (30, 0), anchor=[0, 0.5]),
                atlas("comboNumText", "level_select_num.png", (290, 0), "0",
                      anchor=(1, 0.5)),
            ]),
            # A template only: the scene copies it for titles that scroll.
            node("levelNameFrame", "ClippingPanel", clipping=True, size=[320, 40], anchor=[0.5, 0.5],
                 position=[W / 2, 600], visible=False),
        ]),
    ])


def unlock_dialog() -> dict:
    return screen("unlockRoot", [
        shelter(),
        sprite("bg", "unlock_bg.png", (W / 2, H / 2), cascadeOpacity=True, children=[
            label("text", "Need Level 2 To Unlock, Or Use 100 Notes To Unlock?", 24, (340, 196)),
            button("noButton", "unlock_no_button.png", (200, 82)),
            button("yesButton", "unlock_yes_button.png", (480, 82)),
        ]),
    ])


def level_info_dialog() -> dict:
    return screen("levelInfoRoot", [
        shelter(),
        sprite("bg", "level_info_bg.png", (W / 2, H / 2), cascadeOpacity=True, children=[
            sprite("badge", "level_info_badge.png", (176, 184)),
            atlas("levelNumText1", "level_info_num.png", (176, 184), "1"),
            label("levelNumText2", "LV.1", 32, (320, 262), GOLD, anchor=(0, 0.5)),
            label("nextLevelNumText", "LV.2", 32, (620, 262), GOLD, anchor=(1, 0.5)),
            node("EXPBar", "ProgressBar", frame="level_info_exp_bar.png",
                 background="level_info_exp_bar_bg.png", percent=0, direction="left",
                 position=[470, 200]),
            sprite("EXPText", "level_info_exp_text.png", (320, 138), anchor=[0, 0.5]),
            label("EXPPercentNumText", "0%", 30, (620, 138), anchor=(1, 0.5)),
        ]),
        # Stays put while the panel slides: it is the root's child.
        button("closeButton", "level_info_close_button.png", (W / 2 + 318, H / 2 + 192)),
    ])


def help_scene() -> dict:
    def page(index: int, with_hand: bool) -> dict:
        children = [sprite(f"tip{index}", f"state_tip_{index}.png", (W / 2, 570))]
        if with_hand:
            children.append(sprite("hand", "state_hand.png", (W / 2, 280), anchor=[0.39, 1.0],
                                   opacity=0, z=2))
        return node(f"page{index}", "ClippingPanel", children, size=[W, H], anchor=[0, 0])

    return screen("helpRoot", [
        screen("bg", [
            backdrop("state_bg.png"),
            sprite("scanner", "game_scanner.png", (W / 2, 80)),
            node("pageView", "PageView", [page(1, False), page(2, True), page(3, True)],
                 size=[W, H], anchor=[0, 0], position=[0, 0]),
            sprite("leasonBar", "state_lesson_bar.png", (W / 2, H - 58), children=[
                sprite("number", "state_1_text.png", (310, 52)),
            ]),
            group("dotNode", (W / 2, 36), children=[
                sprite("dot1", "state_dot_selected.png", (-40, 0)),
                sprite("dot2", "state_dot.png", (0, 0)),
                sprite("dot3", "state_dot.png", (40, 0)),
            ]),
            button("backButton", "state_back_button.png", (124, H - 58)),
        ]),
    ])


LAYOUTS = {
    "loadingScene.csb": loading_scene,
    "GameScene.csb": game_scene,
    "FunctionLayer.csb": function_layer,
    "endScene.csb": end_scene,
    "homeScene.csb": home_scene,
    "LevelSelectScene.csb": level_select_scene,
    "unlockDialogLayer.csb": unlock_dialog,
    "levelInfoDialogLayer.csb": level_info_dialog,
    "helpScene.csb": help_scene,
}


def main() -> None:
    resources = pathlib.Path(sys.argv[1])
    read_frame_sizes(resources)
    out = resources / "res" / "csb"
    out.mkdir(parents=True, exist_ok=True)
    for name, build in LAYOUTS.items():
        document = {"format": "tessavo-layout", "version": 1, "designSize": [W, H],
                    "root": build()}
        (out / name).write_text(json.dumps(document, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {len(LAYOUTS)} layouts into {out}")


if __name__ == "__main__":
    main()
