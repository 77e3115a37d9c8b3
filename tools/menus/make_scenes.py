#!/usr/bin/env python3
"""Writes the menu screens' scene documents: MainMenu, SettingsNS, Credits, HelpAlternative and
HintMenu (content/scenes/NAME.scene.json).

The screens share one build: a camera that clears behind the interface, a canvas of 1280 x 720
reference units with the screen's animator and manager on it, and a "Panel" (a canvas group) that
the animator fades and slides in and out. Every text is looked up by key (LocalizedUIText); names
in the credits are scene data of CreditsText, below.

    python3 tools/menus/make_scenes.py          # from the repository's folder
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")

DARK = [0.07, 0.09, 0.14, 1]
RED = [0.86, 0.24, 0.27, 1]
BLUE = [0.22, 0.46, 0.9, 1]


def rect(amin, amax, omin, omax, pivot=None):
    f = {"anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}
    if pivot:
        f["pivot"] = pivot
    return {"type": "RectTransform", "fields": f}


def centered(x, y, w, h):
    """A rectangle of w x h whose centre is (x, y) units from the canvas centre."""
    return rect([0.5, 0.5], [0.5, 0.5], [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


def text(name, key, r, size=28, color=None, align="MiddleCenter", wrap=False, font=None, raw=None):
    fields = {"text": raw or "", "fontSize": size, "color": color or [1, 1, 1, 1], "alignment": align,
              "raycastTarget": False}
    if font:
        fields["font"] = font
    if wrap:
        fields["horizontalOverflow"] = "Wrap"
        fields["verticalOverflow"] = "Overflow"
    comps = [r, {"type": "UIText", "fields": fields}]
    if key:
        comps.append({"type": "QXLocalization.LocalizedUIText", "fields": {"_key": key}})
    return {"name": name, "components": comps}


def image(name, r, color, texture=None, raycast=False):
    fields = {"color": color, "raycastTarget": raycast}
    if texture:
        fields["texture"] = texture
    return {"name": name, "components": [r, {"type": "UIImage", "fields": fields}]}


def button(name, key, r, target, method, argument=None, color=None, size=32, navigation=None):
    call = {"target": {"ref": target}, "method": method}
    if argument is not None:
        call["argument"] = argument
    b = {"onClick": [call]}
    if navigation:
        b["navigation"] = navigation
    overrides = {"RectTransform": r["fields"], "Button": b, "Label/UIText": {"text": ""}}
    if color:
        overrides["UIImage"] = {"color": color}
    return {"prefab": "ui/Button", "name": name, "overrides": overrides,
            "children": [text("Text", key, rect([0, 0], [1, 1], [12, 0], [-12, 0]), size=size)]}


def toggle(name, key, r, extra_components=(), on_change=None, is_on=True):
    t = {"isOn": is_on}
    if on_change:
        t["onValueChanged"] = on_change
    return {"prefab": "ui/Toggle", "name": name,
            "overrides": {"RectTransform": r["fields"], "Toggle": t, "Label/UIText": {"text": ""}},
            "components": list(extra_components),
            "children": [text("Text", key, rect([0, 0], [1, 1], [64, 0], [0, 0]), size=28, align="MiddleLeft")]}


def slider(name, r, extra_components=()):
    return {"prefab": "ui/Slider", "name": name,
            "overrides": {"RectTransform": r["fields"], "Slider": {"value": 0.5, "step": 0.1}},
            "components": list(extra_components)}


def screen(manager, controller, panel_children, background=None, camera_color=DARK, extra_objects=(), camera=True,
           back=True):
    """The screen's root: canvas, animator, the manager (type, fields) and its panel. `back`: the
    screen offers Back on the controller hint bar, which also shows the on-screen back button."""
    mtype, mfields = manager
    mfields = dict(mfields)
    mfields["_animator"] = {"ref": "Screen/Animator"}
    children = []
    if background:
        children.extend(background)
    children.append({"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
                     "children": panel_children})
    return {"objects": [
        {"name": "Music", "comment": "The menu theme; left playing when it already plays (moving between menus).",
         "components": [{"type": "MusicStarter", "fields": {"_musicAudioClips": ["music/Menu"], "_volume": 0.5,
                                                             "_startOnlyIfNotAlreadyPlaying": True}}]},
        *([{"name": "Camera", "comment": "Only clears the screen behind the interface.",
            "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": camera_color}}]}]
          if camera else []),
        *extra_objects,
        {"name": "Screen", "components": [
            {"type": "Canvas", "fields": {"referenceWidth": 1280, "referenceHeight": 720}},
            {"type": "Animator", "fields": {"controller": controller, "updateMode": "UnscaledTime"}},
            {"type": mtype, "fields": mfields},
            {"type": "HelpButtonState", "fields": {"BackButtonActive": back, "SelectButtonActive": True}}],
         "children": children}]}


def back_button(target):
    # Right of the on-screen back button (top left, up to x = 88), which menus that offer Back show.
    return button("BackButton", "MenuBack", rect([0, 1], [0, 1], [104, -92], [304, -32]), target, "BackButtonPressed",
                  size=28)


def stripes():
    """The two colours of play as a quiet band behind a title: red stripes, blue dots."""
    out = []
    for i in range(14):
        out.append(image(f"Stripe{i}", rect([0, 1], [0, 1], [i * 96, -14], [i * 96 + 56, -6]), [0.86, 0.24, 0.27, 0.55]))
    for i in range(28):
        out.append(image(f"Dot{i}", rect([0, 0], [0, 0], [i * 48 + 16, 8], [i * 48 + 28, 20]), [0.22, 0.46, 0.9, 0.7]))
    return out


def stage():
    """The main menu's living background: the character skating on a track of the last played
    world, with that world's sky, fog, water and scenery (MainMenuBackground picks the world)."""
    follow = {"ref": "CameraRig"}
    return [
        {"name": "Environment", "comment": "The last played world's environment, set by MainMenuBackground before the sky, fog and scenery read it.",
         "components": [{"type": "EnvironmentManager"},
                        {"type": "MainMenuBackground", "fields": {"_environment": {"ref": "Environment/EnvironmentManager"},
                                                                  "_character": {"ref": "Character"},
                                                                  "_cameraRig": {"ref": "CameraRig"},
                                                                  "_speed": 4.5, "_segmentLength": 4}}]},
        {"name": "Character", "layer": 8, "comment": "The character's figure alone, skating in red (MainMenuCharacterController).",
         "components": [{"type": "Animator"}, {"type": "PlayerColor"},
                        {"type": "CharacterFigure", "fields": {"_playerColor": {"ref": "Character/PlayerColor"}}},
                        {"type": "CharacterColors", "fields": {"_playerColor": {"ref": "Character/PlayerColor"}, "_colorValue": 0.7}},
                        {"type": "CharacterPoseAnimator", "fields": {"_stridesPerSecond": 1.9, "_poseSmooth": 14}},
                        {"type": "MainMenuCharacterController", "fields": {"_playerColor": {"ref": "Character/PlayerColor"}}}],
         "children": [{"name": "Skateboard", "layer": 8, "transform": {"position": [0, 0.02, 0]},
                       "components": [{"type": "ProceduralMesh", "fields": {"_shape": "Box", "_size": [0.5, 0.035, 0.16],
                                                                            "_color": "#3A3F4A", "_emission": 0.1}}]}]},
        {"name": "CameraRig", "transform": {"position": [3.2, 0, 0]},
         "children": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 2.6, -8.5], "rotation": {"euler": [10, 0, 0]}},
                       "components": [{"type": "Camera", "fields": {"nearClipPlane": 0.3, "farClipPlane": 250, "clearFlags": "Skybox",
                                                                    "fieldOfView": 60, "backgroundColor": [0.66, 0.8, 0.92, 1]}},
                                      {"type": "GlobalEffects"}]}]},
        {"name": "Water", "layer": 4, "transform": {"position": [0, -1.6, 60], "rotation": {"euler": [90, 0, 0]}},
         "components": [{"type": "MeshRenderer", "fields": {"castShadows": False}}, {"type": "WaterSurface", "fields": {"_distortion": 0.005}},
                        {"type": "ReflectionPlane", "fields": {"_renderer": {"ref": "Water/MeshRenderer"}, "_reflectLayers": -15361}},
                        {"type": "ReflectionColorPicker"}]},
        {"prefab": "Scenery", "overrides": {
            "Mountains/FixedFollow": {"followObject": follow}, "Background Tiles/EndlessTilesGenerator": {"_centre": follow},
            "Shore/FixedFollow": {"followObject": follow}, "Green Tiles/EndlessTilesGenerator": {"_centre": follow},
            "Jungle Tiles/EndlessTilesGenerator": {"_centre": follow}, "Halloween Tiles/EndlessTilesGenerator": {"_centre": follow}}},
    ]


