#!/usr/bin/env python3
"""Writes the game's app icon as SVG: the blue wizard on a rounded plum square with a gold rim,
for the browser build's web app manifest and favicon (tools/webicons rasterises it at 192 and 512).
Usage: app_icon.py WIZARD_SVG OUT_SVG"""
import re
import sys

SIZE = 512


def main():
    wizard_file, out = sys.argv[1:3]
    wizard = open(wizard_file).read()
    head = re.search(r"<svg[^>]*>", wizard)
    box = re.search(r'viewBox="([\d.\s-]+)"', head.group(0))
    _, _, w, h = (float(v) for v in box.group(1).split())
    body = wizard[head.end():wizard.rindex("</svg>")]
    # The wizard fills most of the square's height, centred, standing on its lower part.
    scale = SIZE * 0.78 / h
    x = (SIZE - w * scale) / 2
    y = SIZE * 0.12
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
           f'<rect x="8" y="8" width="{SIZE - 16}" height="{SIZE - 16}" rx="96" fill="#2b2440" stroke="#ffc83d" stroke-width="16"/>\n'
           f'<circle cx="{SIZE / 2}" cy="{SIZE * 0.46}" r="{SIZE * 0.3}" fill="#3b3160"/>\n'
           f'<g transform="translate({x:.2f} {y:.2f}) scale({scale:.4f})">{body}</g>\n</svg>\n')
    with open(out, "w") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
