#!/usr/bin/env python3
"""Writes content/scenes/SelectLanguage.scene.json and its animation (content/anim/language/):
the language screen, one toggle per shipped language, each named in its own language and script.

Run from the repository's folder after changing the list below:
    python3 tools/language/make-select-language-scene.py
Each language's name is drawn in a font that has its script, whatever the current language is.
"""
import json
import os

# (code, name in its own language, font that draws it)
LANGUAGES = [
    ("EN", "English", "DejaVuSans"),
    ("DE", "Deutsch", "DejaVuSans"),
    ("FR", "Français", "DejaVuSans"),
    ("ES", "Español", "DejaVuSans"),
    ("IT", "Italiano", "DejaVuSans"),
    ("PT", "Português (Brasil)", "DejaVuSans"),
    ("RU", "Русский", "DejaVuSans"),
    ("JA", "日本語", "NotoSansCJK-Regular"),
    ("ZH", "简体中文", "NotoSansCJK-Regular"),
    ("AR", "العربية", "NotoSansArabic-Regular"),
]

COLUMNS = 2
TILE_W, TILE_H = 440, 72
GAP_X, GAP_Y = 32, 16
GRID_TOP = 168  # canvas units from the top of the 720 reference


def rect(anchor_min, anchor_max, offset_min, offset_max):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max,
                                                "offsetMin": offset_min, "offsetMax": offset_max}}


def image(color, raycast=True, enabled=True):
    c = {"type": "UIImage", "fields": {"color": color, "raycastTarget": raycast}}
    if not enabled:
        c["enabled"] = False
    return c


def frame():
    bar = {"style": "palette.accent"}
    edges = [("Top", [0, 1], [1, 1], [0, -4], [0, 0]), ("Bottom", [0, 0], [1, 0], [0, 0], [0, 4]),
             ("Left", [0, 0], [0, 1], [0, 4], [4, -4]), ("Right", [1, 0], [1, 1], [-4, 4], [0, -4])]
    return {"name": "Frame", "active": False,
            "components": [rect([0, 0], [1, 1], [-4, -4], [4, 4])],
            "children": [{"name": n, "components": [rect(a, b, o, p), image(bar, raycast=False)]}
                         for n, a, b, o, p in edges]}


def tile(index, code, name, font):
    row, column = divmod(index, COLUMNS)
    width = COLUMNS * TILE_W + (COLUMNS - 1) * GAP_X
    left = -width / 2 + column * (TILE_W + GAP_X)
    top = -GRID_TOP - row * (TILE_H + GAP_Y)
    path = "Screen/Panel/Languages/" + code
    return {
        "name": code,
        "comment": "The toggle of " + name + "; on while it is the current language.",
        "components": [
            rect([0.5, 1], [0.5, 1], [left, top - TILE_H], [left + TILE_W, top]),
            image({"style": "palette.card"}),
            {"type": "Toggle", "fields": {
                "targetGraphic": {"ref": path + "/UIImage"},
                "graphic": {"ref": path + "/Box/Check/UIImage"},
                "highlightObject": {"ref": path + "/Frame"},
                "colors": {"normalColor": {"style": "tints.normal"}, "highlightedColor": {"style": "tints.highlighted"},
                           "pressedColor": {"style": "tints.pressed"}, "selectedColor": {"style": "tints.selected"},
                           "disabledColor": {"style": "tints.disabled"}, "fadeDuration": 0.08}}},
            {"type": "QXLocalization.LanguageToggleController", "fields": {
                "_toggle": {"ref": path + "/Toggle"}, "LanguageCode": code}},
        ],
        "children": [
            frame(),
            {"name": "Box", "components": [rect([0, 0.5], [0, 0.5], [16, -18], [52, 18]),
                                           image({"style": "palette.control"}, raycast=False)],
             "children": [{"name": "Check", "components": [rect([0, 0], [1, 1], [7, 7], [-7, -7]),
                                                           image({"style": "palette.check"}, raycast=False, enabled=False)]}]},
            {"name": "Name", "components": [
                rect([0, 0], [1, 1], [68, 0], [-16, 0]),
                {"type": "UIText", "fields": {"text": name, "font": font, "fontSize": {"style": "sizes.body"},
                                              "color": {"style": "palette.text"}, "alignment": "MiddleLeft",
                                              "raycastTarget": False}}]},
        ],
    }


