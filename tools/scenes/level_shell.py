"""What every level scene holds besides its world: sound, effects, ads, camera with parallax, the
HUD with its panels and touch controls, the level-complete screen, the router and the play
manager. Written once as the template templates/level/shell.json; the level's own numbers are its
parameters ("$name" values), which each level's map gives as map properties."""
import os
import sys

from ui import (T, CREAM, PLUM, call, canvas, icon_button, label, obj, picture, rect, stretch, text, text_button,
                image, button, focus_scope, with_focus)

from settings import open_button, settings_screen  # noqa: E402
from controls import controls_screen  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from sounds import effect_path  # noqa: E402

SFX_FIELDS = [
    "sfx_coin_pickup", "sfx_bullet_pickup", "sfx_lands_pickup", "sfx_fragement_1", "sfx_fragement_2",
    "sfx_fragement_3", "sfx_fragement_4", "sfx_blackfragement_1", "sfx_blackfragement_2",
    "sfx_blackfragement_3", "sfx_blackfragement_4", "sfx_winterblackfragement_1",
    "sfx_winterblackfragement_2", "sfx_winterblackfragement_3", "sfx_winterblackfragement_4", "sfx_splash",
    "sfx_enemy_explosion", "sfx_enemy_wolf", "sfx_enemy_scarab", "sfx_enemy_porcupine", "sfx_enemy_darkbeast",
    "sfx_enemy_purplescarab", "sfx_enemy_blackbear", "sfx_enemy_caverat", "sfx_enemy_shardlizard",
    "sfx_enemy_cavecaterpillar", "sfx_enemy_meatbug", "sfx_enemy_fish", "sfx_enemy_greenfish",
    "sfx_enemy_pinkfish", "sfx_heart_pickup", "sfx_spells_pickup", "sfx_coin_reward", "sfx_heart_reward",
    "sfx_spell_hit", "sfx_coin_ad",
]
CLIPS = ["playerJump", "coinPickup", "heartPickup", "fireSpells", "enemyExplosion", "breakCrates", "waterSplash",
         "collectSpells", "bookFound", "enemyHit", "playerDied", "playerHurt", "levelcleared"]

ROUTER = "#router"
CHANGER = "#router"
MOBILE = "#mobileUI"


def hud_counter(icon_name, oid_icon, sprite, text_name, oid_text, value, y, colour=PLUM):
    return [picture(icon_name, sprite, (56, y), (56, 56), anchor=(0, 1), oid=oid_icon),
            obj(text_name, [rect((190, y), (200, 56), (0, 1)), text(value, 38, colour, "MiddleLeft")],
                oid=oid_text)]


def sound_switches(prefix):
    return [
        icon_button(f"{prefix}Sound", "sprites/ui/button_sound_on.svg", (-260, -150),
                    [call(ROUTER, "Router", "ToggleSound")], size=(110, 110), oid=f"{prefix.lower()}Sound"),
        icon_button(f"{prefix}Music", "sprites/ui/button_music_on.svg", (260, -150),
                    [call(ROUTER, "Router", "ToggleMusic")], size=(110, 110), oid=f"{prefix.lower()}Music"),
    ]


def panel(name, oid, title, children, y, active=True, size=(800, 520), sprite="sprites/ui/panel.svg"):
    return obj(name, [rect((0, y), size), image(sprite)], oid=oid, active=active, children=[
        # The ribbon stays clear of the HUD's score line above the panel.
        picture("Ribbon", "sprites/ui/ribbon.svg", (0, size[1] / 2 - 30), (440, 94), children=[
            label("Title", title, (0, 8), (400, 60), 40, "#ffffff")]),
        *children])


def coin_ad_button(pos):
    """Watch an ad for 200 coins (the play manager's rewarded ad)."""
    return obj("WatchAdForCoins", [rect(pos, (300, 96)), image("sprites/ui/button_wide_green.svg"),
                                   button([call("#gameplay", "GamePlayManager", "AdsReward")])], children=[
        picture("AdMarker", "sprites/ui/ad_marker.svg", (-104, 4), (50, 50)),
        label("Caption", "+200", (6, 4), (140, 60), 40, "#ffffff"),
        picture("Coin", "sprites/ui/hud_coin.svg", (100, 4), (48, 48)),
    ])


