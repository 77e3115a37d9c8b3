#!/usr/bin/env python3
"""Writes the world and level selection screens as scene data:

  content/scenes/WorldSelection.scene.json, content/scenes/LevelSelection.scene.json
  content/prefabs/selection/*.prefab.json   the level card, its faces, the world lock
  content/anim/selection/*.controller.json  their state machines, with the clips written inline

Both screens: a camera that clears behind the interface, a canvas of 1280 x 720 reference units
with the screen's manager and animator on it, a "Content" branch (a canvas group) that the
animator slides up on entry and down on leaving, the tessil counter, the alerts and a black
"Fade" for the level selection's fade from black and its fade out into a level.

    python3 tools/selection/make_scenes.py          # from the repository's folder
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")
PREFABS = os.path.join(ROOT, "content", "prefabs", "selection")
ANIM = os.path.join(ROOT, "content", "anim", "selection")

BG = [0.07, 0.09, 0.14, 1]
CARD = [0.13, 0.16, 0.23, 1]
CARD_EDGE = [0.22, 0.27, 0.38, 1]
ACCENT = [1, 0.84, 0.3, 1]
TEXT = [1, 1, 1, 1]
DIM = [0.72, 0.76, 0.85, 1]
LOCK = [0.62, 0.64, 0.72, 1]
CHECK = [0.45, 0.9, 0.45, 1]
OBJECTIVE_COLORS = [[1, 0.82, 0.25, 1], [0.45, 0.9, 1, 1], [0.95, 0.95, 1, 1], [1, 0.7, 0.35, 1]]
OBJECTIVE_ART = ["Coin", "Crystal", "NoSwitch", "Star"]


# ---- building blocks ---------------------------------------------------------------------------

def rect(amin, amax, omin, omax, pivot=None):
    f = {"anchorMin": amin, "anchorMax": amax, "offsetMin": omin, "offsetMax": omax}
    if pivot:
        f["pivot"] = pivot
    return {"type": "RectTransform", "fields": f}


def full(inset=0):
    return rect([0, 0], [1, 1], [inset, inset], [-inset, -inset])


def centered(x, y, w, h, ax=0.5, ay=0.5):
    """w x h whose centre is (x, y) units from the anchor point (ax, ay) of the parent."""
    return rect([ax, ay], [ax, ay], [x - w / 2, y - h / 2], [x + w / 2, y + h / 2])


def obj(name, comps, children=None, active=True, comment=None):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if comment:
        o["comment"] = comment
    return o


def text(name, r, key=None, raw="", size=28, color=None, align="MiddleCenter", font="fonts.body", wrap=False, extra=()):
    fields = {"text": raw, "fontSize": size, "color": color or TEXT, "alignment": align, "raycastTarget": False,
              "font": {"style": font}}
    if wrap:
        fields["horizontalOverflow"] = "Wrap"
        fields["verticalOverflow"] = "Overflow"
    comps = [r, {"type": "UIText", "fields": fields}]
    if key:
        comps.append({"type": "QXLocalization.LocalizedUIText", "fields": {"_key": key}})
    comps.extend(extra)
    return obj(name, comps)


def image(name, r, color, texture=None, raycast=False, fill=None, extra=(), children=None, active=True):
    fields = {"color": color, "raycastTarget": raycast}
    if texture:
        fields["texture"] = texture
    if fill:
        fields["fillMethod"] = fill
    return obj(name, [r, {"type": "UIImage", "fields": fields}, *extra], children, active)


def icon_button(name, r, art, target, method, argument=None, color=None, art_size=56, flip=False, extra_children=()):
    """A round, see-through button with a picture, no text (back, left and right)."""
    call = {"target": {"ref": target}, "method": method}
    if argument is not None:
        call["argument"] = argument
    art_obj = image("Icon", centered(0, 0, art_size, art_size), TEXT, "selection/" + art)
    if flip:
        art_obj["transform"] = {"scale": [-1, 1, 1]}
    return {"prefab": "ui/Button", "name": name,
            "overrides": {"RectTransform": r["fields"], "UIImage": {"color": color or [1, 1, 1, 0.12]},
                          "Button": {"onClick": [call], "navigation": {"mode": "None"}},
                          "Label/UIText": {"text": ""}},
            "children": [art_obj, *extra_children]}


def clip(length, curves, events=(), loop=False):
    c = {"length": length, "curves": curves}
    if events:
        c["events"] = [{"time": t, "function": f} for t, f in events]
    if loop:
        c["loop"] = True
    return c


def curve(path, typ, field, keys):
    return {"path": path, "type": typ, "field": field, "curve": {"keys": keys}}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---- animations --------------------------------------------------------------------------------

def screen_controller(with_fade):
    """Entrance and exit of a screen: Content slides up and fades in, slides down and fades out;
    the level selection also fades from and to black."""
    shown = clip(0, [curve("Content", "RectTransform", "anchoredPosition.y", [[0, 0]]),
                     curve("Content", "CanvasGroup", "alpha", [[0, 1]])]
                 + ([curve("Fade", "UIImage", "color.a", [[0, 0]]), curve("Fade", "GameObject", "active", [[0, 0]])]
                    if with_fade else []))
    move_up = clip(0.35, [curve("Content", "RectTransform", "anchoredPosition.y", [[0, -260, 0, 1600], [0.35, 0, 0, 0]]),
                          curve("Content", "CanvasGroup", "alpha", [[0, 0], [0.25, 1]])])
    move_down = clip(0.4, [curve("Content", "RectTransform", "anchoredPosition.y", [[0, 0, 0, 0], [0.4, -320, -1600, 0]]),
                           curve("Content", "CanvasGroup", "alpha", [[0, 1], [0.35, 0]])])
    states = [
        {"name": "Shown", "clip": shown},
        {"name": "MoveUp", "clip": move_up, "transitions": [{"to": "Shown", "exitTime": 1}]},
        {"name": "Leaving", "clip": move_down},
    ]
    params = {"MoveUp": "trigger", "MoveDown": "trigger"}
    any_state = [
        {"to": "MoveUp", "conditions": [{"parameter": "MoveUp", "mode": "If"}]},
        {"to": "Leaving", "conditions": [{"parameter": "MoveDown", "mode": "If"}]},
    ]
    if with_fade:
        params.update({"FadeFromBlack": "trigger", "FadeOut": "trigger"})
        states.append({"name": "FadeFromBlack", "clip": clip(0.4, [
            curve("Fade", "GameObject", "active", [[0, 1, 0, "Infinity"], [0.4, 0]]),
            curve("Fade", "UIImage", "color.a", [[0, 1], [0.4, 0]])]), "transitions": [{"to": "Shown", "exitTime": 1}]})
        states.append({"name": "FadeOut", "clip": clip(0.4, [
            curve("Fade", "GameObject", "active", [[0, 1]]),
            curve("Fade", "UIImage", "color.a", [[0, 0], [0.35, 1]]),
            curve("Content", "Transform", "localScale.x", [[0, 1], [0.4, 1.06]]),
            curve("Content", "Transform", "localScale.y", [[0, 1], [0.4, 1.06]])])})
        any_state += [
            {"to": "FadeFromBlack", "conditions": [{"parameter": "FadeFromBlack", "mode": "If"}]},
            {"to": "FadeOut", "conditions": [{"parameter": "FadeOut", "mode": "If"}]},
        ]
    return {"comment": "The screen's entrance (MoveUp: the content rises into place; FadeFromBlack) and exit "
                       "(MoveDown: it sinks away; FadeOut: to black, into a level).",
            "parameters": params,
            "layers": [{"name": "Base", "defaultState": "Shown", "states": states, "anyState": any_state}]}


def card_controller():
    """The level card's changes: unlock (the lock breaks open), finish (the card turns over to its
    finished face), finish tutorial. Each ends with TransitionDidFinish."""
    burst = lambda t0, t1: [curve("Body/Burst", "UIImage", "color.a", [[0, 0], [t0, 0], [t0 + 0.08, 0.85], [t1, 0]]),
                            curve("Body/Burst", "Transform", "localScale.x", [[0, 0.4], [t0, 0.4], [t1, 1.7]]),
                            curve("Body/Burst", "Transform", "localScale.y", [[0, 0.4], [t0, 0.4], [t1, 1.7]])]
    turn = [curve("Body/Faces", "Transform", "localScale.x", [[0, 0], [0.22, 1.08], [0.32, 1]]),
            curve("Body/Faces", "Transform", "localScale.y", [[0, 0.9], [0.22, 1.04], [0.32, 1]])]
    unlock = clip(1.1, [
        curve("Body/LockBreak", "GameObject", "active", [[0, 1, 0, "Infinity"], [1.0, 0]]),
        curve("Body/LockBreak/Cover", "UIImage", "color.a", [[0, 1], [0.45, 1], [0.75, 0]]),
        curve("Body/LockBreak/Shackle", "RectTransform", "anchoredPosition.y", [[0, 0], [0.12, -6], [0.4, 70]]),
        curve("Body/LockBreak/Shackle", "Transform", "localEulerAngles.z", [[0, 0], [0.12, 6], [0.4, -32]]),
        curve("Body/LockBreak/Shackle", "UIImage", "color.a", [[0, 1], [0.4, 1], [0.7, 0]]),
        curve("Body/LockBreak/Body", "Transform", "localEulerAngles.z", [[0, 0], [0.06, -8], [0.12, 8], [0.18, 0], [0.7, 14]]),
        curve("Body/LockBreak/Body", "RectTransform", "anchoredPosition.y", [[0, 0], [0.35, 0], [0.8, -110]]),
        curve("Body/LockBreak/Body", "UIImage", "color.a", [[0, 1], [0.4, 1], [0.8, 0]]),
        curve("Body/Faces", "Transform", "localScale.x", [[0, 0.86], [0.5, 0.86], [0.78, 1.06], [0.92, 1]]),
        curve("Body/Faces", "Transform", "localScale.y", [[0, 0.86], [0.5, 0.86], [0.78, 1.06], [0.92, 1]]),
    ] + burst(0.42, 1.0), events=[(0.02, "UnlockLockSound"), (0.45, "Woosh0Sound"), (1.1, "TransitionDidFinish")])
    finish = clip(0.7, turn + burst(0.1, 0.6), events=[(0.0, "Woosh1Sound"), (0.3, "RevealObjectivesSound"),
                                                       (0.7, "TransitionDidFinish")])
    finish_tutorial = clip(0.7, turn + burst(0.1, 0.6), events=[(0.0, "Woosh1Sound"), (0.7, "TransitionDidFinish")])
    idle = {"name": "Idle"}
    states = [idle,
              {"name": "Unlock", "clip": unlock, "transitions": [{"to": "Idle", "exitTime": 1}]},
              {"name": "FinishLevel", "clip": finish, "transitions": [{"to": "Idle", "exitTime": 1}]},
              {"name": "FinishTutorial", "clip": finish_tutorial, "transitions": [{"to": "Idle", "exitTime": 1}]}]
    return {"comment": "A level card's changes during the update animation; each clip's last event is TransitionDidFinish.",
            "parameters": {"Unlock": "trigger", "FinishLevel": "trigger", "FinishTutorial": "trigger"},
            "layers": [{"name": "Base", "defaultState": "Idle", "states": states, "anyState": [
                {"to": t, "canTransitionToSelf": True, "conditions": [{"parameter": t, "mode": "If"}]}
                for t in ("Unlock", "FinishLevel", "FinishTutorial")]}]}


def finished_face_controller():
    """The finished face's objective icons: bright when done, dim when not; a pop brings one to life
    (its sound, then TransitionDidFinish). The extra star's slot exists once it can be earned."""
    layers = []
    for i in range(4):
        p = f"Objectives/Objective{i}"
        on = clip(0, [curve(p, "UIImage", "color.a", [[0, 1]]), curve(p + "/Off", "GameObject", "active", [[0, 0]])])
        off = clip(0, [curve(p, "UIImage", "color.a", [[0, 0.16]]), curve(p + "/Off", "GameObject", "active", [[0, 1]])])
        pop = clip(0.55, [curve(p, "UIImage", "color.a", [[0, 0.16], [0.12, 1]]),
                          curve(p + "/Off", "GameObject", "active", [[0, 0]]),
                          curve(p, "Transform", "localScale.x", [[0, 1], [0.14, 1.7], [0.32, 0.9], [0.45, 1]]),
                          curve(p, "Transform", "localScale.y", [[0, 1], [0.14, 1.7], [0.32, 0.9], [0.45, 1]]),
                          curve(p, "Transform", "localEulerAngles.z", [[0, 0], [0.14, -14], [0.32, 6], [0.45, 0]]),
                          curve(p + "/Ring", "UIImage", "color.a", [[0, 0], [0.1, 0.9], [0.5, 0]]),
                          curve(p + "/Ring", "Transform", "localScale.x", [[0, 0.6], [0.5, 2.0]]),
                          curve(p + "/Ring", "Transform", "localScale.y", [[0, 0.6], [0.5, 2.0]])],
                   events=[(0.02, f"Objective{i}Sound"), (0.55, "TransitionDidFinish")])
        disable = f"Objective{i}Disable"
        layers.append({"name": f"Objective{i}", "weight": 1, "defaultState": "On", "states": [
            {"name": "On", "clip": on, "transitions": [{"to": "Off", "conditions": [{"parameter": disable, "mode": "If"}]}]},
            {"name": "Off", "clip": off, "transitions": [
                {"to": "Pop", "conditions": [{"parameter": f"Objective{i}Pop", "mode": "If"}]},
                {"to": "On", "conditions": [{"parameter": disable, "mode": "IfNot"}]}]},
            {"name": "Pop", "clip": pop, "transitions": [{"to": "Popped", "exitTime": 1}]},
            {"name": "Popped", "clip": on}]})
    layers.append({"name": "ExtraStar", "weight": 1, "defaultState": "Hidden", "states": [
        {"name": "Hidden", "clip": clip(0, [curve("Objectives/Objective3", "GameObject", "active", [[0, 0]])]),
         "transitions": [{"to": "Shown", "conditions": [{"parameter": "Objective3Show", "mode": "If"}]}]},
        {"name": "Shown", "clip": clip(0, [curve("Objectives/Objective3", "GameObject", "active", [[0, 1]])]),
         "transitions": [{"to": "Hidden", "conditions": [{"parameter": "Objective3Show", "mode": "IfNot"}]}]}]})
    params = {}
    for i in range(4):
        params[f"Objective{i}Disable"] = "bool"
        params[f"Objective{i}Pop"] = "trigger"
    params["Objective3Show"] = "bool"
    return {"comment": "The finished level face: four objective icons, each on its own layer.",
            "parameters": params, "layers": layers}


