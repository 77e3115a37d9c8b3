#!/usr/bin/env python3
"""Draws the help and hint screens' pictures (content/textures/help/NAME.png, 480 x 240) as SVG and
turns them into PNG with rsvg-convert (Debian package librsvg2-bin).

The pictures speak the game's own marks: red surfaces carry stripes, blue ones dots, neutral
ones are grey; the character is a rounded runner in its colour with the same mark; a dashed line is
its path.

    python3 tools/menus/make_pictures.py          # from the repository's folder
"""
import os
import subprocess
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "textures", "help")
W, H = 480, 240
RED, BLUE, GREY, GOLD, CYAN, INK = "#dc3d45", "#3a75e6", "#8a8f9c", "#f2c230", "#5fe0f0", "#f4f5f8"

DEFS = f"""<defs>
 <pattern id="stripes" width="14" height="14" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
  <rect width="14" height="14" fill="{RED}"/><rect width="6" height="14" fill="#a9242c"/></pattern>
 <pattern id="dots" width="14" height="14" patternUnits="userSpaceOnUse">
  <rect width="14" height="14" fill="{BLUE}"/><circle cx="7" cy="7" r="3" fill="#1f4fb0"/></pattern>
 <marker id="arrow" markerWidth="10" markerHeight="10" refX="6" refY="5" orient="auto">
  <path d="M0,0 L10,5 L0,10 z" fill="{INK}"/></marker>
</defs>"""


def platform(x, y, w, kind, h=26):
    fill = {"red": "url(#stripes)", "blue": "url(#dots)", "grey": GREY}[kind]
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="4" fill="{fill}"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="4" rx="2" fill="#ffffff" opacity="0.35"/>')


def runner(x, y, colour="red", scale=1.0, opacity=1.0):
    """The character standing with its feet at (x, y)."""
    fill = "url(#stripes)" if colour == "red" else "url(#dots)"
    s = scale
    return (f'<g opacity="{opacity}" transform="translate({x},{y}) scale({s})">'
            f'<rect x="-13" y="-54" width="26" height="42" rx="12" fill="{fill}" stroke="#ffffff" stroke-width="2.5"/>'
            f'<circle cx="0" cy="-64" r="10" fill="{fill}" stroke="#ffffff" stroke-width="2.5"/>'
            f'<path d="M-6,-13 L-12,0 M6,-13 L12,0" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="5" cy="-66" r="2.4" fill="#ffffff"/></g>')


def path(d, arrow=True):
    end = ' marker-end="url(#arrow)"' if arrow else ""
    return f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="3" stroke-dasharray="8 7"{end}/>'


def key(x, y, label):
    return (f'<g transform="translate({x},{y})"><rect x="-22" y="-18" width="44" height="36" rx="8" fill="#ffffff" opacity="0.92"/>'
            f'<text x="0" y="7" font-family="DejaVu Sans" font-weight="bold" font-size="20" text-anchor="middle" fill="#1b2030">{label}</text></g>')


def coin(x, y, r=14):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{GOLD}" stroke="#fff3b0" stroke-width="3"/><rect x="{x-2}" y="{y-8}" width="4" height="16" fill="#c9971c"/>'


def crystal(x, y, s=16):
    return (f'<path d="M{x},{y-s} L{x+s*0.7},{y-s*0.25} L{x},{y+s} L{x-s*0.7},{y-s*0.25} z" fill="{CYAN}" stroke="#e0fbff" stroke-width="2.5"/>'
            f'<path d="M{x-s*0.7},{y-s*0.25} L{x+s*0.7},{y-s*0.25}" stroke="#e0fbff" stroke-width="2"/>')


