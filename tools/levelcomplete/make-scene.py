#!/usr/bin/env python3
"""Writes the level complete screen's scene data: content/scenes/LevelCompleteNarrow.scene.json and
its state machines content/anim/levelcomplete/{LevelComplete,Circle}.controller.json, and the level
card's leaderboard face content/prefabs/LevelPanelLeaderboard.prefab.json with
content/anim/levelcomplete/PanelLeaderboard.controller.json.

The layout is kept here as code (a 1280 x 720 canvas, positions from its centre) so that moving a
row moves everything that hangs on it; edit this file and run it again rather than the JSON.

Usage: make-scene.py            (from anywhere; writes into the repository)"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TEX = "levelcomplete/"
WHITE = [1, 1, 1, 1]
DIM = [0.72, 0.76, 0.85, 1]
GOLD = [1, 0.84, 0.3, 1]
PANEL = [1, 1, 1, 0.07]
CARD = [0.13, 0.16, 0.23, 1]  # the level card's inner colour


def rect(x0, y0, x1, y1):
    """A rectangle from the canvas centre (y up)."""
    return {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "offsetMin": [x0, y0], "offsetMax": [x1, y1]}}


def fill():
    return {"type": "RectTransform"}


def text(value="", size=28, color=None, align="MiddleCenter", key=None, rich=False):
    fields = {"text": value, "fontSize": size, "color": color or WHITE, "alignment": align,
              "raycastTarget": False}
    if rich:
        fields["richText"] = True
    comps = [{"type": "UIText", "fields": fields}]
    if key:
        comps.append({"type": "QXLocalization.LocalizedUIText", "fields": {"_key": key}})
    return comps


def image(texture=None, color=None):
    f = {"color": color or WHITE, "raycastTarget": False}
    if texture:
        f["texture"] = TEX + texture
    return {"type": "UIImage", "fields": f}


def group(alpha=1.0):
    return {"type": "CanvasGroup", "fields": {"alpha": alpha}}


def obj(name, components, children=None, comment=None, active=True):
    o = {"name": name}
    if comment:
        o["comment"] = comment
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def medal(name, r, path):
    return obj(name, [r, image("MedalBronze"),
                      {"type": "Medal", "fields": {"_medalImage": {"ref": path + "/UIImage"},
                                                    "_sprites": [TEX + "MedalBronze", TEX + "MedalSilver",
                                                                 TEX + "MedalGold"]}}])


S = "Screen/Content"  # reference prefix


def result_panel():
    p = S + "/Result"
    return obj("Result", [fill(), group(0)], [
        obj("Background", [rect(-600, -170, -20, 195), image(color=PANEL)]),
        obj("YourTimeLabel", [rect(-560, 140, -60, 180)] + text(size=26, color=DIM, align="MiddleLeft",
                                                                 key="LevelCompleteYourTime")),
        medal("Medal", rect(-560, 20, -440, 140), p + "/Medal"),
        obj("Time", [rect(-420, 50, -40, 140)] + text("0:00.000", 84, WHITE, "MiddleLeft")),
        obj("Difference", [rect(-420, 14, -40, 50)] + text("", 30, DIM, "MiddleLeft")),
        obj("NewBestTime", [rect(-580, -36, -40, 6), group(0)], [
            obj("Label", [fill()] + text(size=32, color=GOLD, key="LevelCompleteNewBestTime"))],
            comment="Shown by the NewBestTime trigger."),
        obj("BestTimeRow", [rect(-560, -95, -60, -50)], [
            obj("Label", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1]}}]
                + text(size=26, color=DIM, align="MiddleLeft", key="LevelCompleteBestTime")),
            medal("Medal", {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                                                                 "offsetMin": [0, 0], "offsetMax": [50, 0]}},
                  p + "/BestTimeRow/Medal"),
            obj("Time", [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1],
                                                               "offsetMin": [64, 0], "offsetMax": [0, 0]}}]
                + text("", 30, WHITE, "MiddleLeft"))]),
        obj("NextMedalRow", [rect(-560, -150, -60, -105)], [
            obj("Label", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 1]}}]
                + text(size=26, color=DIM, align="MiddleLeft", key="LevelCompleteNextMedal")),
            medal("Medal", {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1],
                                                                 "offsetMin": [0, 0], "offsetMax": [50, 0]}},
                  p + "/NextMedalRow/Medal"),
            obj("Time", [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [1, 1],
                                                               "offsetMin": [64, 0], "offsetMax": [0, 0]}}]
                + text("", 30, WHITE, "MiddleLeft"))],
            comment="The time the next better medal needs; hidden once the best time has gold."),
    ], comment="The run's time and medal, the difference to the previous best, the best time and the next medal.")


OBJECTIVES = [("Coins", "ObjectiveCoins", "LevelCompleteCoins"),
              ("Crystals", "ObjectiveCrystals", "LevelCompleteCrystals"),
              ("NoColorSwitch", "ObjectiveNoColorSwitch", "LevelCompleteNoColorSwitch"),
              ("ExtraStar", "ObjectiveExtraStar", "LevelCompleteExtraStar")]


def circle(i):
    name, icon, key = OBJECTIVES[i]
    path = S + "/Objectives/Circles/ObjectiveContainer%d" % i

    def local(x0, y0, x1, y1):  # inside the 120 x 250 container, from its top-left (y up from bottom)
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                     "offsetMin": [x0, y0], "offsetMax": [x1, y1]}}
    return obj("ObjectiveContainer%d" % i, [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "offsetMin": [0, -250],
                                              "offsetMax": [120, 0]}},
        {"type": "LayoutElement", "fields": {"preferredWidth": 120, "preferredHeight": 250}},
        {"type": "Animator", "fields": {"controller": "levelcomplete/Circle"}},
        {"type": "LevelCompleteCircle", "fields": {"_animator": {"ref": path + "/Animator"},
                                                    "_progressText": {"ref": path + "/Progress/HUDFadeText"}}}
    ], [
        obj("Ring", [local(0, 130, 120, 250), image("Ring")]),
        obj("Icon", [local(28, 158, 92, 222), image(icon)]),
        obj("Tessil", [local(0, 130, 120, 250), group(0)], [obj("Image", [fill(), image("Tessil")])],
            comment="The tessil of a done objective: dropped in by ShowTessilDrop, shown at once by ShowTessilInstantly."),
        obj("Lock", [local(36, 166, 84, 214), group(0)], [obj("Image", [fill(), image("Lock")])],
            comment="The no-colour-switch objective's lock until the level's coins and crystals are done."),
        obj("Progress", [local(-20, 80, 140, 124), group(0)] + text("", 40, WHITE, rich=True) +
            [{"type": "HUDFadeText", "fields": {"_text": {"ref": path + "/Progress/UIText"},
                                                 "_canvasGroup": {"ref": path + "/Progress/CanvasGroup"}}}]),
        obj("Label", [local(-20, 40, 140, 76)] + text(size=22, color=DIM, key=key)),
    ], comment="The %s objective." % name)


def objectives_panel():
    return obj("Objectives", [fill(), group(0)], [
        obj("Background", [rect(20, -170, 600, 195), image(color=PANEL)]),
        obj("Title", [rect(40, 140, 580, 180)] + text(size=26, color=DIM, key="LevelCompleteObjectives")),
        obj("Circles", [rect(30, -140, 590, 130),
                        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 18, "childAlignment": "UpperCenter"}}],
            [circle(i) for i in range(4)],
            comment="The four objective circles in objective order; the extra star's is hidden until that objective can be done, and the row closes up."),
        obj("LeaderboardOffline", [fill(), group(0)], [
            obj("Icon", [rect(52, -152, 92, -117), image("Offline", DIM)]),
            obj("Label", [rect(100, -157, 580, -112)] + text(size=22, color=DIM, align="MiddleLeft",
                                                                 key="LeaderboardOffline"))],
            comment="While the leaderboard loads (ShowLeaderboardLoading). No score comes back in this edition, so this is drawn as a calm offline line, not a spinner."),
    ], comment="The objectives: what was done before shows at once, what this run did drops in.")


def leaderboard_panel():
    p = S + "/Leaderboard"
    btn = lambda name, method, key, x0, x1: button(name, method, key, x0, x1, -155, -110,
                                                   nav={"mode": "Automatic"}, target=p + "/LevelCompleteLeaderboard",
                                                   size=24)
    friends = btn("FriendsButton", "FriendsButtonPressed", "LeaderboardFriends", 60, 290)
    everyone = btn("EveryoneButton", "EveryoneButtonPressed", "LeaderboardEveryone", 310, 540)
    return obj("Leaderboard", [fill(), group(0),
                               {"type": "LevelCompleteLeaderboard", "fields": {
                                   "_leaderboardNamesText": {"ref": p + "/Names/UIText"},
                                   "_leaderboardTimesText": {"ref": p + "/Times/UIText"},
                                   "_friendsButton": {"ref": p + "/FriendsButton/Button"},
                                   "_everyoneButton": {"ref": p + "/EveryoneButton/Button"}}}], [
        obj("Background", [rect(20, -170, 600, 195), image(color=PANEL)]),
        obj("Title", [rect(40, 140, 580, 180)] + text(size=26, color=DIM, key="LeaderboardTitle")),
        obj("Names", [rect(50, -95, 400, 125)] + text("", 30, WHITE, "MiddleLeft", rich=True)),
        obj("Times", [rect(400, -95, 570, 125)] + text("", 30, WHITE, "MiddleRight", rich=True)),
        friends, everyone,
    ], comment="The three scores around the player's own, in the scope the player chose (shared with the level cards).")


def button_text(key, size=32):
    """The label child of a ui/Button whose text comes from the string tables."""
    return obj("Text", [{"type": "RectTransform", "fields": {"offsetMin": [8, 0], "offsetMax": [-8, 0]}},
                        {"type": "UIText", "fields": {"text": "", "font": {"style": "fonts.body"}, "fontSize": size,
                                                      "color": {"style": "palette.text"}, "raycastTarget": False,
                                                      "resizeTextForBestFit": True, "resizeTextMinSize": 16,
                                                      "resizeTextMaxSize": size}},
                        {"type": "QXLocalization.LocalizedUIText", "fields": {"_key": key}}])


def button(name, method, key, x0, x1, y0=-300, y1=-220, nav=None, color=None, target="Screen/LevelCompleteController",
           size=32):
    over = {"RectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "offsetMin": [x0, y0],
                              "offsetMax": [x1, y1]},
            "Button": {"onClick": [{"target": {"ref": target}, "method": method}]},
            "Label/UIText": {"text": ""}}
    if nav:
        over["Button"]["navigation"] = nav
    if color:
        over["UIImage"] = {"color": color}
    return {"prefab": "ui/Button", "name": name, "overrides": over, "children": [button_text(key, size)]}


def fireworks():
    colors = [[1, 0.35, 0.35, 1], [0.35, 0.6, 1, 1], [1, 0.84, 0.3, 1], [0.45, 0.9, 0.55, 1], [1, 0.55, 0.85, 1]]
    spots = [(-7.0, 3.4, 0.0), (6.5, 3.9, 0.35), (-2.5, 4.4, 0.7), (3.0, 2.6, 1.05), (8.0, 1.4, 1.4)]
    out = []
    for n, ((x, y, t), c) in enumerate(zip(spots, colors)):
        out.append(obj("Burst%d" % n, [
            {"type": "ParticleSystem", "fields": {
                "maxParticles": 96, "simulationSpace": "World", "playOnAwake": True, "looping": True,
                "duration": 1.75, "rateOverTime": 0, "bursts": [{"time": t, "count": 48}],
                "startLifetime": 1.1, "startSize": 0.22, "startSpeed": 4.2, "shapeRadius": 0.05,
                "startColor": c, "gravityModifier": 0.25, "drag": 1.6, "blendMode": "Additive",
                "softness": 0.6,
                "sizeOverLifetime": {"linear": [0, 1, 1, 0.3]},
                "colorOverLifetime": {"colorKeys": [{"time": 0, "color": [1, 1, 1]}, {"time": 1, "color": [1, 1, 1]}],
                                      "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 0.6, "alpha": 0.8},
                                                    {"time": 1, "alpha": 0}]}}}],
            ))
        out[-1]["transform"] = {"position": [x, y, 12]}
    return obj("FireworksEffect", [], out, active=False,
               comment="Bursts of sparks over the screen, in five colours at staggered times; shown on a new best time and on a tutorial's first completion.")


def scene():
    nav = {"mode": "Horizontal", "wrapAround": True}
    content = obj("Content", [fill(), group(1)], [
        obj("Header", [fill(), group(0)], [
            obj("LevelNum", [rect(-600, 290, 600, 335)] + text("", 32, GOLD)),
            obj("LevelName", [rect(-600, 220, 600, 290)] + text("", 56, WHITE)),
        ], comment="World and level number (Roman world) over the level's name."),
        result_panel(),
        objectives_panel(),
        leaderboard_panel(),
        obj("TutorialDone", [rect(-600, -120, 600, 120), group(0)] + text(size=64, color=WHITE,
                                                                          key="LevelCompleteTutorialDone"),
            comment="The tutorial sequence's one line."),
        obj("Buttons", [fill(), group(0)], [
            button("RestartButton", "RestartButtonPressed", "LevelCompleteRestart", -310, -30, nav=nav),
            button("ContinueButton", "ContinueButtonPressed", "LevelCompleteContinue", 30, 310, nav=nav,
                   color={"style": "palette.primary"}),
            dict(button("LoadLeaderboardButton", "Reconenct", "LevelCompleteLoadLeaderboard", 340, 600, -300, -220,
                        nav=nav), active=False),
        ], comment="Continue (selected when the buttons show) and Restart; both work from the start. The load-leaderboard button only after a failed load."),
    ])
    screen_ref = "Screen/LevelCompleteController"
    r = S + "/Result"
    controller = {"type": "LevelCompleteController", "fields": {
        "_animator": {"ref": "Screen/Animator"},
        "_timeText": {"ref": r + "/Time/UIText"},
        "_differenceText": {"ref": r + "/Difference/UIText"},
        "_levelNameText": {"ref": S + "/Header/LevelName/UIText"},
        "_levelNumText": {"ref": S + "/Header/LevelNum/UIText"},
        "_levelCompleteCircles": [{"ref": S + "/Objectives/Circles/ObjectiveContainer%d/LevelCompleteCircle" % i}
                                  for i in range(4)],
        "_fireworksPS": {"ref": "FireworksEffect"},
        "_medal": {"ref": r + "/Medal/Medal"},
        "_yourBestTimeText": {"ref": r + "/BestTimeRow/Time/UIText"},
        "_yourBestTimeMedal": {"ref": r + "/BestTimeRow/Medal/Medal"},
        "_nextMedalGO": {"ref": r + "/NextMedalRow"},
        "_nextMedalTimeText": {"ref": r + "/NextMedalRow/Time/UIText"},
        "_nextMedalMedal": {"ref": r + "/NextMedalRow/Medal/Medal"},
        "_levelCompleteLeaderboard": {"ref": S + "/Leaderboard/LevelCompleteLeaderboard"},
        "_fireworksSoundPlayer": {"ref": "Jingle/Fireworks/SingleLongSoundPlayer"},
        "_finishedJingleSoundPlayer": {"ref": "Jingle/SingleLongSoundPlayer"},
        "ObjectiveContainer3": {"ref": S + "/Objectives/Circles/ObjectiveContainer3"},
        "_continueButton": {"ref": S + "/Buttons/ContinueButton"},
        "_loadLeaderboardButton": {"ref": S + "/Buttons/LoadLeaderboardButton"}}}
    return {"objects": [
        obj("Jingle", [
            {"type": "AudioSource", "fields": {"bypassEffects": True}},
            {"type": "SingleLongSoundPlayer", "fields": {"_audioSource": {"ref": "Jingle/AudioSource"},
                                                         "_audioClip": "music/LevelComplete", "_volume": 0.8,
                                                         "_autoStart": True}}],
            [obj("Fireworks", [
                {"type": "AudioSource", "fields": {"bypassEffects": True}},
                {"type": "SingleLongSoundPlayer", "fields": {"_audioSource": {"ref": "Jingle/Fireworks/AudioSource"},
                                                             "_audioClip": "game/Fireworks", "_volume": 0.35,
                                                             "_loop": True}}],
                comment="The fireworks' crackle, started with the fireworks.")],
            comment="The level complete jingle, started as the screen opens; both stop on continue and restart."),
        obj("Camera", [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                     "backgroundColor": [0.07, 0.09, 0.15, 1]}}],
            comment="Clears to night blue behind the interface and draws the fireworks."),
        obj("Setup", [{"type": "LevelCompleteSetup", "fields": {"_useTestSetup": False}}],
            comment="The hand-over record of the finished run; closing this scene forgets it. Test values for development (\"_useTestSetup\") are off."),
        fireworks(),
        obj("Screen", [
            {"type": "Canvas", "fields": {"referenceWidth": 1280, "referenceHeight": 720}},
            {"type": "Animator", "fields": {"controller": "levelcomplete/LevelComplete"}},
            controller,
            {"type": "LevelCompleteAnimationSoundController"},
            {"type": "GameScreenRecordingStopper", "fields": {"_levelCompleteController": {"ref": screen_ref}}},
        ], [content], comment="The level complete screen: time, medal, objectives and leaderboard, then Continue and Restart."),
    ]}


def clip(length, curves, events=None):
    c = {"length": length, "curves": curves}
    if events:
        c["events"] = events
    return c


def alpha(path, a, b, t0=0.0, t1=0.3):
    return {"path": path, "type": "CanvasGroup", "field": "alpha", "curve": {"easeInOut": [t0, a, t1, b]}}


def hold(path, v):
    return {"path": path, "type": "CanvasGroup", "field": "alpha", "curve": {"constant": [0, 1, v]}}


def slide_y(path, a, b, t1=0.35):
    return {"path": path, "type": "RectTransform", "field": "anchoredPosition.y", "curve": {"easeInOut": [0, a, t1, b]}}


def interactable(path, on):
    """A hidden group's controls are neither reached by moves nor hit by taps."""
    v = 1 if on else 0
    return [{"path": path, "type": "CanvasGroup", "field": f, "curve": {"constant": [0, 1, v]}}
            for f in ("interactable", "blocksRaycasts")]