def scene():
    back = {
        "prefab": "ui/Button", "name": "BackButton",
        "overrides": {
            "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [40, 32], "offsetMax": [280, 104]},
            "Button": {"onClick": [{"target": {"ref": "Screen/QXLocalization.SelectLanguageManager"}, "method": "BackButtonPressed"}]},
            "Label/UIText": {"text": ""}},
        "children": [{"name": "Text", "components": [
            rect([0, 0], [1, 1], [8, 0], [-8, 0]),
            {"type": "UIText", "fields": {"text": "Back", "font": {"style": "fonts.body"}, "fontSize": {"style": "sizes.button"},
                                          "color": {"style": "palette.text"}, "raycastTarget": False,
                                          "resizeTextForBestFit": True, "resizeTextMinSize": 16, "resizeTextMaxSize": 32}},
            {"type": "QXLocalization.LocalizedUIText", "fields": {"_key": "SelectLanguageBack"}}]}]}
    return {
        "objects": [
            {"name": "Music", "comment": "The menu theme goes on from the settings screen.",
             "components": [{"type": "MusicStarter", "fields": {"_musicAudioClips": ["music/Menu"], "_volume": 0.5,
                                                                "_startOnlyIfNotAlreadyPlaying": True}}]},
            {"name": "Camera", "comment": "Only clears the screen behind the interface.",
             "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0.1, 0.16, 0.28, 1]}}]},
            {"name": "Screen",
             "comment": "The language screen (made by tools/language/make-select-language-scene.py). Choosing a language, Back, Escape or pad B go back to the settings, which are built again in the new language.",
             "components": [
                 {"type": "Canvas", "fields": {"referenceWidth": 1280, "referenceHeight": 720}},
                 {"type": "Animator", "fields": {"controller": "language/SelectLanguage", "updateMode": "UnscaledTime"}},
                 {"type": "QXLocalization.SelectLanguageManager", "fields": {"_animator": {"ref": "Screen/Animator"}}},
                 {"type": "HelpButtonState", "fields": {"BackButtonActive": True, "SelectButtonActive": True}}],
             "children": [
                 {"name": "Panel", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0]), {"type": "CanvasGroup"}],
                  "children": [
                      {"name": "Title", "components": [
                          rect([0, 1], [1, 1], [40, -136], [-40, -48]),
                          {"type": "UIText", "fields": {"text": "Language", "font": {"style": "fonts.title"},
                                                        "fontSize": {"style": "sizes.title"}, "color": {"style": "palette.text"},
                                                        "raycastTarget": False}},
                          {"type": "QXLocalization.LocalizedUIText", "fields": {"_key": "SelectLanguageTitle"}}]},
                      {"name": "Languages", "components": [rect([0, 0], [1, 1], [0, 0], [0, 0])],
                       "children": [tile(i, *lang) for i, lang in enumerate(LANGUAGES)]},
                      back,
                  ]},
             ]},
        ]
    }


def clip(comment, length, alpha, y):
    return {"comment": comment, "length": length, "curves": [
        {"path": "Panel", "type": "CanvasGroup", "field": "alpha", "curve": {"easeInOut": alpha}},
        {"path": "Panel", "type": "RectTransform", "field": "anchoredPosition.y", "curve": {"easeInOut": y}}]}


def controller():
    return {"comment": "The language screen: rises into place when it opens; MoveDown (SelectLanguageManager, on leaving) sinks it away.",
            "parameters": {"MoveDown": {"type": "trigger"}},
            "layers": [{"name": "Base", "defaultState": "In", "states": [
                {"name": "In", "clip": "language/SelectLanguageIn", "transitions": [{"to": "Shown", "exitTime": 1}]},
                {"name": "Shown", "clip": "language/SelectLanguageShown"}],
                "anyState": [{"to": "Out", "conditions": [{"parameter": "MoveDown", "mode": "If"}]}]}]}


def write(path, document):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    write(os.path.join(root, "scenes", "SelectLanguage.scene.json"), scene())
    anim = os.path.join(root, "anim", "language")
    os.makedirs(anim, exist_ok=True)
    ctl = controller()
    ctl["layers"][0]["states"].append({"name": "Out", "clip": "language/SelectLanguageOut"})
    write(os.path.join(anim, "SelectLanguage.controller.json"), ctl)
    write(os.path.join(anim, "SelectLanguageIn.clip.json"),
          clip("Rises 60 units into place while it fades in.", 0.3, [0, 0, 0.3, 1], [0, -60, 0.3, 0]))
    write(os.path.join(anim, "SelectLanguageShown.clip.json"),
          clip("In place.", 0.1, [0, 1, 0.1, 1], [0, 0, 0.1, 0]))
    write(os.path.join(anim, "SelectLanguageOut.clip.json"),
          clip("Sinks 60 units while it fades out (the 0.4 s transition to the settings).", 0.3, [0, 1, 0.3, 0], [0, 0, 0.3, -60]))


if __name__ == "__main__":
    main()
