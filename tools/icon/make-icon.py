#!/usr/bin/env python3
"""Draws Dichroma's application icon as SVG: the runner's capsule body, half red with the game's
diagonal stripes and half blue with its dots, leaning forward over a neutral ledge, on a night-blue
rounded tile. The red/blue halves carry the same stripe/dot marks as the game's surfaces, so the
icon reads for players who do not tell red from blue by hue.

Usage: make-icon.py OUT.svg            writes the scalable icon
The PNG sizes are rendered from it by tools/icon/remake (rsvg-convert)."""
import sys

RED = "#ff4d4d"
RED_DARK = "#b8333a"
BLUE = "#3b8cff"
BLUE_DARK = "#2359b8"
TILE_TOP = "#24324f"
TILE_BOTTOM = "#0f1626"
LEDGE = "#c9d0dc"
LEDGE_SIDE = "#8a93a3"


def icon() -> str:
    # A 256-unit canvas; the capsule is 84 wide and 170 tall, tilted 14 degrees as if running.
    cx, cy, w, h = 128, 116, 84, 168
    r = w / 2
    x0, y0 = cx - w / 2, cy - h / 2
    capsule = f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="{r}" ry="{r}"/>'
    stripes = "".join(
        f'<line x1="{x0 - 40 + i * 22}" y1="{y0 + h}" x2="{x0 + 60 + i * 22}" y2="{y0 - 10}" '
        f'stroke="{RED_DARK}" stroke-width="8"/>' for i in range(-2, 9))
    dots = "".join(
        f'<circle cx="{x0 + 14 + (i % 3) * 26 + (13 if (i // 3) % 2 else 0)}" cy="{y0 + 18 + (i // 3) * 24}" '
        f'r="5.5" fill="{BLUE_DARK}"/>' for i in range(0, 24))
    speed = "".join(
        f'<rect x="{34 - i * 6}" y="{82 + i * 30}" width="{46 - i * 8}" height="9" rx="4.5" '
        f'fill="#ffffff" fill-opacity="{0.55 - i * 0.12:.2f}"/>' for i in range(3))
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Dichroma</title>
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{TILE_TOP}"/>
      <stop offset="1" stop-color="{TILE_BOTTOM}"/>
    </linearGradient>
    <clipPath id="body">{capsule}</clipPath>
    <clipPath id="redHalf"><polygon points="0,0 256,0 0,256"/></clipPath>
    <clipPath id="blueHalf"><polygon points="256,0 256,256 0,256"/></clipPath>
  </defs>
  <rect x="8" y="8" width="240" height="240" rx="52" ry="52" fill="url(#tile)"/>
  {speed}
  <polygon points="40,206 216,206 206,226 30,226" fill="{LEDGE_SIDE}"/>
  <rect x="40" y="196" width="176" height="12" rx="3" fill="{LEDGE}"/>
  <g transform="rotate(14 {cx} {cy + 40})">
    <g clip-path="url(#body)">
      <g clip-path="url(#redHalf)"><rect x="0" y="0" width="256" height="256" fill="{RED}"/>{stripes}</g>
      <g clip-path="url(#blueHalf)"><rect x="0" y="0" width="256" height="256" fill="{BLUE}"/>{dots}</g>
      <ellipse cx="{cx - 14}" cy="{y0 + 40}" rx="12" ry="26" fill="#ffffff" fill-opacity="0.35"/>
    </g>
    <rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="none" stroke="#0b1020" stroke-opacity="0.35" stroke-width="3"/>
  </g>
</svg>
'''


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(icon())