def counter_controller():
    pop = clip(0.4, [curve("Icon", "Transform", "localScale.x", [[0, 1], [0.1, 1.45], [0.4, 1]]),
                     curve("Icon", "Transform", "localScale.y", [[0, 1], [0.1, 1.45], [0.4, 1]]),
                     curve("Icon", "Transform", "localEulerAngles.z", [[0, 0], [0.1, 20], [0.4, 0]]),
                     curve("Count", "Transform", "localScale.x", [[0, 1], [0.12, 1.3], [0.4, 1]]),
                     curve("Count", "Transform", "localScale.y", [[0, 1], [0.12, 1.3], [0.4, 1]]),
                     curve("Count", "UIText", "color.b", [[0, 1], [0.1, 0.3], [0.4, 1]])])
    return {"comment": "The tessil counter: a pop each time it counts up.",
            "parameters": {"ShowCountChange": "trigger"},
            "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle"}, {"name": "Pop", "clip": pop, "transitions": [{"to": "Idle", "exitTime": 1}]}],
                "anyState": [{"to": "Pop", "canTransitionToSelf": True,
                              "conditions": [{"parameter": "ShowCountChange", "mode": "If"}]}]}]}


def alert_controller():
    hidden = clip(0, [curve("", "CanvasGroup", "alpha", [[0, 0]])])
    showing = clip(0.25, [curve("", "CanvasGroup", "alpha", [[0, 0], [0.2, 1]]),
                          curve("Panel", "Transform", "localScale.x", [[0, 0.88], [0.18, 1.03], [0.25, 1]]),
                          curve("Panel", "Transform", "localScale.y", [[0, 0.88], [0.18, 1.03], [0.25, 1]])],
                   events=[(0.25, "ShowAlerAnimationFinished")])
    shown = clip(0, [curve("", "CanvasGroup", "alpha", [[0, 1]])])
    hiding = clip(0.2, [curve("", "CanvasGroup", "alpha", [[0, 1], [0.2, 0]]),
                        curve("Panel", "Transform", "localScale.x", [[0, 1], [0.2, 0.92]]),
                        curve("Panel", "Transform", "localScale.y", [[0, 1], [0.2, 0.92]])],
                  events=[(0.2, "HideAlertAnimationFinished")])
    return {"comment": "A modal alert: Show true plays it in, false plays it out; the clips end with the alert's two calls.",
            "parameters": {"Show": "bool"},
            "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
                {"name": "Hidden", "clip": hidden, "transitions": [{"to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
                {"name": "Showing", "clip": showing, "transitions": [{"to": "Shown", "exitTime": 1}]},
                {"name": "Shown", "clip": shown, "transitions": [{"to": "Hiding", "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]},
                {"name": "Hiding", "clip": hiding, "transitions": [
                    {"to": "Hidden", "exitTime": 1},
                    {"to": "Showing", "conditions": [{"parameter": "Show", "mode": "If"}]}]}]}]}


def toast_controller():
    hidden = clip(0, [curve("", "CanvasGroup", "alpha", [[0, 0]])])
    show = clip(0.25, [curve("", "CanvasGroup", "alpha", [[0, 0], [0.2, 1]]),
                       curve("", "RectTransform", "anchoredPosition.y", [[0, -30], [0.25, 0]])])
    hide = clip(0.3, [curve("", "CanvasGroup", "alpha", [[0, 1], [0.3, 0]])])
    return {"comment": "A short note that rises into view and fades away (what opens a locked level or world).",
            "parameters": {"Show": "bool"},
            "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
                {"name": "Hidden", "clip": hidden, "transitions": [{"to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}]}]},
                {"name": "Shown", "clip": show, "transitions": [{"to": "Hiding", "conditions": [{"parameter": "Show", "mode": "IfNot"}]}]},
                {"name": "Hiding", "clip": hide, "transitions": [
                    {"to": "Hidden", "exitTime": 1}, {"to": "Shown", "conditions": [{"parameter": "Show", "mode": "If"}]}]}]}]}


def world_lock_controller():
    unlock = clip(1.2, [
        curve("Veil", "UIImage", "color.a", [[0, 0.72], [0.55, 0.72], [1.0, 0]]),
        curve("Shackle", "RectTransform", "anchoredPosition.y", [[0, 0], [0.15, -6], [0.45, 60]]),
        curve("Shackle", "Transform", "localEulerAngles.z", [[0, 0], [0.15, 8], [0.45, -35]]),
        curve("Shackle", "UIImage", "color.a", [[0, 1], [0.45, 1], [0.8, 0]]),
        curve("Body", "Transform", "localEulerAngles.z", [[0, 0], [0.05, -10], [0.1, 10], [0.15, -6], [0.2, 0], [0.8, 18]]),
        curve("Body", "RectTransform", "anchoredPosition.y", [[0, 0], [0.4, 0], [0.9, -120]]),
        curve("Body", "UIImage", "color.a", [[0, 1], [0.45, 1], [0.9, 0]]),
        curve("Glow", "UIImage", "color.a", [[0, 0], [0.45, 0], [0.55, 0.9], [1.1, 0]]),
        curve("Glow", "Transform", "localScale.x", [[0, 0.5], [0.45, 0.5], [1.1, 2.4]]),
        curve("Glow", "Transform", "localScale.y", [[0, 0.5], [0.45, 0.5], [1.1, 2.4]])],
        events=[(0.02, "UnlockLockSound"), (0.5, "Woosh0Sound"), (1.2, "UnlockAnimationDidFinish")])
    return {"comment": "A world's lock breaking open; plays when the lock's animator is enabled.",
            "parameters": {},
            "layers": [{"name": "Base", "defaultState": "Unlock", "states": [
                {"name": "Unlock", "clip": unlock, "transitions": [{"to": "Open", "exitTime": 1}]},
                {"name": "Open", "clip": clip(0, [curve("Veil", "UIImage", "color.a", [[0, 0]])])}]}]}


# ---- shared screen parts -----------------------------------------------------------------------

def camera():
    return obj("Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": BG}}],
               comment="Only clears the screen behind the interface.")