def main_menu():
    m = "Screen/MainMenuManager"
    nav = {"mode": "Vertical", "wrapAround": True}
    dark = [0.06, 0.08, 0.14, 0.82]
    panel = [
        image("Shade", rect([0, 0], [1, 1], [0, 0], [0, 0]), [0.04, 0.06, 0.12, 0.3]),
        text("Title", "GameTitle", rect([0, 1], [1, 1], [0, -300], [0, -110]), size=132, raw="Dichroma",
             color=[1, 1, 1, 1]),
        text("Subtitle", "MainMenuSubtitle", rect([0, 1], [1, 1], [0, -350], [0, -290]), size=30,
             color=[0.8, 0.85, 0.95, 1]),
        button("StartButton", "MainMenuStart", centered(0, -90, 340, 84), m, "StartButtonPressed",
               color=[0.86, 0.24, 0.27, 0.95], size=38, navigation=nav),
        button("SettingsButton", "MainMenuSettings", centered(0, -190, 340, 72), m, "SettingsButtonPressed",
               color=dark, navigation=nav),
        button("GameExitButton", "MainMenuExit", centered(0, -275, 340, 72), m, "GameExitButtonPressed",
               color=dark, navigation=nav),
    ]
    return screen(("MainMenuManager", {"_firstSelected": {"ref": "Screen/Panel/StartButton"}}), "menus/Screen", panel,
                  back=False,
                  extra_objects=stage(), camera=False)


