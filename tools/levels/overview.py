#!/usr/bin/env python3
"""Draws a side view of a level map as SVG, the whole length in one picture: platforms in their
surface colours (locked ones outlined in the colour they have while locked), pits' spikes, coins,
crystals, the extra star, checkpoints, boosts and the finish. For reviewing a layout at a glance;
rsvg-convert turns it into PNG.

Usage: overview.py MAP.tmj OUT.svg [--scale PX_PER_UNIT]"""
import json
import sys

COLOURS = {"red": "#e84a4a", "blue": "#3b82f0", "neutral": "#b9c0cc"}


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    scale = 8.0
    if "--scale" in args:
        scale = float(args[args.index("--scale") + 1])
    m = json.load(open(args[0]))
    ppu = 32.0
    for p in m.get("properties", []):
        if p["name"] == "pixelsPerUnit":
            ppu = float(p["value"])
    H = m["height"] * m["tileheight"] / ppu
    W = m["width"] * m["tilewidth"] / ppu
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W*scale:.0f}" height="{H*scale:.0f}">',
           f'<rect width="100%" height="100%" fill="#eaf3ff"/>']
    for x in range(0, int(W) + 1, 10):
        out.append(f'<line x1="{x*scale}" y1="0" x2="{x*scale}" y2="{H*scale}" stroke="#c8d6ea" stroke-width="1"/>')
        out.append(f'<text x="{x*scale+2}" y="10" font-size="9" fill="#7a8aa0">{x}</text>')
    for layer in m["layers"]:
        for o in layer.get("objects", []):
            kind = o.get("type") or o.get("class")
            props = {p["name"]: p["value"] for p in o.get("properties", [])}
            x, y = o["x"] / ppu * scale, o["y"] / ppu * scale
            w, h = o.get("width", 0) / ppu * scale, o.get("height", 0) / ppu * scale
            if kind == "Platform":
                surf = props.get("surface", "neutral")
                fill = COLOURS.get(surf, "#222")
                stroke = ""
                if props.get("locked"):
                    ls = props.get("lockedSurface", "locked")
                    stroke = f' stroke="{COLOURS.get(ls, "#222")}" stroke-width="3"'
                out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"{stroke}/>')
            elif kind in ("Coin", "Crystal", "ExtraStar", "SpeedUpPickup", "PlayerStart"):
                col = {"Coin": "#f2c230", "Crystal": "#9b5cf0", "ExtraStar": "#ff8c1a",
                       "SpeedUpPickup": "#20c08a", "PlayerStart": "#000"}[kind]
                out.append(f'<circle cx="{x}" cy="{y}" r="{0.35*scale}" fill="{col}"/>')
            elif kind in ("Checkpoint", "LevelFinish", "Area"):
                col = {"Checkpoint": "#39b54a", "LevelFinish": "#111", "Area": "#7fd3ff"}[kind]
                out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{col}" fill-opacity="0.35" stroke="{col}"/>')
    out.append("</svg>")
    open(args[1], "w").write("\n".join(out))


if __name__ == "__main__":
    main()