def music():
    return obj("Music", [{"type": "MusicStarter", "fields": {"_musicAudioClips": ["music/Menu"], "_volume": 0.5,
                                                              "_startOnlyIfNotAlreadyPlaying": True}}],
               comment="The menu theme; left playing when it already plays (moving between menus).")


def counter(manager_path):
    """The tessil counter at the top right: the tessil and "37" (or "37/120"); a press explains it."""
    r = rect([1, 1], [1, 1], [-250, -96], [-32, -28])
    return obj("TessilCounter", [r, {"type": "Animator", "fields": {"controller": "selection/TessilCounter"}},
                                 {"type": "TessilCountController", "fields": {
                                     "_animator": {"ref": "Screen/Content/TessilCounter/Animator"},
                                     "_countText": {"ref": "Screen/Content/TessilCounter/Count/UIText"}}}], [
        {"prefab": "ui/Button", "name": "TessilCountButton",
         "overrides": {"RectTransform": full()["fields"], "UIImage": {"color": [0, 0, 0, 0.35]},
                       "Button": {"onClick": [{"target": {"ref": "Screen/Content/TessilCounter/TessilCountController"},
                                               "method": "ButtonPressed"}], "navigation": {"mode": "None"}},
                       "Label/UIText": {"text": ""}}},
        image("Icon", centered(-70, 0, 50, 50, 0.5, 0.5), TEXT, "selection/Tessil"),
        text("Count", rect([0, 0], [1, 1], [70, 0], [-14, 0]), raw="0", size=34, align="MiddleLeft", font="fonts.title"),
    ])


