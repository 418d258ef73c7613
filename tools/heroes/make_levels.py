#!/usr/bin/env python3
"""Writes the small level the play tests start from (tests/fixtures/play/level.json). It keeps a
shell of its own, made for the tests: its effects are one fixture template per effect field, so a
test can tell which one was shown. The shell holds the data object with the roster, the sound,
effects and ads objects, the camera, the HUD with its panels and touch controls, the
level-complete screen and the play manager. Run from the repository root:

    python3 tools/heroes/make_levels.py
"""
import json
import os
import sys

# The level shell's names for the effects controller's fields and the hero's sound clips.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from level_shell import CLIPS, SFX_FIELDS  # noqa: E402

ROSTER = ["Rodwe", "Yoste", "Whilot", "Crowne", "Mubu", "Timene", "Scarte", "Vodrom"]
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from layers import LAYERS as L  # noqa: E402
from sounds import effect_path  # noqa: E402


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def text(name, ident, x, y, value, anchor=(0, 1)):
    return {"name": name, "id": ident, "behaviours": [rect(x, y, 320, 70, anchor),
                                                        {"type": "Text", "text": value, "fontSize": 44}]}


def image(name, ident, x, y, sprite, w=64, h=64, anchor=(0, 1)):
    return {"name": name, "id": ident, "behaviours": [rect(x, y, w, h, anchor), {"type": "Image", "sprite": sprite}]}


def call(target, behaviour, operation):
    return {"target": target, "behaviour": behaviour, "operation": operation}


def button(name, ident, x, y, sprite, click=None, down=None, up=None, anchor=(0.5, 0.5), size=120):
    b = {"type": "Button"}
    if click:
        b["onClick"] = click
    if down:
        b["onPointerDown"] = down
    if up:
        b["onPointerUp"] = up
    return {"name": name, "id": ident, "behaviours": [rect(x, y, size, size, anchor), {"type": "Image", "sprite": sprite}, b]}


def panel(name, ident, y, children, active=True, behaviours=()):
    return {"name": name, "id": ident, "active": active,
            "behaviours": [rect(0, y, 800, 560), {"type": "Image", "sprite": "sprites/ui/panel.svg"}, *behaviours],
            "children": children}