def settings():
    m = "Screen/SettingsMenuManager"
    left, right = -250, 330
    controls = [
        toggle("MusicToggle", "SettingsMusic", centered(left, 170, 440, 60),
               [{"type": "MusicToggleController", "fields": {"_toggle": {"ref": "Screen/Panel/Buttons/MusicToggle/Toggle"}}}]),
        slider("MusicVolumeSlider", centered(left + 20, 110, 400, 36),
               [{"type": "MusicVolumeSliderController", "fields": {"_slider": {"ref": "Screen/Panel/Buttons/MusicVolumeSlider/Slider"}}}]),
        toggle("SoundToggle", "SettingsSound", centered(left, 30, 440, 60),
               [{"type": "SoundToggleController", "fields": {"_toggle": {"ref": "Screen/Panel/Buttons/SoundToggle/Toggle"}}}]),
        slider("SoundVolumeSlider", centered(left + 20, -30, 400, 36),
               [{"type": "SoundVolumeSliderController", "fields": {"_slider": {"ref": "Screen/Panel/Buttons/SoundVolumeSlider/Slider"}}}]),
        toggle("FlipControlsToggle", "SettingsFlipControls", centered(left, -110, 440, 60),
               [{"type": "FlipControlsToggleController", "fields": {"_toggle": {"ref": "Screen/Panel/Buttons/FlipControlsToggle/Toggle"}}}],
               on_change=[{"target": {"ref": "Screen/Panel/Buttons/FlipControlsToggle/FlipControlsToggleController"},
                           "method": "ToggleValueHasChanged"}], is_on=False),
        text("FlipControlsDetail", "SettingsFlipControlsDetail", centered(left + 20, -170, 420, 50), size=20,
             color=[0.75, 0.78, 0.85, 1], align="UpperLeft", wrap=True),
        button("LanguageButton", "SettingsLanguage", centered(right, 170, 360, 72), m, "LanguageButtonPressed"),
        button("HelpButton", "SettingsHelp", centered(right, 80, 360, 72), m, "HelpButtonPressed"),
        button("CreditsButton", "SettingsCredits", centered(right, -10, 360, 72), m, "CreditsButtonPressed"),
        button("ResetProgressButton", "SettingsResetProgress", centered(right, -150, 360, 72), m,
               "ResetProgressButtonPressed", color=[0.7, 0.2, 0.22, 0.9], size=28),
        back_button(m),
    ]
    dialog = {"name": "ResetDialog", "active": False,
              "comment": "Shown by the manager while the dialog is open; the animator fades it in.",
              "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                             {"type": "UIImage", "fields": {"color": [0, 0, 0, 0.6]}}],
              "children": [
                  {"name": "Box", "components": [centered(0, 0, 700, 380), {"type": "UIImage", "fields": {"color": [0.1, 0.11, 0.16, 0.98]}}],
                   "children": [
                       text("Title", "SettingsResetDialogTitle", rect([0, 1], [1, 1], [24, -90], [-24, -24]), size=40),
                       text("Message", "SettingsResetDialogMessage", rect([0, 0], [1, 1], [40, 120], [-40, -100]), size=26,
                            color=[0.8, 0.82, 0.88, 1], wrap=True),
                       button("ResetDialogueCancelButton", "SettingsResetCancel", rect([0.5, 0], [0.5, 0], [-320, 28], [-20, 100]),
                              m, "ResetDialogueButtonPressed", argument=False, size=28,
                              navigation={"mode": "Horizontal", "wrapAround": True}),
                       button("ResetDialogueConfirmButton", "SettingsResetConfirm", rect([0.5, 0], [0.5, 0], [20, 28], [320, 100]),
                              m, "ResetDialogueButtonPressed", argument=True, color=[0.75, 0.2, 0.22, 0.95], size=28,
                              navigation={"mode": "Horizontal", "wrapAround": True}),
                   ]}]}
    panel = [
        text("Title", "SettingsTitle", rect([0, 1], [1, 1], [0, -110], [0, -30]), size=56),
        {"name": "Buttons", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}], "children": controls},
        dialog,
    ]
    return screen(("SettingsMenuManager", {
        "_resetDialogCancelButton": {"ref": "Screen/Panel/ResetDialog/Box/ResetDialogueCancelButton/Button"},
        "_resetButton": {"ref": "Screen/Panel/Buttons/ResetProgressButton/Button"},
        "_buttonsCanvasGroup": {"ref": "Screen/Panel/Buttons/CanvasGroup"},
        "_resetDialog": {"ref": "Screen/Panel/ResetDialog"},
        "_firstSelected": {"ref": "Screen/Panel/Buttons/MusicToggle"}}), "menus/Settings", panel,
        background=[{"name": "Background", "components": [{"type": "RectTransform"}], "children": stripes()}])