def alert(name, title_key, message_key, manager_target):
    """A modal alert driven by SimpleAlertController: a dim that takes every tap, a panel with a
    title, a message and an OK button; starts hidden."""
    ok = {"prefab": "ui/Button", "name": "OkButton",
          "overrides": {"RectTransform": rect([0.5, 0], [0.5, 0], [-120, 28], [120, 100])["fields"],
                        "UIImage": {"color": {"style": "palette.primary"}},
                        "Button": {"onClick": [{"target": {"ref": f"Screen/{name}/SimpleAlertController"}, "method": "ButtonPressed"}],
                                   "navigation": {"mode": "None"}},
                        "Label/UIText": {"text": ""}},
          "children": [text("Text", full(), key="SelectionOk", size=32)]}
    panel = image("Panel", centered(0, 0, 680, 380), [0.06, 0.07, 0.10, 0.96], "selection/Card", children=[
        image("Tessil", centered(0, -54, 64, 64, 0.5, 1), TEXT, "selection/Tessil"),
        text("Title", rect([0, 1], [1, 1], [24, -150], [-24, -92]), key=title_key, size=40, font="fonts.title"),
        text("Message", rect([0, 0], [1, 1], [40, 116], [-40, -156]), key=message_key, size=24, color=DIM,
             align="UpperCenter", wrap=True),
        ok])
    return obj(name, [full(), {"type": "CanvasGroup", "fields": {"alpha": 0}},
                      {"type": "UIImage", "fields": {"color": [0, 0, 0, 0.6]}},
                      {"type": "Animator", "fields": {"controller": "selection/Alert"}},
                      {"type": "SimpleAlertController", "fields": {
                          "_animator": {"ref": f"Screen/{name}/Animator"},
                          "_button": {"ref": f"Screen/{name}/Panel/OkButton/Button"}}}],
               [panel], active=False)