def shell(effect, level_number=1, next_level=11, max_time=120.0, thresholds=(90, 60, 30, 30)):
    gpm = "#gameplay"
    mobile = "#mobileUI"
    three, two, one, nxt = thresholds
    hud = {
        "name": "HUD", "id": "hud",
        "behaviours": [{"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}],
        "children": [
            image("img_Coin_Count", "imgCoin", 60, -50, "sprites/ui/hud_coin.svg"),
            text("CoinCount", "txtCoins", 230, -50, " x 0"),
            image("img_Spell_Count", "imgSpell", 60, -130, "sprites/ui/hud_spell.svg"),
            text("SpellCount", "txtSpells", 230, -130, " x 0"),
            text("Score", "txtScore", 960, -50, "Score: 0", anchor=(0, 1)),
            text("Timer", "txtTimer", 1700, -50, "0 x", anchor=(0, 1)),
            image("image_Heart_1", "heart1", 60, -210, "sprites/ui/hud_heart_full.svg", 64, 58),
            image("image_Heart_2", "heart2", 130, -210, "sprites/ui/hud_heart_full.svg", 64, 58),
            image("image_Heart_3", "heart3", 200, -210, "sprites/ui/hud_heart_full.svg", 64, 58),
            button("PauseButton", "pauseButton", -80, -80, "sprites/ui/button_pause.svg",
                   click=[call(gpm, "GamePlayManager", "ShowPausePanel")], anchor=(1, 1)),
            {"name": "MobileUI", "id": "mobileUI", "behaviours": [rect(0, 0, 1920, 1080), {"type": "MobileUIControllers"}],
             "children": [
                 button("Left", "btnLeft", -760, -380, "sprites/ui/touch_left.svg",
                        down=[call(mobile, "MobileUIControllers", "MobileMoveLeft")],
                        up=[call(mobile, "MobileUIControllers", "MobileMoveStop")], size=160),
                 button("Right", "btnRight", -560, -380, "sprites/ui/touch_right.svg",
                        down=[call(mobile, "MobileUIControllers", "MobileMoveRight")],
                        up=[call(mobile, "MobileUIControllers", "MobileMoveStop")], size=160),
                 button("Fire", "btnFire", 560, -380, "sprites/ui/touch_fire.svg",
                        down=[call(mobile, "MobileUIControllers", "MobileFireSpells")], size=160),
                 button("JumpButton", "btnJump", 760, -380, "sprites/ui/touch_jump.svg",
                        down=[call(mobile, "MobileUIControllers", "MobileJump")], size=160),
             ]},
            panel("PanelPause", "panelPause", 1200, [
                button("Resume", "btnResume", 0, -60, "sprites/ui/button_resume.svg",
                       click=[call(gpm, "GamePlayManager", "HidePausePanel")]),
                button("Menu", "btnMenu", 160, -60, "sprites/ui/button_map.svg",
                       click=[call(gpm, "GamePlayManager", "MainMenu")]),
                button("Sound", "btnSound", -90, 120, "sprites/ui/button_sound_on.svg",
                       click=[call("#audio", "AudioManager", "ToggleSound")]),
                button("MusicSwitch", "btnMusic", 90, 120, "sprites/ui/button_music_on.svg",
                       click=[call("#audio", "AudioManager", "ToggleMusic")]),
            ], active=False),
            panel("GameOverPanel", "gameOverPanel", 1200, [
                text("Hint", "txtHint", 0, 90, "Don't give up!", anchor=(0.5, 0.5)),
                button("Restart", "btnRestart", -100, -60, "sprites/ui/button_restart.svg",
                       click=[call(gpm, "GamePlayManager", "RestartLevel")]),
                button("Menu", "btnOverMenu", 100, -60, "sprites/ui/button_map.svg",
                       click=[call(gpm, "GamePlayManager", "MainMenu")]),
                button("WatchAd", "btnAd", 0, 120, "sprites/ui/button_ad.svg",
                       click=[call(gpm, "GamePlayManager", "AdsReward")]),
            ], behaviours=[{"type": "GameOverHint", "text": "#txtHint"}]),
            {"name": "RestartNotice", "behaviours": [rect(0, 0, 1920, 1080), {
                "type": "RestartNotice", "plate": "#restartPlate", "cause": "#txtCause", "hearts": "#txtHearts"}],
             "children": [{"name": "RestartPlate", "id": "restartPlate", "active": False,
                           "behaviours": [rect(0, 0, 560, 240)], "children": [
                               text("Cause", "txtCause", 0, 40, "", anchor=(0.5, 0.5)),
                               text("HeartsLeft", "txtHearts", 0, -45, "", anchor=(0.5, 0.5))]}]},
            panel("LevelCompleteMenu", "levelComplete", 0, [
                image("Star1", "star1", -220, 120, "sprites/ui/star_empty.svg", 197, 189, anchor=(0.5, 0.5)),
                image("Star2", "star2", 0, 150, "sprites/ui/star_empty.svg", 197, 189, anchor=(0.5, 0.5)),
                image("Star3", "star3", 220, 120, "sprites/ui/star_empty.svg", 197, 189, anchor=(0.5, 0.5)),
                text("LevelScore", "txtLevelScore", 0, -40, "0", anchor=(0.5, 0.5)),
                button("Next", "btnNext", 120, -180, "sprites/ui/button_next.svg"),
                button("Retry", "btnRetry", -120, -180, "sprites/ui/button_restart.svg",
                       click=[call(gpm, "GamePlayManager", "RestartLevel")]),
            ], active=False, behaviours=[{
                "type": "LevelCompleteController", "buttonNext": "#btnNext", "goldenStar": "sprites/ui/star_filled.svg",
                "Star1": "#star1", "Star2": "#star2", "Star3": "#star3", "textScore": "#txtLevelScore",
                "levelNumber": level_number, "nextLevelNumber": next_level,
                "ScoreForThreeStars": three, "ScoreForTwoStars": two, "ScoreForOneStars": one,
                "ScoreForNextLevel": nxt, "animStartDelay": 0.5, "animDelay": 0.4}]),
            panel("RatePanel", "ratePanel", 0, [], active=False),
        ],
    }
    return [
        {"name": "Data", "behaviours": [
            {"type": "DataController"},
            {"type": "WizardArray", "wizardPrefabs": [f"templates/wizards/{n}.json" for n in ROSTER]}]},
        {"name": "Ads", "behaviours": [{"type": "AdsManager"}]},
        {"name": "Music", "id": "music", "behaviours": [
            {"type": "MusicPlayer", "clip": "sounds/music/meadow.ogg", "volume": 0.7, "loop": True}]},
        {"name": "Audio", "id": "audio", "behaviours": [{
            "type": "AudioManager", "playerAudio": {c: effect_path(c) for c in CLIPS}, "BGMusic": "#music",
            "buttonSound": "#btnSound", "buttonMusic": "#btnMusic",
            "imageSoundOn": "sprites/ui/button_sound_on.svg", "imageSoundOff": "sprites/ui/button_sound_off.svg",
            "imageMusicOn": "sprites/ui/button_music_on.svg", "imageMusicOff": "sprites/ui/button_music_off.svg"}]},
        {"name": "Effects", "behaviours": [{"type": "SFXController", "sfx": {f: effect(f) for f in SFX_FIELDS}}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
         "behaviours": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraControl"}]},
        hud,
        {"name": "GamePlay", "id": "gameplay", "behaviours": [{
            "type": "GamePlayManager", "restartDelay": 2.0, "coinValue": 10, "heartValue": 20, "enemyCoinValue": 50,
            "ImageCoinAd": "#imgCoin", "maxTime": max_time,
            "ui": {"textCoinCount": "#txtCoins", "textScore": "#txtScore", "textTimer": "#txtTimer",
                   "textSpells": "#txtSpells", "heart1": "#heart1", "heart2": "#heart2", "heart3": "#heart3",
                   "emptyHeart": "sprites/ui/hud_heart_empty.svg", "fullHeart": "sprites/ui/hud_heart_full.svg",
                   "pauseButton": "#pauseButton", "gameOverPanel": "#gameOverPanel",
                   "levelCompleteMenu": "#levelComplete", "panelMobileUI": "#mobileUI",
                   "panelPause": "#panelPause", "ratePanelgame": "#ratePanel"}}]},
    ]


def box(name, tag, layer, x, y, w, h, trigger=False, sprite=None, behaviours=(), children=None, body=None):
    o = {"name": name, "tag": tag, "layer": layer, "position": [x, y],
         "behaviours": [*(body or []), {"type": "BoxCollider", "size": [w, h], "isTrigger": trigger}, *behaviours]}
    if sprite:
        o["behaviours"].append({"type": "SpriteRenderer", "sprite": sprite, "drawMode": "Tiled", "size": [w, h]})
    if children:
        o["children"] = children
    return o


def ground(name, left, right, top, tile="sprites/tiles/meadow/ground_top.svg"):
    return box(name, "Ground", L["Ground"], (left + right) / 2, top - 0.5, right - left, 1.0, sprite=tile)


def test_level():
    # Effects are made from one template per effect field, so tests can tell which one was shown.
    effect = lambda f: f"fx/{f}.json"
    world = [ground("Ground", -20, 40, -0.6)]
    return {"name": "Level", "objects": shell(effect) + world}


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("tests/fixtures/play/level.json", test_level())
