#!/usr/bin/python3
"""The browser build end to end in headless Chromium.

Serves build-web/ on 127.0.0.1 and drives Debian's chromium through chromium-driver:
  1. a phone-like page (touch emulation): the menu appears, letterboxed on a square page, and a tap
     on Play starts World_1 with the touch controls;
  2. a fresh profile: World_1's recorded input reaches the level-complete screen, and after a
     reload the level map shows World_1's stars (the save survived in the browser's storage).
Screenshots go to the artefacts folder. Prints the figures (folder size, first menu frame, frame
times in World_1) as JSON on its last line.

Usage: web_test.py BUILD_WEB_DIR REPLAY_FILE ARTEFACTS_DIR
"""
import functools
import gzip
import http.server
import io
import json
import os
import shutil
import sys
import tempfile
import threading
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

VIEW_W, VIEW_H = 1920, 1080
PAGE_W, PAGE_H = 1280, 720
RUN_PAGE = (640, 360)  # the recorded run's page
PLAY_BUTTON = (960, 580)  # the menu's Play button, view units
FOLDER_FILES = ["index.html", "brindlecove.js", "brindlecove.wasm", "brindlecove.data.gz", "manifest.webmanifest", "sw.js",
                "files.json", "icon.svg", "icon-192.png", "icon-512.png"]


class Handler(http.server.SimpleHTTPRequestHandler):
    replay = None

    def do_GET(self):
        path = self.path.split("?")[0]
        if path in ("/test/World_1.input", "/test/right.input"):
            # The recorded route, or run right from the start (into the graybox's spikes).
            body = open(self.replay, "rb").read() if path == "/test/World_1.input" else b"1 axis Horizontal 1\n"
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(folder, replay):
    Handler.replay = replay
    Handler.extensions_map = dict(Handler.extensions_map, **{".wasm": "application/wasm",
                                                             ".webmanifest": "application/manifest+json"})
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, touch, size=(PAGE_W, PAGE_H), language=None):
    options = webdriver.ChromeOptions()
    if language:  # the browser's own language: navigator.language and navigator.languages
        options.add_argument(f"--lang={language}")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless=new", "--no-first-run", "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--autoplay-policy=no-user-gesture-required", f"--window-size={size[0]},{size[1]}", "--disable-dev-shm-usage",
                 f"--user-data-dir={profile}"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to start as root without it
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"), options=options)
    driver.set_window_size(*size)
    # The viewport, not the window, must be 16:9 for the view-unit arithmetic below.
    metrics(driver, *size, touch)
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


def metrics(driver, width, height, touch):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})


def wait_for(driver, script, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.1)
    console = "\n".join(entry["message"] for entry in driver.get_log("browser")[-30:])
    raise AssertionError(f"timed out after {seconds} s waiting for {what}; the page's console:\n{console}")


def screenshot(driver, path):
    # The page's passing notices (what it told the player stays in Module.told) off the picture.
    driver.execute_script("var t = document.getElementById('toast'); if (t) t.style.display = 'none';")
    png = driver.get_screenshot_as_png()
    with open(path, "wb") as f:
        f.write(png)
    return Image.open(io.BytesIO(png)).convert("RGB")


def colours(image):
    """Distinct colours in a coarse sample: a blank or one-colour page has one or two."""
    small = image.resize((160, 90))
    return len(set(small.getdata()))


def tap(driver, view_x, view_y):
    x, y = view_x * PAGE_W / VIEW_W, view_y * PAGE_H / VIEW_H
    point = [{"x": x, "y": y, "id": 1}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    time.sleep(0.08)
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def live_report(driver):
    """The game's state now (its report with the interface's layout in CSS pixels)."""
    text = driver.execute_script("return Module.liveReport()")
    check(text, "the game gave no report")
    return json.loads(text)


def touch(driver, kind, points):
    """A real touch event through CDP, [(x, y, id)]: for touchStart and touchMove every finger down
    after it, for touchEnd the fingers lifted (none: all of them)."""
    driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                           {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for x, y, i in points]})