def toast(name):
    return obj(name, [rect([0.5, 0], [0.5, 0], [-380, 24], [380, 124]), {"type": "CanvasGroup", "fields": {"alpha": 0, "interactable": False, "blocksRaycasts": False}},
                      {"type": "UIImage", "fields": {"color": [0.04, 0.05, 0.08, 0.88], "raycastTarget": False}},
                      {"type": "Animator", "fields": {"controller": "selection/Toast"}},
                      {"type": "ShowHideAnimationController", "fields": {
                          "_animator": {"ref": f"Screen/Content/{name}/Animator"},
                          "_deactivateSelfAfterDelay": True, "_deactivationDelay": 0.4}}], [
        image("Lock", centered(56, 0, 44, 44, 0, 0.5), LOCK, "selection/Lock"),
        text("Text", rect([0, 0], [1, 1], [96, 8], [-20, -8]), size=24, align="MiddleLeft", wrap=True),
    ], active=False, comment="What opens a locked level or world, shown for a few seconds after a press on it.")


def fade():
    return image("Fade", full(), [0, 0, 0, 0], active=False)


# ---- the level card and its faces ---------------------------------------------------------------

def plate():
    return image("Plate", full(), CARD, "selection/Card")


def locked_face():
    return {"name": "Locked", "style": "Default",
            "comment": "A locked level: the lock (nothing else opens it but finished levels), or the tessil and the number still needed.",
            "components": [full(), {"type": "LevelPanelLocked", "fields": {
                "_text": {"ref": "Locked/Tessil/Count/UIText"},
                "_tessilImageGO": {"ref": "Locked/Tessil"},
                "_lockImageGO": {"ref": "Locked/Lock"}}}],
            "children": [plate(),
                         image("Lock", centered(0, 10, 120, 120), LOCK, "selection/Lock"),
                         obj("Tessil", [full()], [
                             image("Lock", centered(0, 70, 70, 70), LOCK, "selection/Lock"),
                             image("Icon", centered(-44, -30, 64, 64), TEXT, "selection/Tessil"),
                             text("Count", centered(30, -30, 100, 70), raw="0", size=56, font="fonts.title", align="MiddleLeft"),
                             text("Caption", centered(0, -90, 360, 40), key="SelectionTessilsNeeded", size=22, color=DIM)])]}


def unfinished_face():
    return {"name": "Unfinished", "style": "Default",
            "comment": "An open level: how far the best run got, as a ring that fills.",
            "components": [full(), {"type": "LevelPanelUnfinished", "fields": {
                "_progressCircleImage": {"ref": "Unfinished/Progress/UIImage"},
                "_percentText": {"ref": "Unfinished/Percent/UIText"}}}],
            "children": [plate(),
                         image("Track", centered(0, 16, 170, 170), [1, 1, 1, 0.12], "selection/Ring"),
                         image("Progress", centered(0, 16, 170, 170), ACCENT, "selection/Ring", fill="Radial360"),
                         text("Percent", centered(0, 16, 150, 60), raw="0%", size=40, font="fonts.title"),
                         text("Play", centered(0, -100, 360, 40), key="SelectionPlay", size=24, color=DIM)]}