def trig(p):
    return [{"parameter": p, "mode": "If"}]


def main_controller():
    C = "Content"
    return {
        "comment": "The level complete screen (LevelCompleteController): one layer per part so that the sequence's triggers and bools act independently.",
        "parameters": {p: {"type": "trigger"} for p in
                       ["StartNormal", "StartSimple", "NewBestTime", "ShowButtons", "ShowLeaderboard", "FadeOut",
                        "MoveDown"]} | {"ShowObjectives": {"type": "bool", "default": False},
                                        "ShowLeaderboardLoading": {"type": "bool", "default": False}},
        "layers": [
            {"name": "Base", "defaultState": "Hidden", "states": [
                {"name": "Hidden", "clip": clip(0, [hold(C + "/Header", 0), hold(C + "/Result", 0),
                                                  hold(C + "/TutorialDone", 0), hold(C, 1)]),
                 "transitions": [{"to": "Normal", "conditions": trig("StartNormal")},
                                 {"to": "Simple", "conditions": trig("StartSimple")}]},
                {"name": "Normal", "clip": clip(0.45, [alpha(C + "/Header", 0, 1, 0, 0.3), alpha(C + "/Result", 0, 1, 0.1, 0.45),
                                                     hold(C + "/TutorialDone", 0), hold(C, 1),
                                                     slide_y(C + "/Header", 40, 0, 0.35)],
                                                 [{"time": 0.0, "function": "MoveTransitionSound"}])},
                {"name": "Simple", "clip": clip(0.6, [alpha(C + "/Header", 0, 1, 0, 0.3), hold(C + "/Result", 0),
                                                    alpha(C + "/TutorialDone", 0, 1, 0.2, 0.6), hold(C, 1),
                                                    slide_y(C + "/Header", 40, 0, 0.35)],
                                                [{"time": 0.0, "function": "MoveTransitionSound"}])},
                {"name": "MovingDown", "writeDefaults": False,
                 "clip": clip(0.4, [alpha(C, 1, 0, 0, 0.4), slide_y(C, 0, -220, 0.4)],
                              [{"time": 0.0, "function": "Woosh1Sound"}])},
                {"name": "FadingOut", "writeDefaults": False, "clip": clip(0.4, [alpha(C, 1, 0, 0, 0.4)])},
            ], "anyState": [{"to": "MovingDown", "conditions": trig("MoveDown")},
                            {"to": "FadingOut", "conditions": trig("FadeOut")}]},
            {"name": "Objectives", "defaultState": "ObjectivesHidden", "states": [
                {"name": "ObjectivesHidden", "clip": clip(0, [hold(C + "/Objectives", 0)]),
                 "transitions": [{"to": "ObjectivesShown", "conditions": [{"parameter": "ShowObjectives", "mode": "If"}]}]},
                {"name": "ObjectivesShown", "clip": clip(0.35, [alpha(C + "/Objectives", 0, 1, 0, 0.35)],
                                                           [{"time": 0.0, "function": "RevealObjectivesSound"}]),
                 "transitions": [{"to": "ObjectivesHiding", "conditions": [{"parameter": "ShowObjectives", "mode": "IfNot"}]}]},
                {"name": "ObjectivesHiding", "clip": clip(0.3, [alpha(C + "/Objectives", 1, 0, 0, 0.3)]),
                 "transitions": [{"to": "ObjectivesHidden", "exitTime": 1}]},
            ]},
            {"name": "Buttons", "defaultState": "ButtonsHidden", "states": [
                {"name": "ButtonsHidden", "clip": clip(0, [hold(C + "/Buttons", 0)]),
                 "transitions": [{"to": "ButtonsShown", "conditions": trig("ShowButtons")}]},
                {"name": "ButtonsShown", "clip": clip(0.35, [alpha(C + "/Buttons", 0, 1, 0, 0.3),
                                                           slide_y(C + "/Buttons", -40, 0, 0.35)],
                                                       [{"time": 0.0, "function": "Woosh0Sound"}])},
            ]},
            {"name": "BestTime", "defaultState": "NoNews", "states": [
                {"name": "NoNews", "clip": clip(0, [hold(C + "/Result/NewBestTime", 0)]),
                 "transitions": [{"to": "NewBestTime", "conditions": trig("NewBestTime")}]},
                {"name": "NewBestTime", "clip": clip(0.5, [
                    alpha(C + "/Result/NewBestTime", 0, 1, 0, 0.2),
                    {"path": C + "/Result/NewBestTime", "type": "Transform", "field": "localScale.x",
                     "curve": {"keys": [[0, 1.6], [0.3, 0.95], [0.5, 1]]}},
                    {"path": C + "/Result/NewBestTime", "type": "Transform", "field": "localScale.y",
                     "curve": {"keys": [[0, 1.6], [0.3, 0.95], [0.5, 1]]}}])},
            ]},
            {"name": "Leaderboard", "defaultState": "BoardHidden", "states": [
                {"name": "BoardHidden", "clip": clip(0, [hold(C + "/Leaderboard", 0), hold(C + "/Objectives/LeaderboardOffline", 0)]
                                                     + interactable(C + "/Leaderboard", False)),
                 "transitions": [{"to": "BoardLoading", "conditions": [{"parameter": "ShowLeaderboardLoading", "mode": "If"}]}]},
                {"name": "BoardLoading", "clip": clip(0.6, [hold(C + "/Leaderboard", 0),
                                                          alpha(C + "/Objectives/LeaderboardOffline", 0, 1, 0, 0.6)]
                                                    + interactable(C + "/Leaderboard", False)),
                 "transitions": [{"to": "BoardHidden", "conditions": [{"parameter": "ShowLeaderboardLoading", "mode": "IfNot"}]}]},
                {"name": "BoardShown", "clip": clip(0.35, [alpha(C + "/Leaderboard", 0, 1, 0, 0.35),
                                                         hold(C + "/Objectives/LeaderboardOffline", 0)]
                                                   + interactable(C + "/Leaderboard", True))},
            ], "anyState": [{"to": "BoardShown", "conditions": trig("ShowLeaderboard")}]},
        ]}


