#!/usr/bin/env python3
"""Writes the menu screens' string tables, content/strings/LANG/{menus,settings,credits,help}.json,
from strings_en.py (the source) and strings_LANG.py (each translation) beside this file.

A translation must have every key of the source, no other key, no empty text, and the same
rich-text tags as the source text; anything else stops with the file, the area and the key.

    python3 tools/menus/make_strings.py          # from the repository's folder
"""
import importlib.util
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
LANGUAGES = ["EN", "DE", "FR", "ES", "IT", "PT", "RU", "JA", "ZH", "AR"]
TAG = re.compile(r"</?(?:size|color|b)(?:=[^>]*)?>|\{\d+\}")


def load(lang):
    path = os.path.join(HERE, f"strings_{lang.lower()}.py")
    found = importlib.util.spec_from_file_location(f"strings_{lang.lower()}", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return path, module.STRINGS


def main():
    _, source = load("EN")
    failures = []
    for lang in LANGUAGES:
        path, table = load(lang)
        for area, texts in source.items():
            got = table.get(area, {})
            for key, english in texts.items():
                text = got.get(key)
                if not text:
                    failures.append(f"{path}: area '{area}': key '{key}': missing or empty")
                elif sorted(TAG.findall(text)) != sorted(TAG.findall(english)):
                    failures.append(f"{path}: area '{area}': key '{key}': tags {TAG.findall(text)} differ from English {TAG.findall(english)}")
            for key in got:
                if key not in texts:
                    failures.append(f"{path}: area '{area}': key '{key}': not in the English source")
        if failures:
            continue
        folder = os.path.join(ROOT, "content", "strings", lang)
        os.makedirs(folder, exist_ok=True)
        for area in source:
            with open(os.path.join(folder, area + ".json"), "w", encoding="utf-8") as f:
                json.dump({k: table[area][k] for k in source[area]}, f, indent=1, ensure_ascii=False)
                f.write("\n")
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    print("wrote", len(LANGUAGES), "languages x", len(source), "areas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