def finished_face():
    objectives = []
    for i in range(4):
        x = -117 + i * 78
        objectives.append(image(f"Objective{i}", centered(x, 0, 60, 60), OBJECTIVE_COLORS[i], "selection/" + OBJECTIVE_ART[i],
                                children=[image("Ring", centered(0, 0, 70, 70), [1, 1, 1, 0], "selection/Ring"),
                                          image("Off", centered(0, 0, 60, 60), [0.55, 0.58, 0.66, 0.9], "selection/" + OBJECTIVE_ART[i],
                                                active=False)]))
    return {"name": "FinishedLevel", "style": "Default",
            "comment": "A finished level: best time, medal, and the four objectives (bright when done), leaving the bottom strip to the leaderboard face's line.",
            "components": [full(), {"type": "Animator", "fields": {"controller": "selection/FinishedFace"}},
                           {"type": "LevelPanelFinished", "fields": {
                               "_medalImage": {"ref": "FinishedLevel/Medal/UIImage"},
                               "_medalText": {"ref": "FinishedLevel/Medal/Rank/UIText"},
                               "_timeText": {"ref": "FinishedLevel/Time/UIText"},
                               "_animator": {"ref": "FinishedLevel/Animator"}}},
                           {"type": "LevelPanelAnimationSoundController"}],
            "children": [plate(),
                         image("Medal", centered(-112, 84, 84, 84), ACCENT, "selection/Medal",
                               children=[text("Rank", centered(0, -8, 60, 50), raw="", size=30, color=[0, 0, 0, 0.55], font="fonts.title")]),
                         text("Time", centered(44, 84, 230, 70), raw="0:00.000", size=46, font="fonts.title"),
                         text("BestTime", centered(44, 40, 230, 30), key="SelectionBestTime", size=20, color=DIM),
                         obj("Objectives", [centered(0, -30, 340, 80)], objectives)]}


def finished_tutorial_face():
    return {"name": "FinishedTutorial", "style": "Default",
            "comment": "A finished tutorial: a check mark (tutorials carry no objectives).",
            "components": [full()],
            "children": [plate(),
                         image("Check", centered(0, 24, 120, 120), CHECK, "selection/Check"),
                         text("Done", centered(0, -80, 360, 44), key="SelectionTutorialDone", size=28, color=DIM)]}


def level_panel():
    """The card: a frame that glows only at the centre (the 'background'), the body with name and
    number, the faces' place, and the pieces its change animations move (burst, breaking lock)."""
    body_inset = 22
    return {"name": "LevelPanel", "style": "Default",
            "comment": "A level card (LevelPanel), copied once per level by the level selection.",
            "components": [rect([0, 0], [0, 1], [0, 0], [460, 0]),
                           {"type": "Animator", "fields": {"controller": "selection/LevelPanel"}},
                           {"type": "LevelPanel", "fields": {
                               "_stateAnimator": {"ref": "LevelPanel/Animator"},
                               "_levelNameText": {"ref": "LevelPanel/Body/Name/UIText"},
                               "_levelNumberText": {"ref": "LevelPanel/Body/Number/UIText"},
                               "_tutorialIndicatorGO": {"ref": "LevelPanel/Body/Tutorial"},
                               "_finishedLevelTemplate": {"asset": "prefabs/selection/FinishedLevel"},
                               "_finishedTutorialTemplate": {"asset": "prefabs/selection/FinishedTutorial"},
                               "_lockedTemplate": {"asset": "prefabs/selection/Locked"},
                               "_unfinishedTemplate": {"asset": "prefabs/selection/Unfinished"},
                               "_leaderboardTemplate": {"asset": "prefabs/LevelPanelLeaderboard"},
                               "_backgroundCanvasGroup": {"ref": "LevelPanel/Background/CanvasGroup"},
                               "_faces": {"ref": "LevelPanel/Body/Faces"}}},
                           {"type": "LevelPanelAnimationSoundController"}],
            "children": [
                obj("Background", [full(body_inset - 8), {"type": "CanvasGroup"},
                                   {"type": "UIImage", "fields": {"color": ACCENT, "texture": "selection/Card", "raycastTarget": False}}],
                    comment="The glowing edge of the centred card; fades out away from the centre."),
                image("Body", full(body_inset), CARD_EDGE, "selection/Card", children=[
                    image("Inner", full(4), CARD, "selection/Card"),
                    text("Number", rect([0, 1], [1, 1], [20, -74], [-20, -26]), raw="I - 1", size=26, color=ACCENT, font="fonts.title"),
                    text("Name", rect([0, 1], [1, 1], [20, -140], [-20, -78]), raw="", size=34, font="fonts.title", wrap=True),
                    obj("Tutorial", [rect([0.5, 1], [0.5, 1], [-90, -180], [90, -146]),
                                     {"type": "UIImage", "fields": {"color": [0.25, 0.55, 0.95, 0.9], "texture": "selection/Card", "raycastTarget": False}}],
                        [text("Text", full(), key="SelectionTutorial", size=20)]),
                    obj("Faces", [rect([0, 0], [1, 1], [16, 16], [-16, -190])]),
                    image("Burst", centered(0, -70, 300, 300), [1, 0.95, 0.7, 0], "selection/Glow"),
                    obj("LockBreak", [rect([0, 0], [1, 1], [16, 16], [-16, -190])], [
                        image("Cover", full(), CARD, "selection/Card"),
                        image("Shackle", centered(0, 10, 120, 120), LOCK, "selection/LockShackle"),
                        image("Body", centered(0, 10, 120, 120), LOCK, "selection/LockBody")], active=False),
                ]),
                {"prefab": "ui/Button", "name": "MainButton",
                 "overrides": {"RectTransform": full(body_inset)["fields"], "UIImage": {"color": [1, 1, 1, 0]},
                               # The centred card's glowing edge is the focus: no frame or tint of its own
                               # (a drag that starts on a card would leave it lit).
                               "Button": {"onClick": [{"target": {"ref": "LevelPanel/LevelPanel"}, "method": "MainButtonPressed"}],
                                          "navigation": {"mode": "None"}, "highlightObject": None, "transition": "None"},
                               "Label/UIText": {"text": ""}}},
            ]}