def star(x, y, r=18, fill="#ffcf5a"):
    import math
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{x + rr * math.cos(a):.1f},{y - rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="#fff3c0" stroke-width="2"/>'


def badge(x, y, icon):
    body = {"bolt": f'<path d="M3,-16 L-9,3 L0,3 L-4,17 L10,-3 L1,-3 z" fill="{GOLD}"/>',
            "skate": '<rect x="-14" y="-6" width="28" height="7" rx="3" fill="#ffffff"/><circle cx="-8" cy="7" r="4" fill="#ffffff"/><circle cx="8" cy="7" r="4" fill="#ffffff"/>',
            "hourglass": f'<path d="M-10,-14 L10,-14 L0,0 L10,14 L-10,14 L0,0 z" fill="{CYAN}"/>'}[icon]
    return f'<g transform="translate({x},{y})"><circle r="24" fill="#1b2030" stroke="#ffffff" stroke-width="3"/>{body}</g>'


def flag(x, y, colour=RED):
    return (f'<rect x="{x}" y="{y-70}" width="5" height="70" fill="#e8e8ee"/>'
            f'<path d="M{x+5},{y-70} L{x+45},{y-58} L{x+5},{y-46} z" fill="{colour}"/>')


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{DEFS}'
            f'<rect width="{W}" height="{H}" rx="16" fill="#1a2236"/>{body}</svg>')


PICTURES = {
    "Jump": svg(platform(20, 190, 440, "grey") + runner(80, 190) + path("M100,150 Q220,10 340,150") +
                runner(360, 190, opacity=0.45) + key(220, 40, "↑")),
    "DoubleJump": svg(platform(20, 190, 160, "grey") + platform(330, 110, 130, "grey") + runner(70, 190) +
                      path("M90,150 Q150,60 200,110", arrow=False) + path("M200,110 Q270,-10 350,70") +
                      key(200, 140, "2×") + runner(390, 110, opacity=0.45)),
    "Switch": svg(platform(20, 190, 210, "red") + platform(250, 190, 210, "blue") + runner(120, 190, "red") +
                  runner(360, 190, "blue") + path("M170,130 L310,130") + key(240, 60, "⇄")),
    "ColorWindow": svg(platform(20, 190, 440, "blue") + runner(150, 190, "red", opacity=0.5) + runner(300, 190, "blue") +
                       path("M180,150 L270,150") +
                       f'<text x="240" y="70" font-family="DejaVu Sans" font-weight="bold" font-size="34" text-anchor="middle" fill="{GOLD}">0.09 s</text>'),
    "Checkpoints": svg(platform(20, 190, 440, "grey") + flag(250, 190) + runner(120, 190) +
                       path("M330,80 Q300,20 262,110") + runner(310, 190, opacity=0.45) +
                       '<circle cx="252" cy="120" r="30" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.6"/>'),
    "Pickups": svg(platform(20, 190, 440, "grey") + coin(80, 110) + coin(125, 110) + crystal(185, 110) +
                   badge(260, 110, "bolt") + badge(330, 110, "skate") + badge(400, 110, "hourglass") +
                   runner(40, 190, scale=0.8)),
    "Objectives": svg(coin(90, 110, 26) + crystal(190, 110, 30) +
                      f'<g transform="translate(290,110)"><circle r="28" fill="none" stroke="#ffffff" stroke-width="4"/>'
                      f'<path d="M-18,-18 L18,18" stroke="{RED}" stroke-width="6"/><text x="0" y="8" font-family="DejaVu Sans" font-size="22" text-anchor="middle" fill="#ffffff">⇄</text></g>' +
                      star(390, 110, 32) +
                      f'<rect x="40" y="170" width="400" height="10" rx="5" fill="#ffffff" opacity="0.2"/>'
                      f'<rect x="40" y="170" width="300" height="10" rx="5" fill="{GOLD}"/>'),
    "HintSpeedUpPickups": svg(platform(20, 190, 440, "grey") + runner(70, 190) + badge(190, 120, "bolt") +
                              badge(290, 120, "skate") + badge(390, 120, "hourglass") + path("M100,160 L430,160")),
    "HintLateColorSwitch": svg(platform(20, 190, 200, "red") + platform(240, 190, 220, "blue") +
                               path("M80,120 Q190,20 300,150") + runner(300, 190, "red", opacity=0.5) +
                               runner(380, 190, "blue") +
                               f'<text x="340" y="70" font-family="DejaVu Sans" font-weight="bold" font-size="30" text-anchor="middle" fill="{GOLD}">!</text>'
                               + key(340, 110, "⇄")),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, text in PICTURES.items():
            src = os.path.join(tmp, name + ".svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(text)
            out = os.path.join(OUT, name + ".png")
            subprocess.run(["rsvg-convert", "-w", str(W), "-h", str(H), "-o", out, src], check=True)
            print("wrote", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