def pause_panel():
    # The pause key and the back key resume (ResumeShortcut), once the game stands paused.
    return with_focus(panel("PanelPause", "panelPause", T("pause.title"), [
        icon_button("Resume", "sprites/ui/button_resume.svg", (0, 40), [call(ROUTER, "Router", "HidePausePanel")],
                    size=(150, 150), oid="resume", extra=[{"type": "ResumeShortcut", "keys": ["Pause", "Back"]}]),
        icon_button("Restart", "sprites/ui/button_restart.svg", (-200, 40),
                    [call(CHANGER, "SceneChanger", "LoadCurrentScene")], size=(110, 110)),
        icon_button("Map", "sprites/ui/button_map.svg", (200, 40), [call(CHANGER, "SceneChanger", "LoadScene", "Game")],
                    size=(110, 110)),
        *sound_switches("Pause"),
        coin_ad_button((0, -150)),
        open_button((330, 190), (0.5, 0.5)),  # the settings screen, over the pause
    ], y=1200, active=False), first=["#resume"])


def game_over_panel():
    # The line under the title says why the game is over.
    over = panel("GameOverPanel", "gameOverPanel", T("gameOver.title"), [
        label("Hint", T("gameOver.hint"), (0, 90), (600, 60), 36, oid="gameOverHint"),
        icon_button("Retry", "sprites/ui/button_restart.svg", (-110, -60),
                    [call(CHANGER, "SceneChanger", "LoadCurrentScene")], size=(140, 140), oid="gameOverRetry"),
        icon_button("Map", "sprites/ui/button_map.svg", (110, -60), [call(CHANGER, "SceneChanger", "LoadScene", "Game")],
                    size=(140, 140)),
        coin_ad_button((0, -185)),
    ], y=1200)
    over["behaviours"].append({"type": "GameOverHint", "text": "#gameOverHint", "timeUp": "gameOver.timeUp",
                               "water": "gameOver.water", "outOfHearts": "gameOver.outOfHearts",
                               "fell": "gameOver.fell"})
    # Back goes back a screen, to the level map.
    return with_focus(over, first=["#gameOverRetry"], back=[call(CHANGER, "SceneChanger", "LoadScene", "Game")])


def breakdown():
    """What the run took and what each star asks for, filled in by LevelBreakdown."""
    def item(name, icon, x, oid):
        return [picture(f"{name}Icon", icon, (x, 0), (44, 44)),
                label(name, "0", (x + 62, 0), (90, 44), 32, align="MiddleLeft", oid=oid)]
    return obj("Breakdown", [rect((0, -135), (720, 50)), {
        "type": "LevelBreakdown", "screen": "#levelComplete", "coins": "#bdCoins", "enemies": "#bdEnemies",
        "timeLeft": "#bdTime", "needs": "#bdNeeds", "secrets": "#bdSecrets"}], children=[
        *item("Coins", "sprites/ui/hud_coin.svg", -250, "bdCoins"),
        *item("Enemies", "sprites/enemies/scarab_walk_0.svg", -60, "bdEnemies"),
        *item("TimeLeft", "sprites/ui/hud_clock.svg", 130, "bdTime"),
    ])


def level_complete_screen(level, next_scene):
    size = (800, 560)
    stars = [obj(f"Star{i + 1}", [rect((-215 + 215 * i, 70 + (25 if i == 1 else 0)), (197, 189)),
                                  image("sprites/ui/star_empty.svg", raycast=False)], oid=f"star{i + 1}")
             for i in range(3)]
    return panel("LevelCompleteMenu", "levelComplete", T("complete.title"), [
        *stars,
        label("StarsNeed", "", (0, -48), (700, 34), 24, oid="bdNeeds"),
        # Only in a level with secrets (LevelBreakdown switches it off elsewhere): it shares the
        # line with what the stars need, which moves as far left as this sits right.
        label("Secrets", "", (200, -48), (340, 34), 24, oid="bdSecrets"),
        label("ScoreCaption", T("complete.score"), (-88, -88), (160, 50), 32, align="MiddleRight"),
        obj("LevelScore", [rect((108, -88), (200, 60)), text("0", 48, PLUM, "MiddleLeft")], oid="levelScore"),
        breakdown(),
        # Hidden until what the screen shows as earned is on disk (the controller shows them).
        icon_button("Retry", "sprites/ui/button_restart.svg", (-200, -215),
                    [call(CHANGER, "SceneChanger", "LoadCurrentScene")], size=(110, 110), oid="buttonRetry",
                    active=False),
        icon_button("Map", "sprites/ui/button_map.svg", (0, -215), [call(CHANGER, "SceneChanger", "LoadScene", "Game")],
                    size=(110, 110), oid="buttonMap", active=False),
        icon_button("Next", "sprites/ui/button_next.svg", (200, -215),
                    [call(CHANGER, "SceneChanger", "NextLevelButtonScene", next_scene)], size=(124, 124),
                    oid="buttonNext", active=False),
    ], y=0, active=False, size=size) | {"behaviours": [rect((0, 0), size), image("sprites/ui/panel.svg"), {
        "type": "LevelCompleteController", "buttonNext": "#buttonNext", "goldenStar": "sprites/ui/star_filled.svg",
        "buttons": ["#buttonRetry", "#buttonMap", "#buttonNext"],
        "Star1": "#star1", "Star2": "#star2", "Star3": "#star3", "textScore": "#levelScore",
        "levelNumber": level["levelNumber"], "nextLevelNumber": level["nextLevelNumber"],
        "ScoreForThreeStars": level["stars"][2], "ScoreForTwoStars": level["stars"][1],
        "ScoreForOneStars": level["stars"][0], "ScoreForNextLevel": level["nextLevel"],
        "animStartDelay": 0.6, "animDelay": 0.45},
        focus_scope(first=["#buttonNext", "#buttonMap"], back=[call("#buttonMap", "Button", "Click")])]}


