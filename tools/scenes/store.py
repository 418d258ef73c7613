"""The wizard store ("Store"): coin and spell-charge counters, the two reward buttons, the card
strip that the store manager fills from the roster, the "equipped" announcement, the
not-enough-coins panel and the way back to the menu. Also the card template the store copies.

Canvas layout (1280 x 720, y up): top bar at y 665 (back button, title, counters), the board
with the card strip from y 175 to 585, the reward buttons at y 80.
"""
from common import WIZARDS, backdrop, camera
from menu import menu_music
from ui import T, call, canvas, icon_button, image, label, obj, picture, rect, stretch, text, with_focus

CARD_TEMPLATE = "templates/store/wizard_card.json"
CARD_SIZE = (170, 330)   # card units; the store shows cards at 1.1
CARD_SCALE = 1.1
CARD_STRIDE = 205        # one card and the gap after it, on screen: 170 x 1.1 + 18
CARD_GAP = round(CARD_STRIDE - CARD_SIZE[0] * CARD_SCALE, 3)  # 18
VIEW = (1200, 380)       # the scroll area's window onto the strip
# The store manager puts the card holder at this local position; the holder's parent, the strip
# origin, sits so that this is the window's left edge, half-way up: the strip rests with its
# first card at the left and scrolls left by its width beyond the window (1640 - 1200).
HOLDER_POSITION = (10365, -830)
STRIP_ORIGIN = (-VIEW[0] / 2 - HOLDER_POSITION[0], -HOLDER_POSITION[1])

# What the card template shows before the store sets it up: a coin wizard for sale.
CARD_TEXT = {"label": T("store.buy"), "price": "0", "ad": T("store.watchAd")}


def card_children(name, price, look):
    """The card's widgets in card units (origin at the card's centre). `look` says which of the
    price row's two forms shows: "coins" (coin marker and price) or "ad" (ad marker and label)."""
    coins, ad = look == "coins", look == "ad"
    return [
        label("Name", name, (0, 137), (140, 34), 28, oid="name"),
        picture("Picture", "sprites/wizards/wizard_rodwe_store.svg", (0, 38), (94.5, 136.5), oid="picture"),
        picture("CoinMarker", "sprites/ui/hud_coin.svg", (-40, -56), (34, 34), oid="coin", active=coins),
        dict(label("Price", price, (16, -56), (80, 34), 28, oid="price"), **({} if coins else {"active": False})),
        picture("AdMarker", "sprites/ui/ad_marker.svg", (-56, -56), (32, 32), oid="ad", active=ad),
        dict(label("AdLabel", CARD_TEXT["ad"], (18, -56), (104, 34), 21, oid="adLabel"),
             **({} if ad else {"active": False})),
    ]


def card_button(caption, logic):
    behaviours = [rect((0, -118), (150, 70)), image("sprites/ui/button_wide_orange.svg"), {"type": "Button"}]
    if logic:
        # The click is the buy-and-equip behaviour's own listener.
        behaviours.append({"type": "ButtonBuyAndUse", "statusBuyStore": "#price", "buttonUseStore": "#caption",
                           "coinImageee": "#coin", "adImageee": "#ad"})
    return obj("BuyAndUseButton", behaviours, oid="button", children=[
        obj("Caption", [rect((0, 4), (140, 56)), text(caption, 30, "#ffffff")], oid="caption")])


def equipped_badge(active=False):
    # In the price row's place: the equipped wizard is always owned, so that row is empty then.
    return picture("EquippedBadge", "sprites/ui/badge_equipped.svg", (0, -56), (140, 40), oid="badge",
                   active=active, children=[label("Caption", T("store.equipped"), (0, 2), (130, 32), 22, "#ffffff")])


def card_template():
    panel = {"type": "WizardCardPanel", "wizardName": "#name", "wizardPrice": "#price", "wizardAd": "#adLabel",
             "wizardImage": "#picture", "buyAndUseButton": "#button", "coinImage": "#coin", "adImage": "#ad"}
    marker = {"type": "EquippedMarker", "card": "#card", "badge": "#badge"}
    return obj("WizardCard", [rect((0, 0), CARD_SIZE), image("sprites/ui/store_card.svg"), panel, marker],
               children=card_children("Wizard", CARD_TEXT["price"], "coins") + [equipped_badge(),
                                                                                 card_button(CARD_TEXT["label"], True)],
               oid="card")