def centre(layout, name):
    target = next((t for t in layout["targets"] if t["name"] == name), None)
    check(target, f"no touch target {name} on screen: {[t['name'] for t in layout['targets']]}")
    return target["x"] + target["w"] / 2, target["y"] + target["h"] / 2


def tap_at(driver, x, y, finger=1):
    touch(driver, "touchStart", [(x, y, finger)])
    time.sleep(0.08)
    touch(driver, "touchEnd", [])


def hero_vx(driver):
    return live_report(driver)["play"]["hero"]["velocity"][0]


def paused(driver):
    return live_report(driver)["play"]["isPaused"]


def page_targets(driver):
    """The page's own buttons on screen (the fullscreen button, panels' buttons)."""
    return driver.execute_script("""
        return Array.from(document.querySelectorAll('button')).map(b => [b.id, b.getBoundingClientRect()])
            .filter(([id, r]) => r.width > 0 && r.height > 0).map(([id, r]) => ({name: '#' + id, w: r.width, h: r.height}));""")


def bars(image):
    """Widths of the black columns at the left and right edges of a screenshot."""
    w, h = image.size
    def black(x):
        column = image.crop((x, 0, x + 1, h))
        return column.getextrema() == ((0, 0), (0, 0), (0, 0))
    left = next((x for x in range(w) if not black(x)), w)
    right = next((x for x in range(w) if not black(w - 1 - x)), w)
    return left, right


def measure(driver, name, artefacts, table, where):
    """Screenshot, bars, the smallest touch target and text: one row of the profiles' table."""
    picture = screenshot(driver, os.path.join(artefacts, f"5-{name}-{where}.png"))
    layout = live_report(driver)["layout"]
    targets = layout["targets"] + page_targets(driver)
    small = min(targets, key=lambda t: min(t["w"], t["h"]))
    texts = [t for t in layout["texts"] if t["text"].strip()]
    smallest_text = min(texts, key=lambda t: t["px"]) if texts else None
    row = {"profile": name, "screen": where, "bars": bars(picture),
           "smallestTarget": [small["name"], round(min(small["w"], small["h"]), 1)],
           "smallestText": [smallest_text["name"], round(smallest_text["px"], 1)] if smallest_text else None}
    table.append(row)
    return row


def game_report(driver):
    """The --report JSON the game printed when its run ended."""
    lines = driver.execute_script("return Module.output")
    start = max(i for i, line in enumerate(lines) if line == "{")
    return json.loads("\n".join(lines[start:]))


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def folder_figures(folder):
    sizes = {f: os.path.getsize(os.path.join(folder, f)) for f in FOLDER_FILES}
    packed = {f: len(gzip.compress(open(os.path.join(folder, f), "rb").read(), 9)) for f in FOLDER_FILES}
    return {"bytes": sum(sizes.values()), "gzipBytes": sum(packed.values()), "files": sizes}


