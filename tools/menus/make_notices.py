#!/usr/bin/env python3
"""Writes content/credits/ThirdPartyNotices.txt: the copyright and licence texts of every library,
font and sound font the game is built with or ships with, as Debian packages them
(/usr/share/doc/PACKAGE/copyright). The credits screen names them; this file carries their
notices with the game's content, as their licences ask of a distributed copy.

    python3 tools/menus/make_notices.py          # from the repository's folder, after scripts/install-deps
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "credits", "ThirdPartyNotices.txt")

# (what the credits call it, the Debian package whose copyright file holds its notice)
PACKAGES = [
    ("SDL 2", "libsdl2-2.0-0"), ("Box2D", "libbox2d2"), ("OpenAL Soft", "libopenal1"), ("libepoxy", "libepoxy0"),
    ("FreeType", "libfreetype6"), ("HarfBuzz", "libharfbuzz0b"), ("GNU FriBidi", "libfribidi0"),
    ("libvorbis", "libvorbis0a"), ("libogg", "libogg0"), ("stb", "libstb-dev"), ("GLM", "libglm-dev"),
    ("nlohmann/json", "nlohmann-json3-dev"), ("spdlog", "libspdlog-dev"), ("{fmt}", "libfmt-dev"),
    ("CLI11", "libcli11-dev"), ("KISS FFT", "libkissfft-dev"), ("DejaVu fonts", "fonts-dejavu-core"),
    ("Noto fonts", "fonts-noto-core"), ("Noto CJK fonts", "fonts-noto-cjk"),
    ("FluidR3 GM sound font (the music is rendered with it)", "fluid-soundfont-gm"),
]


def main():
    parts = ["Dichroma is built with the following libraries, fonts and sound font. Their copyright\n"
             "notices and licences follow, as the Debian packages named carry them.\n"]
    missing = []
    for title, package in PACKAGES:
        path = f"/usr/share/doc/{package}/copyright"
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                body = f.read()
        except OSError:
            missing.append(package)
            continue
        parts.append(f"\n{'=' * 78}\n{title} (Debian package {package})\n{'=' * 78}\n\n{body}")
    if missing:
        print("missing copyright files (install the packages first): " + ", ".join(missing), file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write("".join(parts))
    print("wrote", os.path.relpath(OUT, ROOT), os.path.getsize(OUT), "bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
