#!/usr/bin/env python3
"""Writes the browser page with its own texts in every language the game speaks: the "page." keys
(and the share notice the page says) of assets/text/<lang>.json go in place of the page's
`/*page texts*/{}` mark, so the page speaks the player's language before the game has loaded.

    page_texts.py PAGE.html TEXT_FOLDER OUT.html
"""
import json
import os
import sys

MARK = "/*page texts*/{}"
SHARED = {"share.copied"}  # the game's texts the page says itself


def page_texts(folder):
    with open(os.path.join(folder, "languages.json"), encoding="utf-8") as f:
        languages = [l["code"] for l in json.load(f)]
    out = {}
    for code in languages:
        with open(os.path.join(folder, code + ".json"), encoding="utf-8") as f:
            table = json.load(f)
        out[code] = {k: v for k, v in sorted(table.items()) if k.startswith("page.") or k in SHARED}
    return out


def main(page, folder, target):
    with open(page, encoding="utf-8") as f:
        html = f.read()
    if html.count(MARK) != 1:
        sys.exit(f"{page}: expected the mark {MARK} once")
    # "</" can't end the script early, whatever a text holds.
    texts = json.dumps(page_texts(folder), ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    with open(target + ".new", "w", encoding="utf-8") as f:
        f.write(html.replace(MARK, texts))
    os.replace(target + ".new", target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
