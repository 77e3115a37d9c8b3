#!/usr/bin/env python3
"""Draws the pictures of the controls as SVG: the on-screen buttons (jump, switch, back) and the
parts of the tutorial's control pictures (a keyboard key with Space and one with the left arrow, a
controller's A button and right shoulder button, a phone held sideways, a fingertip, the glow of a
press). Everything is white on transparent so the interface tints it; labels use DejaVu Sans Bold.

Usage: make-controls.py OUTDIR     writes NAME.svg for every picture
tools/controls/remake renders them to content/textures/NAME.png (rsvg-convert)."""
import os
import sys

FONT = "DejaVu Sans"
WHITE = "#ffffff"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def label(x, y, size, text):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-weight="bold" font-size="{size}" '
            f'fill="{WHITE}" text-anchor="middle" dominant-baseline="central">{text}</text>')


def key(w, h, inner):
    # A key cap: a raised rounded square with its face a little inset, seen from above.
    return svg(w, h,
               f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="16" fill="{WHITE}" fill-opacity="0.25" '
               f'stroke="{WHITE}" stroke-width="6"/>'
               f'<rect x="14" y="12" width="{w - 28}" height="{h - 34}" rx="10" fill="none" stroke="{WHITE}" '
               f'stroke-opacity="0.5" stroke-width="3"/>' + inner)


def left_arrow(cx, cy, s):
    return (f'<path d="M {cx - s} {cy} L {cx - s * 0.2} {cy - s * 0.7} L {cx - s * 0.2} {cy - s * 0.28} '
            f'L {cx + s} {cy - s * 0.28} L {cx + s} {cy + s * 0.28} L {cx - s * 0.2} {cy + s * 0.28} '
            f'L {cx - s * 0.2} {cy + s * 0.7} Z" fill="{WHITE}"/>')


def round_button(size, inner):
    r = size / 2
    return svg(size, size,
               f'<circle cx="{r}" cy="{r}" r="{r - 5}" fill="{WHITE}" fill-opacity="0.25" stroke="{WHITE}" '
               f'stroke-width="6"/>' + inner)


def pictures():
    p = {}
    p["TutorialKeySpace"] = key(288, 112, label(144, 50, 36, "SPACE"))
    p["TutorialKeyLeft"] = key(112, 112, left_arrow(56, 50, 28))
    p["TutorialPadA"] = round_button(112, label(56, 56, 52, "A"))
    p["TutorialPadRB"] = svg(160, 96,
                             f'<path d="M 8 88 L 8 40 Q 8 8 48 8 L 112 8 Q 152 8 152 40 L 152 88 Z" fill="{WHITE}" '
                             f'fill-opacity="0.25" stroke="{WHITE}" stroke-width="6"/>' + label(80, 52, 40, "RB"))
    # A phone held sideways: the screen's two halves are the two controls.
    p["TutorialPhone"] = svg(360, 200,
                             f'<rect x="6" y="6" width="348" height="188" rx="28" fill="none" stroke="{WHITE}" stroke-width="8"/>'
                             f'<rect x="34" y="22" width="292" height="156" rx="8" fill="{WHITE}" fill-opacity="0.12"/>'
                             f'<line x1="180" y1="30" x2="180" y2="170" stroke="{WHITE}" stroke-width="4" '
                             f'stroke-dasharray="12 10"/>'
                             f'<circle cx="20" cy="100" r="5" fill="{WHITE}"/>')
    p["TutorialFinger"] = svg(96, 96,
                              f'<circle cx="48" cy="48" r="26" fill="{WHITE}"/>'
                              f'<circle cx="48" cy="48" r="40" fill="none" stroke="{WHITE}" stroke-width="6" stroke-opacity="0.6"/>')
    p["TutorialGlow"] = svg(128, 128,
                            '<defs><radialGradient id="g"><stop offset="0.55" stop-color="#fff" stop-opacity="0"/>'
                            '<stop offset="0.8" stop-color="#fff" stop-opacity="0.9"/>'
                            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
                            '<circle cx="64" cy="64" r="64" fill="url(#g)"/>')
    # The on-screen buttons: round, with a symbol of what they do.
    p["OnScreenJump"] = round_button(128,
                                     f'<path d="M 36 78 L 64 44 L 92 78" fill="none" stroke="{WHITE}" stroke-width="12" '
                                     f'stroke-linecap="round" stroke-linejoin="round"/>')
    p["OnScreenSwitch"] = round_button(128,
                                       f'<path d="M 40 52 A 26 26 0 0 1 88 48" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>'
                                       f'<path d="M 92 34 L 90 54 L 72 48 Z" fill="{WHITE}"/>'
                                       f'<path d="M 88 76 A 26 26 0 0 1 40 80" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>'
                                       f'<path d="M 36 94 L 38 74 L 56 80 Z" fill="{WHITE}"/>')
    p["OnScreenBack"] = round_button(128, left_arrow(64, 64, 30))
    return p


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, text in pictures().items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
