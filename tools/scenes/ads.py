"""The built-in ad network's full-screen ad (assets/templates/ads/promotion.json): a promotion card
for the maker's other game over the whole view, with the countdown and the close button that the
PromotionCard behaviour drives. Its canvas sorts above everything the game draws."""
from ui import T, PLUM, canvas, icon_button, image, label, obj, picture, stretch

PROMOTION_TEMPLATE = "templates/ads/promotion.json"


def promotion_template():
    card = picture("Card", "sprites/ui/panel.svg", (0, -10), (1040, 600), children=[
        picture("Sky", "sprites/backgrounds/meadow/far.svg", (0, 70), (900, 300)),
        picture("Hills", "sprites/backgrounds/meadow/mid.svg", (0, 40), (900, 240)),
        picture("Hero", "sprites/wizards/wizard_vodrom_store.svg", (-300, 40), (180, 260)),
        picture("Friend", "sprites/wizards/wizard_scarte_store.svg", (300, 40), (180, 260)),
        label("Title", "Quellharrow", (0, 150), (600, 110), 84, PLUM),
        label("Tagline", T("ad.tagline"), (0, -130), (900, 60), 34),
        label("Offer", T("ad.offer"), (0, -200), (600, 54), 30, "#6b4f7a"),
    ])
    countdown = picture("CountdownPill", "sprites/ui/counter.svg", (150, -60), (260, 70), anchor=(0, 1), children=[
        label("Countdown", "", (0, 2), (240, 60), 30, PLUM, oid="countdown"),
    ])
    marker = picture("AdMarker", "sprites/ui/ad_marker.svg", (-60, 60), (70, 70), anchor=(1, 0))
    close = icon_button("Close", "sprites/ui/button_close.svg", (-70, -70), anchor=(1, 1), size=(96, 96),
                        oid="close", shortcut="Escape")
    root = canvas("PromotionAd", [
        obj("Shade", [stretch(), image(color="#1a1224f0")]),  # covers the game and takes its clicks
        card, countdown, marker, close,
    ], order=5000)
    root["behaviours"].append({"type": "PromotionCard", "countdownText": "#countdown", "closeButton": "#close",
                               "rewardedCountdown": "ad.rewardIn", "interstitialCountdown": "ad.closeIn",
                               "interstitialClosable": "ad.close", "rewardEarned": "ad.rewardEarned"})
    return root
