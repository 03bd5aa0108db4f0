#!/usr/bin/python3
"""Writes the face's compiled-in layout defaults from art/art.json: a C++
header with one {name, x, y, w, h} row per "layout" entry, except "content"
and "logo", which belong to the editor base.

    layoutheader.py art/art.json build/generated/FaceLayoutDefaults.h
"""

import json
import sys

BASE_ENTRIES = ("content", "logo")


def number(value):
    text = repr(float(value))
    return text + "f"


def header(layout):
    rows = ["    { \"%s\", %s }," % (name, ", ".join(number(v) for v in values))
            for name, values in layout.items() if name not in BASE_ENTRIES]
    return "\n".join([
        "// The face's layout defaults: every entry of art/art.json's \"layout\" but",
        "// the editor base's \"content\" and \"logo\". Generated from art.json by",
        "// tools/artgen/layoutheader.py at build time; edit art.json, not this file.",
        "#pragma once",
        "",
        "struct FaceLayoutEntry",
        "{",
        "    const char* name;",
        "    float x, y, w, h;",
        "};",
        "",
        "inline constexpr FaceLayoutEntry faceLayoutDefaults[] = {",
        *rows,
        "};",
        "",
        "inline constexpr int faceLayoutDefaultsCount = int (sizeof (faceLayoutDefaults) / sizeof (faceLayoutDefaults[0]));",
        "",
    ])


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        layout = json.load(f)["layout"]
    text = header(layout)
    try:
        with open(sys.argv[2], encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