def circle_controller():
    return {
        "comment": "One objective circle of the level complete screen (LevelCompleteCircle).",
        "parameters": {p: {"type": "trigger"} for p in ["ShowTessilInstantly", "ShowTessilDrop", "ShowLock", "Unlock"]},
        "layers": [
            {"name": "Tessil", "defaultState": "Empty", "states": [
                {"name": "Empty", "clip": clip(0, [hold("Tessil", 0)]),
                 "transitions": [{"to": "Filled", "conditions": trig("ShowTessilInstantly")},
                                 {"to": "Dropping", "conditions": trig("ShowTessilDrop")}]},
                {"name": "Filled", "clip": clip(0, [hold("Tessil", 1)])},
                {"name": "Dropping", "clip": clip(0.45, [
                    alpha("Tessil", 0, 1, 0, 0.15),
                    {"path": "Tessil", "type": "Transform", "field": "localScale.x",
                     "curve": {"keys": [[0, 2.4], [0.3, 0.9], [0.45, 1]]}},
                    {"path": "Tessil", "type": "Transform", "field": "localScale.y",
                     "curve": {"keys": [[0, 2.4], [0.3, 0.9], [0.45, 1]]}}])},
            ]},
            {"name": "Lock", "defaultState": "Open", "states": [
                {"name": "Open", "clip": clip(0, [hold("Lock", 0),
                                                 {"path": "Icon", "type": "UIImage", "field": "color.a", "curve": {"constant": [0, 1, 1]}}]),
                 "transitions": [{"to": "Locked", "conditions": trig("ShowLock")}]},
                {"name": "Locked", "clip": clip(0, [hold("Lock", 1),
                                                   {"path": "Icon", "type": "UIImage", "field": "color.a", "curve": {"constant": [0, 1, 0.25]}}]),
                 "transitions": [{"to": "Unlocking", "conditions": trig("Unlock")}]},
                {"name": "Unlocking", "clip": clip(0.5, [
                    alpha("Lock", 1, 0, 0, 0.5),
                    {"path": "Lock", "type": "Transform", "field": "localScale.x", "curve": {"easeInOut": [0, 1, 0.5, 1.5]}},
                    {"path": "Lock", "type": "Transform", "field": "localScale.y", "curve": {"easeInOut": [0, 1, 0.5, 1.5]}},
                    {"path": "Icon", "type": "UIImage", "field": "color.a", "curve": {"easeInOut": [0, 0.25, 0.5, 1]}}]),
                 "transitions": [{"to": "Open", "exitTime": 1}]},
            ]},
        ]}