def world_lock():
    return {"name": "WorldLock", "style": "Default",
            "comment": "The lock over a locked world's picture; its animator (off until the unlock) breaks it open.",
            "components": [full(), {"type": "Animator", "enabled": False, "fields": {"controller": "selection/WorldLock"}},
                           {"type": "WorldLock", "fields": {"_animator": {"ref": "WorldLock/Animator"}}},
                           {"type": "LevelPanelAnimationSoundController"}],
            "children": [image("Veil", full(), [0.03, 0.04, 0.07, 0.72]),
                         image("Glow", centered(0, 0, 160, 160), [1, 0.95, 0.7, 0], "selection/Glow"),
                         image("Shackle", centered(0, 0, 96, 96), TEXT, "selection/LockShackle"),
                         image("Body", centered(0, 0, 96, 96), TEXT, "selection/LockBody")]}


# ---- the screens -------------------------------------------------------------------------------

def level_selection():
    m = "Screen/LevelSelectionManager"
    levels = obj("Levels", [rect([0, 0], [1, 1], [0, 70], [0, -130]),
                            {"type": "UIImage", "fields": {"color": [0, 0, 0, 0]}},
                            {"type": "ScrollRect", "fields": {"content": {"ref": "Screen/Content/Levels/Container/RectTransform"},
                                                              "vertical": False, "movementType": "Elastic", "elasticity": 0.1,
                                                              "inertia": False, "followSelection": False, "clipToViewport": False}},
                            {"type": "ScrollController", "fields": {"_scrollRect": {"ref": "Screen/Content/Levels/ScrollRect"}}},
                            {"type": "ScrollPagination", "fields": {"_numberOfPages": 1, "_pageWidth": 400}}],
                 [obj("Container", [rect([0, 0], [0, 1], [0, 0], [1280, 0], pivot=[0, 0.5])])],
                 comment="The row of cards: dragged by the scroll view, paged by ScrollPagination (also the object the keyboard and pad talk to).")
    content = obj("Content", [full(), {"type": "CanvasGroup"}], [
        image("WorldPicture", full(), [0.5, 0.55, 0.65, 0.32]),
        image("Shade", rect([0, 0], [1, 0], [0, 0], [0, 260]), [0.04, 0.05, 0.09, 0.55]),
        text("WorldName", rect([0, 1], [1, 1], [200, -110], [-280, -24]), size=52, font="fonts.title"),
        icon_button("BackButton", rect([0, 1], [0, 1], [104, -100], [176, -28]), "Back", m, "BackButtonPressed", art_size=44),
        counter(m),
        levels,
        icon_button("LeftButton", centered(60, -30, 80, 120, 0, 0.5), "Chevron", m, "LeftButtonPressed", flip=True),
        icon_button("RightButton", centered(-60, -30, 80, 120, 1, 0.5), "Chevron", m, "RightButtonPressed"),
        text("Controls", rect([0, 0], [1, 0], [40, 20], [-40, 60]), key="SelectionLevelControls", size=20, color=DIM),
        toast("UnlockHint"),
    ])
    screen = obj("Screen", [
        {"type": "Canvas", "fields": {"referenceWidth": 1280, "referenceHeight": 720}},
        {"type": "Animator", "fields": {"controller": "selection/LevelSelection"}},
        {"type": "LevelSelectionManager", "fields": {
            "_container": {"ref": "Screen/Content/Levels/Container/RectTransform"},
            "_panelTemplate": {"asset": "prefabs/selection/LevelPanel"},
            "_panelWidth": 400, "_panelContentWidth": 460,
            "_animator": {"ref": "Screen/Animator"},
            "_scrollController": {"ref": "Screen/Content/Levels/ScrollController"},
            "_scrollPagination": {"ref": "Screen/Content/Levels/ScrollPagination"},
            "_tessilCountController": {"ref": "Screen/Content/TessilCounter/TessilCountController"},
            "_tessilsCountAlert": {"ref": "Screen/TessilsAlert/SimpleAlertController"},
            "_needTessilsToUnlockAlert": {"ref": "Screen/NeedTessilsAlert/SimpleAlertController"},
            "_simpleUnlockAlert": {"ref": "Screen/UnlockAlert/SimpleAlertController"},
            "_worldNameText": {"ref": "Screen/Content/WorldName/UIText"},
            "_worldPictureImage": {"ref": "Screen/Content/WorldPicture/UIImage"},
            "_unlockHint": {"ref": "Screen/Content/UnlockHint/ShowHideAnimationController"},
            "_unlockHintText": {"ref": "Screen/Content/UnlockHint/Text/UIText"},
            "_leftButton": {"ref": "Screen/Content/LeftButton"},
            "_rightButton": {"ref": "Screen/Content/RightButton"}}},
        {"type": "HelpButtonState", "fields": {"BackButtonActive": True, "SelectButtonActive": True}},
    ], [content,
        alert("TessilsAlert", "SelectionTessilsTitle", "SelectionTessilsMessage", m),
        alert("NeedTessilsAlert", "SelectionNeedTessilsTitle", "SelectionNeedTessilsMessage", m),
        alert("UnlockAlert", "SelectionUnlockTitle", "SelectionUnlockMessage", m),
        fade()])
    setup = obj("Setup", [{"type": "LevelSelectionSetup", "fields": {"_useTestSetup": False}}],
                comment="The hand-over record: the world, level and entrance the screen shows. Test values for development (\"_useTestSetup\") are off.")
    return {"objects": [music(), camera(), setup, screen]}