def main():
    folder, replay, artefacts = sys.argv[1:4]
    for f in FOLDER_FILES:
        check(os.path.isfile(os.path.join(folder, f)), f"{folder}/{f} is missing: run scripts/web first")
    os.makedirs(artefacts, exist_ok=True)
    frames = sum(1 for line in open(replay) if line.strip() and not line.startswith("#"))
    last_frame = max(int(line.split()[0]) for line in open(replay) if line.strip() and not line.startswith("#"))
    server = serve(folder, replay)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    figures = {"folder": folder_figures(folder)}
    with tempfile.TemporaryDirectory() as scratch:
        # 1. A phone: the menu, then a tap on Play.
        driver = browser(os.path.join(scratch, "phone"), touch=True)
        try:
            driver.get(base)
            figures["firstMenuFrameMs"] = wait_for(driver, "return window.Module && Module.firstFrameMs", 40,
                                                   "the first frame")
            time.sleep(1.5)  # the menu's fade-in
            check(driver.execute_script("return Module.scene") == "Menu", "the game didn't start in the menu")
            menu = screenshot(driver, os.path.join(artefacts, "1-menu.png"))
            check(colours(menu) > 20, f"the menu looks blank ({colours(menu)} colours)")
            # A square page, taller than 4:3: the 4:3 view in the middle, black bands above and below.
            metrics(driver, 720, 720, touch=False)
            time.sleep(0.5)
            boxed = screenshot(driver, os.path.join(artefacts, "1b-menu-square.png"))
            band = (720 - 720 * 3 // 4) // 2
            for top in (0, 720 - band + 2):
                for left, right in ((160, 300), (420, 720)):  # beside the save and fullscreen buttons
                    strip = boxed.crop((left, top, right, top + band - 2))
                    check(strip.getextrema() == ((0, 0), (0, 0), (0, 0)), f"the band at y={top} of a square page is not black")
            check(colours(boxed.crop((0, band + 2, 720, 720 - band - 2))) > 20, "the square page's view looks blank")
            metrics(driver, PAGE_W, PAGE_H, touch=True)
            time.sleep(0.5)
            tap(driver, *PLAY_BUTTON)
            wait_for(driver, "return Module.scene == 'World_1'", 30, "World_1 after the tap on Play")
            time.sleep(1.5)
            level = screenshot(driver, os.path.join(artefacts, "2-world1-after-tap.png"))
            check(colours(level) > 20, "World_1 looks blank")
        finally:
            driver.quit()

        # 2. A fresh profile: World_1 by its recorded input, then the map after a reload. A small
        # page: headless Chromium draws in software, and the run's length is its frames.
        driver = browser(os.path.join(scratch, "desktop"), touch=False, size=RUN_PAGE)
        try:
            run_frames = last_frame + 120
            driver.get(f"{base}?start-at=World_1&input=test/World_1.input&frames={run_frames}&seed=1&report&stats")
            wait_for(driver, "return window.Module && Module.runEnded", 300, "the end of World_1's recorded run")
            figures["world1WallMsPerFrame"] = driver.execute_script(
                "return (Module.runEndMs - Module.firstFrameMs) / arguments[0]", run_frames - 1)
            screenshot(driver, os.path.join(artefacts, "3-world1-level-complete.png"))
            report = game_report(driver)
            check(report["scene"] == "World_1", f"the run ended in {report['scene']}, not World_1")
            complete = report["play"]["levelComplete"]
            check(complete["active"] and complete["stars"] >= 1,
                  f"World_1's recorded input didn't reach the level-complete screen with stars: {complete}")
            figures["world1"] = driver.execute_script("return Module.stats")
            wait_for(driver, "return !Module.storingData()", 20, "the save in the browser's storage")

            driver.get(f"{base}?start-at=Game&frames=150&report")
            wait_for(driver, "return window.Module && Module.runEnded", 120, "the level map")
            screenshot(driver, os.path.join(artefacts, "4-map-after-reload.png"))
            after = game_report(driver)
            check(after["scene"] == "Game", f"the reload ended in {after['scene']}, not the level map")
            world_1 = next(b for b in after["levelMap"] if b["sceneName"] == "World_1")
            check(world_1["starsShown"] == complete["stars"],
                  f"after the reload the map shows {world_1['starsShown']} stars for World_1, not {complete['stars']}")
            figures["starsAfterReload"] = world_1["starsShown"]
            world_2 = next(b for b in after["levelMap"] if b["sceneName"] == "World_2")
            check(world_2["open"], "after the reload on the level-complete screen World_2 is locked again")
        finally:
            driver.quit()
        figures["phones"] = phone_suite(base, scratch, artefacts)
        spanish(base, scratch, artefacts)
        keyboard(base, scratch, artefacts)
    server.shutdown()
    print(json.dumps({"inputEvents": frames, **figures}))


PROFILES = [("390x844", 390, 844), ("412x915", 412, 915), ("844x390", 844, 390), ("915x412", 915, 412),
            ("tablet-1024x768", 1024, 768)]
FINGER = 48  # CSS px: the smallest touch target


def phone_suite(base, scratch, artefacts):
    """Phones and a tablet (mobile emulation, real touch events): every shape, thumbs, the page's
    own gestures, and progress kept through reloads and a second tab."""
    table = []
    driver = browser(os.path.join(scratch, "phones"), touch=True, size=(844, 390))
    try:
        driver.get(base)
        wait_for(driver, "return window.Module && Module.firstFrameMs", 40, "the first frame on a phone")
        time.sleep(1.5)
        for name, w, h in PROFILES:
            metrics(driver, w, h, touch=True)
            time.sleep(0.8)
            upright = h > w and w < 600
            turn = driver.execute_script("return getComputedStyle(document.getElementById('turn')).display")
            check((turn == "flex") == upright, f"{name}: the turn screen is {turn}")
            if upright:
                screenshot(driver, os.path.join(artefacts, f"5-{name}-turn.png"))
                table.append({"profile": name, "screen": "turn your phone"})
                continue
            row = measure(driver, name, artefacts, table, "menu")
            check(row["bars"] == (0, 0), f"{name}: black bars {row['bars']} beside the menu")
            check(row["smallestTarget"][1] >= FINGER, f"{name}: a touch target under {FINGER} px: {row}")
        # Into World_1 by a tap on Play.
        metrics(driver, 844, 390, touch=True)
        time.sleep(0.5)
        tap_at(driver, *centre(live_report(driver)["layout"], "ButtonPlay"))
        wait_for(driver, "return Module.scene == 'World_1'", 30, "World_1 after a tap on Play")
        time.sleep(1.5)
        for name, w, h in PROFILES:
            if h > w:
                continue
            metrics(driver, w, h, touch=True)
            time.sleep(0.6)
            row = measure(driver, name, artefacts, table, "World_1")
            check(row["bars"] == (0, 0), f"{name}: black bars {row['bars']} beside the level")
            check(row["smallestTarget"][1] >= FINGER, f"{name}: a touch target under {FINGER} px: {row}")
        metrics(driver, 844, 390, touch=True)
        time.sleep(0.5)
        thumbs(driver)
        pick_a_coin(driver)
        gestures(driver, artefacts)
        progress(driver, base)
        offline(driver, base, artefacts)
        save_file(driver)
        settings_screen(driver, base, artefacts)
    finally:
        driver.quit()
    return table


def thumbs(driver):
    """Two thumbs on the arrows: each finger holds its own."""
    layout = live_report(driver)["layout"]
    left, right = centre(layout, "Left"), centre(layout, "Right")
    touch(driver, "touchStart", [(*right, 1)])
    time.sleep(0.2)
    touch(driver, "touchStart", [(*right, 1), (*left, 2)])
    time.sleep(0.2)
    touch(driver, "touchEnd", [(*left, 2)])  # the left thumb lifts
    time.sleep(0.2)
    check(hero_vx(driver) > 0, "lifting the left arrow let go of the right one too")
    touch(driver, "touchEnd", [])
    time.sleep(0.2)
    check(hero_vx(driver) == 0, "the hero runs on with no thumb down")
    touch(driver, "touchStart", [(*left, 3)])
    time.sleep(0.2)
    check(hero_vx(driver) < 0, "the left arrow doesn't run left")
    touch(driver, "touchMove", [((left[0] + right[0]) / 2, left[1], 3)])
    touch(driver, "touchMove", [(*right, 3)])
    time.sleep(0.2)
    check(hero_vx(driver) > 0, "a thumb slid onto the right arrow still runs left")
    touch(driver, "touchEnd", [])
    time.sleep(0.2)


def pick_a_coin(driver):
    """Runs right by touch until the level's first coin is picked up, for the reloads to keep."""
    right = centre(live_report(driver)["layout"], "Right")
    touch(driver, "touchStart", [(*right, 4)])
    wait_for(driver, "return JSON.parse(Module.liveReport()).play.data.coinCount > 0", 10,
             "the phone's run to pick up a coin")
    touch(driver, "touchEnd", [])
    wait_for(driver, "return JSON.parse(Module.liveReport()).play.hero.velocity[0] == 0", 10, "the hero to stop")


IS_PAUSED = "return JSON.parse(Module.liveReport()).play.isPaused"


def resume(driver):
    time.sleep(0.8)  # the pause panel's slide
    tap_at(driver, *centre(live_report(driver)["layout"], "Resume"))
    wait_for(driver, "return !JSON.parse(Module.liveReport()).play.isPaused", 10,
             "the level to resume")


def gestures(driver, artefacts):
    """The back gesture, an upright phone and a hidden tab each pause the level."""
    check(not paused(driver), "the level is paused before any gesture")
    driver.back()
    wait_for(driver, IS_PAUSED, 10, "the back gesture to pause the level")
    check(driver.execute_script("return Module.scene") == "World_1", "the back gesture left the level")
    screenshot(driver, os.path.join(artefacts, "6-back-paused.png"))
    resume(driver)
    metrics(driver, 390, 844, touch=True)
    wait_for(driver, IS_PAUSED, 10, "turning the phone upright to pause the level")
    metrics(driver, 844, 390, touch=True)
    resume(driver)
    driver.execute_script("""
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
        document.dispatchEvent(new Event('visibilitychange'));""")
    wait_for(driver, IS_PAUSED, 10, "a hidden tab to pause the level")
    check(driver.execute_script("return Module.SDL2.audioContext.state") != "running", "a hidden tab still plays sound")
    driver.execute_script("""
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'visible'});
        document.dispatchEvent(new Event('visibilitychange'));""")
    time.sleep(0.5)
    check(paused(driver), "the level went on by itself when the tab came back")
    check(driver.execute_script("return Module.SDL2.audioContext.state") == "running", "the sound didn't come back")


def level_coins(driver, base, url_options=""):
    """The coins of the save, as a level start reads them."""
    driver.get(f"{base}?start-at=World_1&frames=20&report{url_options}")
    wait_for(driver, "return window.Module && Module.runEnded", 60, "a level start to read the save")
    return game_report(driver)["play"]["data"]["coinCount"]


def progress(driver, base):
    """A reload mid-level keeps the level's coins; a second tab takes over without losing any."""
    coins = live_report(driver)["play"]["data"]["coinCount"]
    check(coins > 0, "the phone's run picked up no coin to keep")
    check(level_coins(driver, base) == coins, f"the {coins} coins of the level were lost in the reload")
    first = driver.current_window_handle
    driver.switch_to.new_window("tab")
    driver.get(f"{base}?start-at=World_1")
    wait_for(driver, "return document.getElementById('elsewhere').classList.contains('shown')", 30,
             "the second tab to say the game is open elsewhere")
    check(not driver.execute_script("return !!Module.firstFrameMs"), "the second tab started a game beside the first")
    driver.execute_script("document.getElementById('takeover').click()")
    wait_for(driver, "return Module.scene == 'World_1'", 40, "the second tab to take over")
    time.sleep(0.5)
    taken = live_report(driver)["play"]["data"]["coinCount"]
    check(taken == coins, f"the second tab took over with {taken} coins, not {coins}")
    driver.switch_to.window(first)
    wait_for(driver, "return document.getElementById('elsewhere').classList.contains('shown') && !Module.holdsSaveLock",
             10, "the first tab to step back")
    driver.close()
    driver.switch_to.window(driver.window_handles[0])


def offline(driver, base, artefacts):
    """Installable, and a reload with no network plays from the service worker's copy."""
    driver.get(base)
    wait_for(driver, "return navigator.serviceWorker && navigator.serviceWorker.controller", 60,
             "the service worker to take the page")
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    check(not errors, f"the browser says the page can't be installed: {errors}")
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        driver.refresh()
        wait_for(driver, "return window.Module && Module.firstFrameMs", 60, "the first frame offline")
        time.sleep(1.0)
        check(driver.execute_script("return Module.scene") == "Menu", "offline the game didn't reach the menu")
        check(colours(screenshot(driver, os.path.join(artefacts, "7-offline-menu.png"))) > 20, "offline the menu is blank")
    finally:
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def spanish(base, scratch, artefacts):
    """A browser that speaks Spanish: the game and the page's own texts follow it."""
    driver = browser(os.path.join(scratch, "spanish"), touch=False, language="es-ES")
    try:
        driver.get(base)
        wait_for(driver, "return window.Module && Module.firstFrameMs", 40, "the first frame in Spanish")
        wait_for(driver, "return Module.gameLanguage", 10, "the game to say its language")
        check(driver.execute_script("return Module.gameLanguage") == "es",
              f"the game speaks {driver.execute_script('return Module.gameLanguage')} in a Spanish browser")
        time.sleep(1.5)  # the menu's fade-in
        check(driver.execute_script("return document.getElementById('savebutton').textContent") == "Ajustes",
              "the page's Settings button isn't in Spanish")
        check(driver.execute_script("return Module.text('page.turn')") == "Gira el móvil para jugar",
              "the turn screen isn't in Spanish")
        check(colours(screenshot(driver, os.path.join(artefacts, "8-menu-spanish.png"))) > 20,
              "the Spanish menu looks blank")
    finally:
        driver.quit()


KEYS = {"ArrowRight": ("ArrowRight", 39), "ArrowUp": ("ArrowUp", 38), "Enter": ("Enter", 13),
        "Escape": ("Escape", 27)}


def press(driver, name):
    """A real key press and release through CDP, as the keyboard sends them."""
    code, vk = KEYS[name]
    for kind in ("rawKeyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": code,
                                                          "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk})
        time.sleep(0.08)
    time.sleep(0.3)


def keyboard(base, scratch, artefacts):
    """The menus by the browser's keyboard: the arrows to the level map's button, Enter opens the
    map, Escape goes back to the menu, where Escape asks before quitting."""
    driver = browser(os.path.join(scratch, "keyboard"), touch=False)
    try:
        driver.get(base)
        wait_for(driver, "return window.Module && Module.firstFrameMs", 40, "the first frame")
        time.sleep(1.5)
        press(driver, "ArrowRight")  # shows the focus mark on Play
        press(driver, "ArrowRight")
        screenshot(driver, os.path.join(artefacts, "keys-1-menu-focus.png"))
        press(driver, "Enter")
        wait_for(driver, "return Module.scene == 'Game'", 20, "the level map after Enter on its button")
        time.sleep(1.0)
        screenshot(driver, os.path.join(artefacts, "keys-2-map.png"))
        press(driver, "Escape")
        wait_for(driver, "return Module.scene == 'Menu'", 20, "the menu after Escape on the level map")
        time.sleep(1.0)
        press(driver, "Escape")
        shown = [o["name"] for o in live_report(driver)["objects"] if o.get("active")]
        screenshot(driver, os.path.join(artefacts, "keys-3-quit-question.png"))
        check("QuitQuestion" in shown, "Escape on the menu didn't ask before quitting")
    finally:
        driver.quit()


def save_file(driver):
    """The save exported as a file comes back in; a file the save reader refuses changes nothing."""
    exported = driver.execute_script("var b = Module.exportSave(); return b && Array.from(b)")
    check(exported and len(exported) > 100, "no save to export")
    refused = driver.execute_script("return Module.importSave(new Uint8Array([0, 1, 0, 0, 0, 255]).buffer)")
    check(refused is False, "a file that isn't a save was imported")
    check(any("isn't a Brindlecove save" in line for line in driver.execute_script("return Module.told || []")),
          "the page didn't say why the file was refused")
    check(driver.execute_script("return Array.from(FS.readFile('/data/game.dat'))") == exported,
          "a refused file changed the save")
    driver.execute_script("window.beforeImport = true; Module.importSave(new Uint8Array(arguments[0]).buffer)", exported)
    wait_for(driver, "return !window.beforeImport && window.Module && Module.firstFrameMs", 60,
             "the page to start again from the imported save")
    # The touch controls' size and opacity, set in the page's settings, in the next level.
    driver.execute_script("Module._brindlecove_setTouchSetting(0, 140); Module._brindlecove_setTouchSetting(1, 50)")
    time.sleep(1.0)
    tap_at(driver, *centre(live_report(driver)["layout"], "ButtonPlay"))
    wait_for(driver, "return Module.scene == 'World_1'", 30, "World_1 after a tap on Play")
    time.sleep(1.5)
    layout = live_report(driver)["layout"]
    size = lambda name: next(t["w"] for t in layout["targets"] if t["name"] == name)
    check(abs(size("Left") / size("PauseButton") - 150 * 1.4 / 96) < 0.05,
          f"the arrows didn't take the stored size: {size('Left')} px beside a pause button of {size('PauseButton')}")



def settings_screen(driver, base, artefacts):
    """The game's settings screen over the pause on a phone: it shows the touch size the page's
    settings stored, its own slider stores one the page then reads, and with vibration switched on
    a hit makes the phone buzz."""
    def texts():
        return {t["name"]: t["text"] for t in live_report(driver)["layout"]["texts"]}
    metrics(driver, 844, 390, touch=True)  # the smallest landscape phone
    time.sleep(0.6)
    tap_at(driver, *centre(live_report(driver)["layout"], "PauseButton"))
    wait_for(driver, "return JSON.parse(Module.liveReport()).play.isPaused", 10, "the pause")
    tap_at(driver, *centre(live_report(driver)["layout"], "ButtonOptions"))
    time.sleep(0.5)
    screenshot(driver, os.path.join(artefacts, "6-settings-phone.png"))
    layout = live_report(driver)["layout"]
    small = min((t for t in layout["targets"] if t["name"].startswith(("Switch_", "Slider_", "Music", "Sound"))),
                key=lambda t: min(t["w"], t["h"]))
    check(min(small["w"], small["h"]) >= FINGER, f"a settings target under {FINGER} px: {small}")
    check(texts().get("Value_TouchControlsSize") == "140 %", f"the screen shows another size: {texts()}")
    # Its own slider, at the left end: the page reads the same stored value.
    slider = next(t for t in layout["targets"] if t["name"] == "Slider_setTouchControlsSize")
    tap_at(driver, slider["x"] + 2, slider["y"] + slider["h"] / 2)
    time.sleep(0.3)
    check(driver.execute_script("return Module._brindlecove_touchSetting(0)") == 60,
          "the page reads another size than the game's screen stored")
    tap_at(driver, *centre(layout, "Switch_Vibration"))
    time.sleep(0.3)
    wait_for(driver, "return !Module.storingData()", 20, "the settings in the browser's storage")
    # A new run that holds right into the graybox's spikes: the phone buzzes.
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        window.buzzes = [];
        Object.defineProperty(navigator, 'vibrate', {value: function (ms) { window.buzzes.push(ms); return true; }});"""})
    driver.get(f"{base}?start-at=levels/Graybox.tmj&input=test/right.input&frames=300&seed=1")
    wait_for(driver, "return window.buzzes && window.buzzes.length > 0", 40, "a buzz at the hit on the spikes")


if __name__ == "__main__":
    main()