def panel_face():
    """The level card's leaderboard face (LevelPanelLeaderboard): it fills the card's face area;
    the waiting (offline) line runs along its bottom edge, below the finished face's objectives,
    and a loaded board covers the finished face."""
    R = "LevelPanelLeaderboard"

    def at(x0, y0, x1, y1):  # fractions of the face
        return {"type": "RectTransform", "fields": {"anchorMin": [x0, y0], "anchorMax": [x1, y1]}}

    def strip(x0, y0, x1, y1, right=1):  # units from the bottom-left (x1 from the right edge when right=1)
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [right, 0],
                                                     "offsetMin": [x0, y0], "offsetMax": [x1, y1]}}

    def wrapped(comps):
        comps[0]["fields"].update({"horizontalOverflow": "Wrap", "verticalOverflow": "Overflow"})
        return comps

    def scope_button(name, method, key, x0, x1):
        return {"prefab": "ui/Button", "name": name, "overrides": {
            "RectTransform": {"anchorMin": [x0, 0.02], "anchorMax": [x1, 0.24], "offsetMin": [0, 0], "offsetMax": [0, 0]},
            "Button": {"onClick": [{"target": {"ref": R + "/LevelPanelLeaderboard"}, "method": method}]},
            "Label/UIText": {"text": ""}},
            "children": [button_text(key, 20)]}
    return {
        "name": R,
        "comment": "A level card's small leaderboard: names and times of the three scores around the player's own, and the two scope buttons. The full-leaderboard view is not shown in this edition. While a request waits it shows a calm offline line (no score comes back in this edition).",
        "components": [
            {"type": "RectTransform"},
            {"type": "CanvasGroup"},
            {"type": "Animator", "fields": {"controller": "levelcomplete/PanelLeaderboard", "updateMode": "UnscaledTime"}},
            {"type": "LevelPanelLeaderboard", "fields": {
                "_canvasGroup": {"ref": R + "/CanvasGroup"},
                "_leaderboardNamesText": {"ref": R + "/Board/Names/UIText"},
                "_leaderboardTimesText": {"ref": R + "/Board/Times/UIText"},
                "_friendsButton": {"ref": R + "/Board/FriendsButton/Button"},
                "_everyoneButton": {"ref": R + "/Board/EveryoneButton/Button"},
                "_animator": {"ref": R + "/Animator"}}}],
        "children": [
            obj("Offline", [strip(6, 6, -6, 58), group(0)], [
                obj("Icon", [strip(0, 12, 28, 40, right=0), image("Offline", DIM)]),
                obj("Label", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                   "offsetMin": [36, 0], "offsetMax": [0, 0]}}]
                    + wrapped(text(size=16, color=DIM, align="MiddleLeft", key="LeaderboardOffline")))],
                comment="The waiting look: one calm line along the bottom of the card, under the objectives."),
            obj("Board", [fill(), group(0)], [
                obj("Plate", [fill(), image(color=CARD)],
                    comment="Covers the finished face under a loaded leaderboard."),
                obj("Names", [at(0.03, 0.28, 0.68, 0.98)] + text("", 22, WHITE, "MiddleLeft", rich=True)),
                obj("Times", [at(0.68, 0.28, 0.97, 0.98)] + text("", 22, WHITE, "MiddleRight", rich=True)),
                scope_button("FriendsButton", "FriendsButtonPressed", "LeaderboardFriends", 0.03, 0.485),
                scope_button("EveryoneButton", "EveryoneButtonPressed", "LeaderboardEveryone", 0.515, 0.97)]),
        ]}