def preview_cards(prices):
    """The eight cards as the store builds them on a fresh save, for looking at the layout without
    the store's code (tools/scenes/preview_store.py)."""
    cards = []
    for i, wizard in enumerate(WIZARDS):
        look = "none" if i == 0 else ("ad" if wizard == "Vodrom" else "coins")
        caption = T("store.equip") if i == 0 else (T("store.view") if wizard == "Vodrom" else T("store.buy"))
        children = card_children(wizard, str(prices[wizard]), look) + [equipped_badge(i == 0),
                                                                        card_button(caption, False)]
        children[1]["behaviours"][1]["sprite"] = f"sprites/wizards/wizard_{wizard.lower()}_store.svg"
        cards.append(dict(obj(wizard + "Panel", [rect((0, 0), CARD_SIZE), image("sprites/ui/store_card.svg")],
                              children=children), scale=CARD_SCALE))
    return [without_ids(c) for c in cards]


def without_ids(o):
    o = {k: v for k, v in o.items() if k != "id"}
    if "children" in o:
        o["children"] = [without_ids(c) for c in o["children"]]
    return o


def counter(name, icon, pos, text_id):
    return picture(name, "sprites/ui/counter.svg", pos, (190, 64), anchor=(1, 1), children=[
        picture("Icon", icon, (-66, 2), (54, 54)),
        label(name.replace("Counter", "Count"), "0", (22, 2), (130, 50), 36, oid=text_id),
    ])


def reward_button(name, caption, icon, pos, operation):
    return obj(name, [rect(pos, (300, 96), (0.5, 0)), image("sprites/ui/button_wide_green.svg"),
                      {"type": "Button", "onClick": [call("#store", "StoreManager", operation)]}], children=[
        picture("AdMarker", "sprites/ui/ad_marker.svg", (-104, 4), (50, 50)),
        label("Caption", caption, (6, 4), (140, 60), 40, "#ffffff"),
        picture("Icon", icon, (100, 4), (48, 48)),
    ])


def strip(cards):
    holder = obj("WizardCardHolder", [
        rect((0, 0), (CARD_STRIDE * len(WIZARDS), 0), anchor=(0, 0.5), pivot=(0, 0.5)),
        {"type": "HorizontalLayoutGroup", "padding": CARD_GAP / 2, "spacing": CARD_GAP, "verticalAlignment": 0.5}],
        children=cards, oid="cardHolder")
    origin = {"name": "StripOrigin", "position": [STRIP_ORIGIN[0], STRIP_ORIGIN[1], 0], "behaviours": [],
              "children": [holder]}
    # A clear image over the window takes the drags that start between cards.
    return obj("ScrollArea", [rect((0, 20), VIEW), image(color="#ffffff00"), {"type": "RectMask"},
                              {"type": "ScrollKeys", "speed": 900}],
               children=[origin], oid="scrollArea")


# The announcement waits above the top edge and slides down over the top of the cards, clear of the title.
HIDDEN_Y, SHOWN_Y = 110, -205
ANNOUNCEMENT = {"defaultState": "Hidden", "states": [
    {"name": "Hidden", "clip": {"loop": False, "anchoredPosition": [[0, 0, HIDDEN_Y]]}},
    {"name": "EquippedPanelSlideIn", "clip": {"loop": False, "anchoredPosition": [[0, 0, HIDDEN_Y], [0.3, 0, SHOWN_Y]]}},
    {"name": "EquippedPanelSlideOut", "clip": {"loop": False,
                                               "anchoredPosition": [[0, 0, SHOWN_Y], [0.3, 0, HIDDEN_Y]]}},
]}


def equipped_panel():
    # The name comes first: the store writes the first text on the panel or below it.
    return obj("EquippedWizardPanel", [
        rect((0, HIDDEN_Y), (440, 150), (0.5, 1)), image("sprites/ui/announcement.svg", raycast=False),
        {"type": "Animator", "controller": ANNOUNCEMENT}], oid="equippedPanel", children=[
        label("WizardName", "", (40, 24), (300, 50), 40),
        picture("WizardImage", "sprites/wizards/wizard_rodwe_store.svg", (-160, 4), (62, 90)),
        label("Caption", T("store.ready"), (40, -22), (300, 40), 28),
    ])