def rate_panel():
    """Shown over the level-complete screen's stars; rating now pays 50 coins."""
    def answer(name, sprite, caption, x, operation):
        return text_button(name, sprite, caption, (x, -60), [call("#rateBox", "RateBoxInGame", operation)],
                           size=(160, 64), font=26)
    return with_focus(panel("RatePanel", "ratePanel", T("rating.levelTitle"), [
        label("Ask", T("rating.levelAsk"), (0, 30), (500, 60), 32),
        answer("RateNow", "sprites/ui/button_wide_green.svg", T("rating.rateNow"), -175, "RateClickRateNow"),
        answer("Later", "sprites/ui/button_wide_blue.svg", T("rating.later"), 0, "RateClickLater"),
        answer("NoThanks", "sprites/ui/button_wide_red.svg", T("rating.noThanks"), 175, "RateClickNoThanks"),
    ], y=110, active=False, size=(560, 300), sprite="sprites/ui/panel_small.svg"),
        back=[call("#rateBox", "RateBoxInGame", "RateClickLater")])


def touch_controls():
    def pad(name, sprite, pos, anchor, down, up=(), slides=False):
        b = button(down=[call(MOBILE, "MobileUIControllers", d) for d in down],
                   up=[call(MOBILE, "MobileUIControllers", u) for u in up])
        if slides:
            b["slides"] = True
        return obj(name, [rect(pos, (150, 150), anchor), image(sprite), b])
    # Drawn only on touch screens (or once a finger touches): keyboard and pad players see the level.
    return obj("MobileUI", [stretch(), {"type": "MobileUIControllers"}, {"type": "TouchOnlyControls"}],
               oid="mobileUI", children=[
        # Each arrow follows its own finger: a thumb slides from one onto the other, and letting go of
        # one leaves the other held.
        pad("Left", "sprites/ui/touch_left.svg", (110, 110), (0, 0), ["MobileMoveLeft"], ["MobileReleaseLeft"], True),
        pad("Right", "sprites/ui/touch_right.svg", (290, 110), (0, 0), ["MobileMoveRight"], ["MobileReleaseRight"], True),
        pad("Fire", "sprites/ui/touch_fire.svg", (-290, 110), (1, 0), ["MobileFireSpells"]),
        pad("Jump", "sprites/ui/touch_jump.svg", (-110, 110), (1, 0), ["MobileJump"]),
    ])


def level_card():
    """What the level asks for, as it starts: its name, the score of each star, the coins there are
    to find. LevelCard fills it and takes it away after 2 s or at the first input."""
    marks = []
    for i in range(3):
        x = -150 + 150 * i
        marks += [picture(f"CardStar{i + 1}", "sprites/ui/star_small_filled.svg", (x, 20), (64, 64)),
                  label(f"CardScore{i + 1}", "", (x, -32), (140, 40), 30, oid=f"cardStar{i + 1}")]
    card = picture("LevelCard", "sprites/ui/panel_small.svg", (0, 120), (620, 300), oid="levelCard", active=False,
                   children=[
        label("CardTitle", "", (0, 96), (560, 64), 48, oid="cardTitle"),
        *marks,
        picture("CardCoin", "sprites/ui/hud_coin.svg", (-160, -96), (44, 44)),
        label("CardCoins", "", (104, -96), (440, 44), 30, align="MiddleLeft", oid="cardCoins"),
    ])
    return obj("LevelCardHolder", [stretch(), {
        "type": "LevelCard", "card": "#levelCard", "title": "#cardTitle", "screen": "#levelComplete",
        "star1": "#cardStar1", "star2": "#cardStar2", "star3": "#cardStar3", "coins": "#cardCoins",
        "coinsFormat": "levelCard.coins", "secretsFormat": "levelCard.secrets", "oneSecret": "levelCard.oneSecret",
        "showSeconds": 2.0}], children=[card])