def panel_face_controller():
    return {
        "comment": "The level card's leaderboard face (LevelPanelLeaderboard): the waiting look while LeaderboardLoading, the board once ShowLeaderboard.",
        "parameters": {"LeaderboardLoading": {"type": "bool", "default": False},
                       "ShowLeaderboard": {"type": "bool", "default": False}},
        "layers": [{"name": "Base", "defaultState": "Empty", "states": [
            {"name": "Empty", "clip": clip(0, [hold("Offline", 0), hold("Board", 0)] + interactable("Board", False)),
             "transitions": [{"to": "Shown", "conditions": [{"parameter": "ShowLeaderboard", "mode": "If"}]},
                             {"to": "Waiting", "conditions": [{"parameter": "LeaderboardLoading", "mode": "If"}]}]},
            {"name": "Waiting", "clip": clip(0.5, [alpha("Offline", 0, 1, 0, 0.5), hold("Board", 0)] + interactable("Board", False)),
             "transitions": [{"to": "Shown", "conditions": [{"parameter": "ShowLeaderboard", "mode": "If"}]},
                             {"to": "Empty", "conditions": [{"parameter": "LeaderboardLoading", "mode": "IfNot"}]}]},
            {"name": "Shown", "clip": clip(0.3, [hold("Offline", 0), alpha("Board", 0, 1, 0, 0.3)] + interactable("Board", True),
                                           [{"time": 0.3, "function": "ShowAnimationDidFinish"}])},
        ]}]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("content/scenes/LevelCompleteNarrow.scene.json", scene())
    write("content/anim/levelcomplete/LevelComplete.controller.json", main_controller())
    write("content/anim/levelcomplete/Circle.controller.json", circle_controller())
    write("content/prefabs/LevelPanelLeaderboard.prefab.json", panel_face())
    write("content/anim/levelcomplete/PanelLeaderboard.controller.json", panel_face_controller())
    print("level complete scene and state machines written")