TEAM = ["The Dichroma team"]
VERY_SPECIAL = ["The Debian Project", "The Tiled map editor"]
LIBRARIES = [
    "SDL 2 (zlib License)", "Box2D (MIT License)", "OpenAL Soft (GNU LGPL 2.1)", "libepoxy (MIT License)",
    "FreeType (FreeType License)", "HarfBuzz (MIT License)", "GNU FriBidi (GNU LGPL 2.1)",
    "libvorbis and libogg (BSD 3-Clause License)", "stb by Sean Barrett (public domain / MIT License)",
    "GLM (MIT License)", "nlohmann/json (MIT License)", "spdlog (MIT License)", "{fmt} (MIT License)",
    "CLI11 (BSD 3-Clause License)", "KISS FFT (BSD 3-Clause License)",
    "FluidR3 GM sound font by Frank Wen (MIT License)",
]
LOCALIZATION = ["English, Deutsch, Français, Español, Italiano", "Português (Brasil), Русский, 日本語, 简体中文, العربية",
                "The Dichroma team"]
BETATESTERS = ["The Dichroma team"]
FONTS = ["DejaVu Sans (Bitstream Vera and DejaVu licences)", "Noto Sans, Noto Sans Arabic, Noto Sans CJK",
         "by Google and Adobe (SIL Open Font License 1.1)"]


def credits():
    m = "Screen/CreditsMenuManager"
    view = {"name": "CreditsView", "components": [
        rect([0.5, 0], [0.5, 1], [-380, 44], [380, -44]),
        {"type": "UIImage", "fields": {"color": [0, 0, 0, 0], "raycastTarget": True}},
        {"type": "ScrollRect", "fields": {"content": {"ref": "Screen/Panel/CreditsView/Content/RectTransform"},
                                          "horizontal": False, "movementType": "Elastic", "elasticity": 0.1,
                                          "inertia": True, "decelerationRate": 0.135, "followSelection": False}},
        {"type": "CreditsController", "fields": {"_maxVelocity": 40, "_elasticity": 10,
                                                 "_scrollRect": {"ref": "Screen/Panel/CreditsView/ScrollRect"},
                                                 "_rectTransform": {"ref": "Screen/Panel/CreditsView/RectTransform"}}}],
        "children": [{"name": "Content", "components": [
            rect([0.5, 1], [0.5, 1], [-370, -720], [370, 0], pivot=[0.5, 1]),
            {"type": "UIText", "fields": {"fontSize": 28, "color": [0.25, 0.27, 0.32, 1], "alignment": "UpperCenter",
                                           "horizontalOverflow": "Wrap", "raycastTarget": False, "lineSpacing": 1.1}},
            {"type": "CreditsText", "fields": {"_text": {"ref": "Screen/Panel/CreditsView/Content/UIText"},
                                                "_mainNames": TEAM, "_verySpecialThanksNames": VERY_SPECIAL,
                                                "_specialThanksNames": LIBRARIES, "_localizationNames": LOCALIZATION,
                                                "_betatesterNames": BETATESTERS, "_fontNames": FONTS}}]}]}
    backing = image("Backing", rect([0.5, 0], [0.5, 1], [-400, 20], [400, -20]), [0.95, 0.95, 0.97, 0.97])
    panel = [backing, view, back_button(m)]
    return screen(("CreditsMenuManager", {"_firstSelected": {"ref": "Screen/Panel/BackButton"}}), "menus/Screen", panel)