def hud(level):
    ink = level.get("hudText", PLUM)  # the counters' colour: cream on the cave's dark rock
    children = [
        *[picture(f"image_Heart_{i + 1}", "sprites/ui/hud_heart_full.svg", (56 + 66 * i, -44), (58, 52),
                  anchor=(0, 1), oid=f"heart{i + 1}") for i in range(3)],
        *hud_counter("img_Coin_Count", "imgCoin", "sprites/ui/hud_coin.svg", "CoinCount", "textCoins", " x 0", -108,
                     ink),
        *hud_counter("img_Spell_Count", "imgSpell", "sprites/ui/hud_spell.svg", "SpellCount", "textSpells", " x 0",
                     -170, ink),
        obj("Score", [rect((0, -44), (400, 60), (0.5, 1)), text("Score: 0", 40, ink)], oid="textScore"),
        picture("Clock", "sprites/ui/hud_clock.svg", (-250, -44), (56, 56), anchor=(1, 1)),
        # Red and pulsing, with a tick, for the last ten seconds.
        obj("Timer", [rect((-150, -44), (140, 56), (1, 1)), text(f"{level['maxTime']} x", 38, ink, "MiddleLeft"),
                      {"type": "CountdownAlarm", "text": "#textTimer", "alarmSeconds": 10,
                       "alarmColor": "#e8322aff", "pulse": 0.18}], oid="textTimer"),
        # While an assist is on: a small mark under the countdown.
        obj("AssistMarkHolder", [rect((0, 0), (0, 0), (1, 1)), {"type": "AssistMark", "mark": "#assistMark"}],
            children=[picture("AssistMark", "sprites/ui/hud_assist.svg", (-250, -108), (44, 44), anchor=(1, 1),
                              oid="assistMark", active=False)]),
        icon_button("PauseButton", "sprites/ui/button_pause.svg", (-60, -56), [call(ROUTER, "Router", "ShowPausePanel")],
                    anchor=(1, 1), size=(96, 96), oid="pauseButton", shortcut="Pause",
                    extra=[{"type": "PauseShortcut", "keys": ["FocusLost", "Background"]}]),
        touch_controls(),
        level_card(),
        # Darkens the game behind whichever panel is in view, following its slide.
        obj("PanelShade", [stretch(), image(color="#1a122400"), {
            "type": "DimBehind", "panels": ["#panelPause", "#gameOverPanel", "#levelComplete"], "alpha": 0.55,
            "travel": 720}]),
        game_over_panel(),
        level_complete_screen(level, level["nextScene"]),
        pause_panel(),
        rate_panel(),
        settings_screen({"sound": [call(ROUTER, "Router", "ToggleSound")],
                         "music": [call(ROUTER, "Router", "ToggleMusic")]}),
        controls_screen(),
    ]
    return canvas("HUD", children, order=10, oid="hud")


def restart_notice():
    """What a lost heart with hearts left says while the level fades to its restart: above the
    fader's dark screen (order 1000), until the level reloads."""
    plate = picture("RestartPlate", "sprites/ui/panel_small.svg", (0, 0), (560, 240), oid="restartPlate",
                    active=False, children=[
        label("Cause", "", (0, 40), (500, 70), 48, oid="restartCause"),
        label("HeartsLeft", "", (0, -45), (500, 56), 36, oid="restartHearts"),
    ])
    notice = canvas("RestartNotice", [plate], order=1001)
    notice["behaviours"].append({"type": "RestartNotice", "plate": "#restartPlate", "cause": "#restartCause",
                                 "hearts": "#restartHearts", "fell": "restart.fell", "knockedOut": "restart.knockedOut",
                                 "oneHeartLeft": "restart.oneHeart", "heartsLeft": "restart.hearts"})
    return notice


