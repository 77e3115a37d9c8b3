#!/usr/bin/env python3
"""Draws the pictures of the world and level selection screens as SVG (white shapes that the
interface tints by the image colour, except the two-coloured tessil). tools/selection/remake
renders them to PNG under content/textures/selection/.

Usage: make-art.py OUTDIR        writes NAME.svg for every picture
"""
import math
import os
import sys

S = 128  # every picture is drawn on a 128-unit square
WHITE = "#ffffff"
RED = "#ff4d4d"
RED_DARK = "#b8333a"
BLUE = "#3b8cff"
BLUE_DARK = "#2359b8"


def svg(body, size=S):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
            f'{body}\n</svg>\n')


def ring():
    # A thick ring: the progress circle (drawn twice: a dim track and the radial fill over it).
    return svg(f'<circle cx="64" cy="64" r="52" fill="none" stroke="{WHITE}" stroke-width="16"/>')


def lock_body():
    return svg(f'<rect x="24" y="56" width="80" height="60" rx="12" fill="{WHITE}"/>'
               f'<circle cx="64" cy="80" r="9" fill="#000" fill-opacity="0.45"/>'
               f'<rect x="60" y="82" width="8" height="20" rx="3" fill="#000" fill-opacity="0.45"/>')


def lock_shackle():
    return svg(f'<path d="M38 60 V40 a26 26 0 0 1 52 0 V60" fill="none" stroke="{WHITE}" stroke-width="13" '
               f'stroke-linecap="round"/>')


def lock():
    return svg(f'<path d="M38 60 V40 a26 26 0 0 1 52 0 V60" fill="none" stroke="{WHITE}" stroke-width="13" '
               f'stroke-linecap="round"/>'
               f'<rect x="24" y="56" width="80" height="60" rx="12" fill="{WHITE}"/>'
               f'<circle cx="64" cy="80" r="9" fill="#000" fill-opacity="0.45"/>'
               f'<rect x="60" y="82" width="8" height="20" rx="3" fill="#000" fill-opacity="0.45"/>')


def tessil():
    # The objective token: a rhombus, red with stripes on the left, blue with dots on the right, so
    # it reads as the game's two colours without hue.
    left = "64,8 12,64 64,120"
    right = "64,8 116,64 64,120"
    stripes = "".join(f'<line x1="{i}" y1="130" x2="{i + 60}" y2="0" stroke="{RED_DARK}" stroke-width="6"/>'
                      for i in range(-60, 70, 16))
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="4" fill="{BLUE_DARK}"/>'
                   for y in range(24, 112, 14) for x in range(70 + (y // 14 % 2) * 7, 112, 14))
    return svg(f'<defs><clipPath id="l"><polygon points="{left}"/></clipPath>'
               f'<clipPath id="r"><polygon points="{right}"/></clipPath></defs>'
               f'<polygon points="{left}" fill="{RED}"/><g clip-path="url(#l)">{stripes}</g>'
               f'<polygon points="{right}" fill="{BLUE}"/><g clip-path="url(#r)">{dots}</g>'
               f'<polygon points="64,8 12,64 64,120 116,64" fill="none" stroke="{WHITE}" stroke-width="6" '
               f'stroke-linejoin="round"/>')


def coin():
    return svg(f'<circle cx="64" cy="64" r="50" fill="{WHITE}"/>'
               f'<circle cx="64" cy="64" r="36" fill="none" stroke="#000" stroke-opacity="0.25" stroke-width="6"/>'
               f'<rect x="56" y="38" width="16" height="52" rx="6" fill="#000" fill-opacity="0.25"/>')


def crystal():
    return svg(f'<polygon points="64,10 104,46 64,118 24,46" fill="{WHITE}"/>'
               f'<polygon points="64,10 84,46 64,118 44,46" fill="#000" fill-opacity="0.15"/>'
               f'<line x1="24" y1="46" x2="104" y2="46" stroke="#000" stroke-opacity="0.25" stroke-width="4"/>')


def no_switch():
    # A circle half striped, half dotted, crossed out: finished without switching colour.
    return svg(f'<circle cx="64" cy="64" r="50" fill="none" stroke="{WHITE}" stroke-width="12"/>'
               f'<path d="M64 30 a34 34 0 0 0 0 68 Z" fill="{WHITE}"/>'
               f'<path d="M64 30 a34 34 0 0 1 0 68 Z" fill="{WHITE}" fill-opacity="0.45"/>'
               f'<line x1="28" y1="100" x2="100" y2="28" stroke="{WHITE}" stroke-width="12" stroke-linecap="round"/>')


def star():
    pts = []
    for i in range(10):
        r = 56 if i % 2 == 0 else 24
        a = -math.pi / 2 + i * math.pi / 5
        pts.append(f"{64 + r * math.cos(a):.1f},{66 + r * math.sin(a):.1f}")
    return svg(f'<polygon points="{" ".join(pts)}" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" '
               f'stroke-linejoin="round"/>')


def medal():
    return svg(f'<polygon points="36,4 58,4 70,52 48,52" fill="{WHITE}" fill-opacity="0.6"/>'
               f'<polygon points="92,4 70,4 58,52 80,52" fill="{WHITE}" fill-opacity="0.8"/>'
               f'<circle cx="64" cy="82" r="40" fill="{WHITE}"/>'
               f'<circle cx="64" cy="82" r="29" fill="none" stroke="#000" stroke-opacity="0.2" stroke-width="5"/>')


def chevron():
    return svg(f'<polyline points="44,20 88,64 44,108" fill="none" stroke="{WHITE}" stroke-width="18" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')


def back():
    return svg(f'<polyline points="60,28 24,64 60,100" fill="none" stroke="{WHITE}" stroke-width="14" '
               f'stroke-linecap="round" stroke-linejoin="round"/>'
               f'<line x1="28" y1="64" x2="106" y2="64" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>')


def check():
    return svg(f'<polyline points="26,66 52,92 104,36" fill="none" stroke="{WHITE}" stroke-width="18" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')


def glow():
    return svg('<defs><radialGradient id="g"><stop offset="0" stop-color="#fff" stop-opacity="1"/>'
               '<stop offset="0.45" stop-color="#fff" stop-opacity="0.5"/>'
               '<stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient></defs>'
               '<circle cx="64" cy="64" r="64" fill="url(#g)"/>')


def card():
    # A rounded card face; the interface stretches it over the card.
    return svg(f'<rect x="2" y="2" width="124" height="124" rx="18" fill="{WHITE}"/>')


PICTURES = {
    "Ring": ring, "Lock": lock, "LockBody": lock_body, "LockShackle": lock_shackle, "Tessil": tessil,
    "Coin": coin, "Crystal": crystal, "NoSwitch": no_switch, "Star": star, "Medal": medal,
    "Chevron": chevron, "Back": back, "Check": check, "Glow": glow, "Card": card,
}

if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(draw())
