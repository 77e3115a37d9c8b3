#!/usr/bin/env python3
"""Draws the level complete screen's pictures as SVG: the three medals (bronze, silver, gold), the
four objective icons (coin, crystal, no colour switch, extra star), the gold ring and check badge of a done
objective's circle, the circle's ring, the padlock of the no-colour-switch objective, and the
offline mark of the leaderboard box.

Medals tell their kind by more than hue: bronze carries one star, silver two, gold three, and
each has its own ribbon pattern, so they read for players who do not tell the metals apart.

Usage: make-art.py OUTDIR      writes NAME.svg for every picture into OUTDIR
The PNGs are rendered from them by tools/levelcomplete/remake (rsvg-convert)."""
import math
import os
import sys

# metal: (light, mid, dark, ribbon, ribbon stripe)
METALS = {
    "MedalBronze": ("#f2b27a", "#c57a3e", "#7d4619", "#3b8cff", "none"),
    "MedalSilver": ("#f4f6fa", "#b9c0cc", "#6e7684", "#ff4d4d", "stripe"),
    "MedalGold": ("#fff1a8", "#f2c230", "#a0700c", "#2fbf71", "double"),
}
STARS = {"MedalBronze": 1, "MedalSilver": 2, "MedalGold": 3}


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def svg(body, size=256, defs=""):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 256 256">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def medal(name):
    light, mid, dark, ribbon, pattern = METALS[name]
    defs = (f'<radialGradient id="m" cx="0.38" cy="0.32" r="0.75">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.55" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{dark}"/></radialGradient>')
    # The ribbon: two tails behind the disc.
    body = (f'<path d="M78 8 L128 8 L150 120 L112 120 Z" fill="{ribbon}"/>'
            f'<path d="M178 8 L128 8 L106 120 L144 120 Z" fill="{ribbon}" opacity="0.85"/>')
    if pattern == "stripe":
        body += '<path d="M118 8 L138 8 L136 60 L120 60 Z" fill="#ffffff" opacity="0.8"/>'
    elif pattern == "double":
        body += ('<path d="M100 8 L110 8 L124 70 L116 70 Z" fill="#ffffff" opacity="0.8"/>'
                 '<path d="M146 8 L156 8 L140 70 L132 70 Z" fill="#ffffff" opacity="0.8"/>')
    body += (f'<circle cx="128" cy="158" r="86" fill="{dark}"/>'
             f'<circle cx="128" cy="158" r="78" fill="url(#m)"/>'
             f'<circle cx="128" cy="158" r="62" fill="none" stroke="{dark}" stroke-width="4" opacity="0.55"/>')
    n = STARS[name]
    offsets = {1: [0], 2: [-24, 24], 3: [-38, 0, 38]}[n]
    r = {1: 34, 2: 24, 3: 20}[n]
    for dx in offsets:
        body += (f'<polygon points="{star_points(128 + dx, 160, r, r * 0.45)}" fill="{light}" '
                 f'stroke="{dark}" stroke-width="4" stroke-linejoin="round"/>')
    return svg(body, defs=defs)


def coin():
    return svg('<circle cx="128" cy="128" r="96" fill="#a0700c"/><circle cx="128" cy="128" r="86" fill="#f2c230"/>'
               '<circle cx="128" cy="128" r="62" fill="none" stroke="#a0700c" stroke-width="8"/>'
               '<rect x="116" y="84" width="24" height="88" rx="10" fill="#fff1a8"/>')


def crystal():
    return svg('<polygon points="128,20 206,100 128,236 50,100" fill="#1fa5c9"/>'
               '<polygon points="128,20 160,100 128,236 96,100" fill="#6fe3ff"/>'
               '<polygon points="50,100 206,100 128,20" fill="#aef2ff" opacity="0.6"/>'
               '<polyline points="50,100 206,100" stroke="#0c6c86" stroke-width="6"/>')