def world_card(w, name):
    """A world's card: its picture (drawn from the world's own look), number, name and progress;
    the whole card is its button."""
    x = -456 + w * 304
    m = "Screen/WorldSelectionManager"
    path = f"Screen/Content/Worlds/World{w}"
    button = {"prefab": "ui/Button", "name": "WorldButton",
              "overrides": {"RectTransform": full()["fields"], "UIImage": {"color": CARD_EDGE, "texture": "selection/Card"},
                            "Button": {"onClick": [{"target": {"ref": m}, "method": "WorldButtonPressed", "argument": w}],
                                       "navigation": {"mode": "Horizontal", "wrapAround": True}},
                            "Label/UIText": {"text": ""}}}
    return obj(f"World{w}", [centered(x, -10, 280, 400), {"type": "WorldPanel", "fields": {
        "_worldLockTemplate": {"asset": "prefabs/selection/WorldLock"},
        "_picture": {"ref": f"{path}/Picture"},
        "_nameText": {"ref": f"{path}/Name/UIText"},
        "_progressText": {"ref": f"{path}/Progress/UIText"}}}], [
        button,
        image("Inner", full(6), CARD, "selection/Card"),
        image("Picture", rect([0, 1], [1, 1], [12, -252], [-12, -12]), TEXT, f"selection/World{name}"),
        text("Number", rect([0, 0], [1, 0], [10, 104], [-10, 144]), raw=["I", "II", "III", "IV"][w], size=28, color=ACCENT, font="fonts.title"),
        text("Name", rect([0, 0], [1, 0], [10, 56], [-10, 106]), size=36, font="fonts.title"),
        text("Progress", rect([0, 0], [1, 0], [10, 18], [-10, 56]), size=22, color=DIM)])


def world_selection(names):
    m = "Screen/WorldSelectionManager"
    cards = [world_card(w, n) for w, n in enumerate(names)]
    content = obj("Content", [full(), {"type": "CanvasGroup"}], [
        text("Title", rect([0, 1], [1, 1], [200, -110], [-280, -24]), key="SelectionChooseWorld", size=52, font="fonts.title"),
        icon_button("BackButton", rect([0, 1], [0, 1], [104, -100], [176, -28]), "Back", m, "BackButtonPressed", art_size=44),
        counter(m),
        obj("Worlds", [full()], cards),
        text("Controls", rect([0, 0], [1, 0], [40, 20], [-40, 60]), key="SelectionWorldControls", size=20, color=DIM),
        toast("UnlockHint"),
    ])
    screen = obj("Screen", [
        {"type": "Canvas", "fields": {"referenceWidth": 1280, "referenceHeight": 720}},
        {"type": "Animator", "fields": {"controller": "selection/WorldSelection"}},
        {"type": "WorldSelectionManager", "fields": {
            "_animator": {"ref": "Screen/Animator"},
            "_tessilCountController": {"ref": "Screen/Content/TessilCounter/TessilCountController"},
            "_tessilsCountAlert": {"ref": "Screen/TessilsAlert/SimpleAlertController"},
            "_simpleUnlockAlert": {"ref": "Screen/UnlockAlert/SimpleAlertController"},
            "_worldPanels": [{"ref": f"Screen/Content/Worlds/World{w}/WorldPanel"} for w in range(len(names))],
            "_unlockHint": {"ref": "Screen/Content/UnlockHint/ShowHideAnimationController"},
            "_unlockHintText": {"ref": "Screen/Content/UnlockHint/Text/UIText"},
            "_firstSelected": {"ref": "Screen/Content/Worlds/World0/WorldButton"}}},
        {"type": "HelpButtonState", "fields": {"BackButtonActive": True, "SelectButtonActive": True}},
    ], [content,
        alert("TessilsAlert", "SelectionTessilsTitle", "SelectionTessilsMessage", m),
        alert("UnlockAlert", "SelectionUnlockTitle", "SelectionUnlockMessage", m)])
    setup = obj("Setup", [{"type": "WorldSelectionSetup"}], comment="The hand-over record: the world the player came from.")
    return {"objects": [music(), camera(), setup, screen]}


if __name__ == "__main__":
    write(os.path.join(ANIM, "LevelSelection.controller.json"), screen_controller(True))
    write(os.path.join(ANIM, "WorldSelection.controller.json"), screen_controller(False))
    write(os.path.join(ANIM, "LevelPanel.controller.json"), card_controller())
    write(os.path.join(ANIM, "FinishedFace.controller.json"), finished_face_controller())
    write(os.path.join(ANIM, "TessilCounter.controller.json"), counter_controller())
    write(os.path.join(ANIM, "Alert.controller.json"), alert_controller())
    write(os.path.join(ANIM, "Toast.controller.json"), toast_controller())
    write(os.path.join(ANIM, "WorldLock.controller.json"), world_lock_controller())
    for prefab in (level_panel(), locked_face(), unfinished_face(), finished_face(), finished_tutorial_face(), world_lock()):
        write(os.path.join(PREFABS, prefab["name"] + ".prefab.json"), prefab)
    write(os.path.join(SCENES, "LevelSelection.scene.json"), level_selection())
    write(os.path.join(SCENES, "WorldSelection.scene.json"), world_selection(["Ocean", "Green", "Jungle", "Halloween"]))