def shell(level):
    """Objects before the world: managers, camera, HUD."""
    music = {"name": "BGMusic", "id": "music", "behaviours": [
        {"type": "MusicPlayer", "clip": f"sounds/music/{level['music']}.ogg", "volume": 0.7, "loop": True}]}
    audio = obj("AudioManager", [{
        "type": "AudioManager", "playerAudio": {c: effect_path(c) for c in CLIPS}, "BGMusic": "#music",
        "buttonSound": "#pauseSound", "buttonMusic": "#pauseMusic",
        "imageSoundOn": "sprites/ui/button_sound_on.svg", "imageSoundOff": "sprites/ui/button_sound_off.svg",
        "imageMusicOn": "sprites/ui/button_music_on.svg", "imageMusicOff": "sprites/ui/button_music_off.svg",
        "gameOver": effect_path("gameOver"), "noSpell": effect_path("noSpell"),
        "countdownTick": effect_path("countdownTick")}])
    effects = obj("SFXController", [{"type": "SFXController",
                                     "sfx": {f: f"templates/fx/{f}.json" for f in SFX_FIELDS}}])
    cam_y = level["cameraY"]
    layers = []
    for i, (layer, mult) in enumerate([("far", 0.92), ("mid", 0.7), ("near", 0.45)]):
        layers.append({"name": f"Parallax_{layer}", "position": [0, cam_y, 0],
                       "behaviours": [{"type": "SpriteRenderer",
                                       "sprite": f"sprites/backgrounds/{level['theme']}/{layer}.svg",
                                       "sortingOrder": -30 + i, "drawMode": "Tiled", "size": [60, 10]},
                                      {"type": "Parallax", "parallaxEffectMultiplier": mult}]})
    camera = {"name": "Main Camera", "tag": "MainCamera", "position": [0, cam_y, -10],
              "behaviours": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": level["sky"]},
                             # Up with the hero before its hat reaches the HUD's band.
                             {"type": "CameraControl", "headroom": 1.1, "footroom": 0.4, "easeRoom": 0.8,
                              "verticalRate": 8}]}
    gameplay = obj("GamePlayManager", [{
        "type": "GamePlayManager", "restartDelay": 2.0, "coinValue": level["coinValue"],
        "heartValue": level["heartValue"], "enemyCoinValue": level["enemyCoinValue"], "ImageCoinAd": "#imgCoin",
        "maxTime": level["maxTime"],
        "ui": {"textCoinCount": "#textCoins", "textScore": "#textScore", "textTimer": "#textTimer",
               "textSpells": "#textSpells", "heart1": "#heart1", "heart2": "#heart2", "heart3": "#heart3",
               "emptyHeart": "sprites/ui/hud_heart_empty.svg", "fullHeart": "sprites/ui/hud_heart_full.svg",
               "pauseButton": "#pauseButton", "gameOverPanel": "#gameOverPanel",
               "levelCompleteMenu": "#levelComplete", "panelMobileUI": "#mobileUI", "panelPause": "#panelPause",
               "ratePanelgame": "#ratePanel"}}], oid="gameplay")
    return [
        obj("AdsManager", [{"type": "AdsManager"}]),
        music, audio, effects, camera, *layers,
        obj("LevelButtons", [{"type": "Router"}, {"type": "SceneChanger"}], oid="router"),
        obj("RateBox", [{"type": "RateBoxInGame", "ratePanelingame": "#ratePanel"}], oid="rateBox"),
        hud(level),
        restart_notice(),
        gameplay,
    ]


# The level's numbers, as the map properties that set them; None = the map must give it.
PARAMETERS = {
    "levelNumber": None, "nextLevelNumber": -1, "maxTime": None, "theme": None, "music": None,
    "sky": "#7cc8ff", "cameraY": 1.7, "coinValue": 10, "heartValue": 20, "enemyCoinValue": 50,
    "ScoreForOneStars": None, "ScoreForTwoStars": None, "ScoreForThreeStars": None, "ScoreForNextLevel": None,
    "nextScene": "Game", "hudText": PLUM,
}
TEMPLATE = "templates/level_shell.json"


def template():
    p = {k: "$" + k for k in PARAMETERS}
    p["maxTime"] = "${maxTime}"  # inside the timer's text
    level = dict(p, stars=(p["ScoreForOneStars"], p["ScoreForTwoStars"], p["ScoreForThreeStars"]),
                 nextLevel=p["ScoreForNextLevel"])
    objects = shell(level)
    # The play manager's countdown is the number itself, not text.
    for o in objects:
        for b in o.get("behaviours", []):
            if b.get("type") == "GamePlayManager":
                b["maxTime"] = "$maxTime"
    return {"parameters": PARAMETERS, "objects": objects}