def not_enough_coins_panel():
    return with_focus(obj("NotEnoughCoinsPanel", [stretch()], oid="notEnough", active=False, children=[
        obj("Shade", [stretch(), image(color="#1a122499")]),  # dims the store and takes its clicks
        picture("Panel", "sprites/ui/panel_small.svg", (0, 0), (560, 360), children=[
            label("Title", T("store.notEnough"), (0, 110), (500, 60), 40),
            picture("Coin", "sprites/ui/hud_coin.svg", (0, 40), (64, 64)),
            label("Hint", T("store.collectMore"), (0, -20), (500, 40), 28),
            label("Hint2", T("store.orWatch"), (0, -55), (500, 40), 28),
            obj("ButtonClose", [rect((0, -120), (220, 80)), image("sprites/ui/button_wide_blue.svg"),
                                {"type": "Button", "onClick": [call("#store", "StoreManager",
                                                                    "CloseNotEcoughCoinsPanel")]}],
                children=[label("Caption", T("store.ok"), (0, 4), (200, 60), 36, "#ffffff")]),
        ]),
    ]), back=[call("#store", "StoreManager", "CloseNotEcoughCoinsPanel")])


def scene(preview_prices=None):
    """The store scene; with `preview_prices` (wizard -> price) the cards are written in place and
    the store's behaviours left out."""
    preview = preview_prices is not None
    ui = canvas("StoreCanvas", [
        picture("Shelf", "sprites/ui/store_shelf.svg", (0, 20), (1240, 430)),
        strip(preview_cards(preview_prices) if preview else []),
        icon_button("ButtonBack", "sprites/ui/button_back.svg", (70, -65), [
            call("#storeScene", "SceneChanger", "LoadScene", "Menu")], anchor=(0, 1), size=(100, 100),
            shortcut="Back"),
        picture("Ribbon", "sprites/ui/ribbon.svg", (0, -65), (440, 93), anchor=(0.5, 1), children=[
            label("Title", T("store.title"), (0, 7), (400, 60), 40, "#ffffff")]),
        counter("CoinCounter", "sprites/ui/hud_coin.svg", (-315, -65), "coinCount"),
        counter("SpellCounter", "sprites/ui/hud_spell.svg", (-110, -65), "spellCount"),
        # Where the reward effects play: beside their buttons, in the open (they are drawn in the
        # world, under the interface).
        obj("CoinAdSpot", [rect((-410, 85), (10, 10), (0.5, 0))], oid="coinAdSpot"),
        obj("SpellAdSpot", [rect((410, 85), (10, 10), (0.5, 0))], oid="spellAdSpot"),
        reward_button("ButtonCoinsAd", "+200", "sprites/ui/hud_coin.svg", (-170, 80), "AdsRewardStore"),
        reward_button("ButtonSpellsAd", "+5", "sprites/ui/hud_spell.svg", (170, 80), "AdRewardStoreSpell"),
        equipped_panel(),
        not_enough_coins_panel(),
    ], order=10)
    with_focus(ui)  # from the first card; the back button's own key goes back
    store = {"type": "StoreManager",
             # One coin counter on screen: the reward's " x " text and the counting number share it.
             "uistore": {"textCoinCount": "#coinCount", "textSpells": "#spellCount"},
             "imageCoinAd": "#coinAdSpot", "showEffectCoinAd": "templates/fx/sfx_coin_ad.json",
             "imageSpellsAd": "#spellAdSpot", "showEffectArrowAd": "templates/fx/sfx_spell_ad.json",
             "coinCountText": "#coinCount", "cardPanelCubePrefab": CARD_TEMPLATE, "scrollArea": "#scrollArea",
             "notEnoughCoinsPanel": "#notEnough", "equippedWizardPanel": "#equippedPanel",
             "decrementTimeConstant": 1.0}
    objects = [
        obj("AdsManager", [{"type": "AdsManager"}]),
        camera(),
        *backdrop("meadow"),
        obj("StoreScene", [{"type": "SceneChanger"}], oid="storeScene"),
        *menu_music(),
        ui,
    ]
    if not preview:
        # After the canvas: the store builds its cards on creation, under a holder already there.
        objects.append(obj("StoreManager", [store], oid="store"))
    return {"name": "Store", "objects": objects}