HELP = [("Jump", "HelpJump"), ("DoubleJump", "HelpDoubleJump"), ("Switch", "HelpSwitch"),
        ("ColorWindow", "HelpColorWindow"), ("Checkpoints", "HelpCheckpoints"), ("Pickups", "HelpPickups"),
        ("Objectives", "HelpObjectives")]


def info_card(name, key, picture, r, width, body_size=19):
    return {"name": name, "components": [r, {"type": "UIImage", "fields": {"color": [1, 1, 1, 0.07], "raycastTarget": False}}],
            "children": [
                image("Picture", rect([0.5, 1], [0.5, 1], [-120, -134], [120, -14]), [1, 1, 1, 1], texture=picture),
                text("Heading", key + "Title", rect([0, 1], [1, 1], [10, -176], [-10, -138]), size=26,
                     color=[1, 0.84, 0.3, 1]),
                text("Body", key + "Text", rect([0, 0], [1, 1], [14, 8], [-14, -180]), size=body_size,
                     color=[0.88, 0.9, 0.95, 1], align="UpperCenter", wrap=True)]}


def help_screen():
    m = "Screen/HelpMenuManager"
    cards = []
    w, h, gap = 290, 282, 12
    for i, (picture, key) in enumerate(HELP):
        row, col = divmod(i, 4)
        count = 4 if row == 0 else 3
        x0 = -((count * w + (count - 1) * gap) / 2) + col * (w + gap) + w / 2
        y = 148 - row * (h + gap) - 20
        cards.append(info_card(picture, key, "help/" + picture, centered(x0, y, w, h), w))
    panel = [text("Title", "HelpTitle", rect([0, 1], [1, 1], [240, -92], [-240, -28]), size=48), back_button(m), *cards]
    return screen(("HelpMenuManager", {"_firstSelected": {"ref": "Screen/Panel/BackButton"}}), "menus/Screen", panel)


def hint_screen():
    m = "Screen/HintMenuManager"

    def hint(name, key, picture):
        return {"name": name, "active": False, "components": [centered(0, 40, 760, 460)],
                "children": [
                    image("Picture", rect([0.5, 1], [0.5, 1], [-240, -240], [240, 0]), [1, 1, 1, 1], texture=picture),
                    text("Heading", key + "Title", rect([0, 1], [1, 1], [0, -300], [0, -250]), size=40,
                         color=[1, 0.84, 0.3, 1]),
                    text("Body", key + "Text", rect([0, 0], [1, 1], [20, 0], [-20, -310]), size=27,
                         color=[0.9, 0.92, 0.96, 1], align="UpperCenter", wrap=True)]}

    panel = [
        text("Title", "HintTitle", rect([0, 1], [1, 1], [0, -84], [0, -24]), size=34, color=[0.75, 0.78, 0.85, 1]),
        hint("SpeedUpPickupsHint", "HintSpeedUpPickups", "help/HintSpeedUpPickups"),
        hint("LateColorSwitchHint", "HintLateColorSwitch", "help/HintLateColorSwitch"),
        button("OkButton", "HintOk", centered(0, -290, 300, 76), m, "OkButtonPressed", color=[0.25, 0.55, 0.95, 0.9], size=34),
    ]
    setup = {"name": "Setup", "comment": "The hand-over record: the hint shown and the level that follows. A \"_testHint\" other than None replaces the hint (development only).",
             "components": [{"type": "HintMenuSetup", "fields": {"_testHint": "None"}}]}
    return screen(("HintMenuManager", {"_lateSolorSwitchHint": {"ref": "Screen/Panel/LateColorSwitchHint"},
                                       "_speedUpPickupsHint": {"ref": "Screen/Panel/SpeedUpPickupsHint"},
                                       "_firstSelected": {"ref": "Screen/Panel/OkButton"}}),
                  "menus/Screen", panel, extra_objects=[setup])


def write(name, doc):
    path = os.path.join(SCENES, name + ".scene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    write("MainMenu", main_menu())
    write("SettingsNS", settings())
    write("Credits", credits())
    write("HelpAlternative", help_screen())
    write("HintMenu", hint_screen())