def no_switch():
    # Half red with stripes, half blue with dots, crossed through: finish without switching colour.
    defs = ('<clipPath id="l"><rect x="0" y="0" width="128" height="256"/></clipPath>'
            '<clipPath id="r"><rect x="128" y="0" width="128" height="256"/></clipPath>')
    stripes = "".join(f'<line x1="{-40 + i * 26}" y1="230" x2="{60 + i * 26}" y2="20" stroke="#b8333a" '
                      f'stroke-width="9"/>' for i in range(0, 8))
    dots = "".join(f'<circle cx="{146 + (i % 3) * 28}" cy="{60 + (i // 3) * 30}" r="7" fill="#2359b8"/>'
                   for i in range(0, 15))
    body = (f'<g clip-path="url(#l)"><circle cx="128" cy="128" r="90" fill="#ff4d4d"/>'
            f'<g clip-path="url(#l)">{stripes}</g></g>'
            f'<g clip-path="url(#r)"><circle cx="128" cy="128" r="90" fill="#3b8cff"/>{dots}</g>'
            '<circle cx="128" cy="128" r="90" fill="none" stroke="#1b2233" stroke-width="10"/>'
            '<line x1="60" y1="196" x2="196" y2="60" stroke="#1b2233" stroke-width="18" stroke-linecap="round"/>'
            '<line x1="60" y1="196" x2="196" y2="60" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>')
    return svg(body, defs=defs)


def extra_star():
    return svg(f'<polygon points="{star_points(128, 136, 108, 46)}" fill="#ffb347" stroke="#c46a12" '
               f'stroke-width="10" stroke-linejoin="round"/>'
               f'<polygon points="{star_points(128, 136, 54, 23)}" fill="#ffe0a3"/>')


def tessil():
    # A done objective: the circle's ring turns gold and a check badge sits on its lower right,
    # leaving the objective's own icon in view.
    return svg('<circle cx="128" cy="128" r="110" fill="none" stroke="#ffd64d" stroke-width="16"/>'
               '<circle cx="198" cy="198" r="46" fill="#ffd64d" stroke="#a0700c" stroke-width="6"/>'
               '<polyline points="176,198 193,215 222,180" fill="none" stroke="#1b2233" stroke-width="13" '
               'stroke-linecap="round" stroke-linejoin="round"/>')


def ring():
    return svg('<circle cx="128" cy="128" r="116" fill="#ffffff" fill-opacity="0.10"/>'
               '<circle cx="128" cy="128" r="112" fill="none" stroke="#ffffff" stroke-width="10" stroke-opacity="0.85"/>')


def lock():
    return svg('<path d="M78 116 L78 84 A50 50 0 0 1 178 84 L178 116" fill="none" stroke="#c9d0dc" stroke-width="22"/>'
               '<rect x="52" y="112" width="152" height="124" rx="18" fill="#c9d0dc"/>'
               '<circle cx="128" cy="162" r="18" fill="#1b2233"/><rect x="120" y="166" width="16" height="40" rx="6" fill="#1b2233"/>')


def offline():
    # A calm cloud with a small pause bar: the leaderboard is not reachable, nothing is waiting.
    return svg('<path d="M70 186 A46 46 0 0 1 74 96 A62 62 0 0 1 190 92 A48 48 0 0 1 192 186 Z" fill="#c9d0dc" '
               'fill-opacity="0.9"/>'
               '<rect x="100" y="124" width="56" height="14" rx="7" fill="#1b2233" fill-opacity="0.7"/>')


PICTURES = {
    "MedalBronze": lambda: medal("MedalBronze"),
    "MedalSilver": lambda: medal("MedalSilver"),
    "MedalGold": lambda: medal("MedalGold"),
    "ObjectiveCoins": coin,
    "ObjectiveCrystals": crystal,
    "ObjectiveNoColorSwitch": no_switch,
    "ObjectiveExtraStar": extra_star,
    "Tessil": tessil,
    "Ring": ring,
    "Lock": lock,
    "Offline": offline,
}


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(draw())
    return 0


if __name__ == "__main__":
    sys.exit(main())
