#!/usr/bin/env python3
"""Draws the twelve star-sign pictures of the scoring page with ImageMagick.

Each picture is the sign's astrological glyph in a coloured medallion with its
Chinese name underneath, at the pixel size the page expects. Output:
data/pictures/starsign_<1..12>.jpg (sign order 水瓶 ... 摩羯).
Needs: ImageMagick's `convert`, fonts-dejavu-core (glyphs), fonts-wqy-microhei.
"""
import argparse
import os
import subprocess

# (glyph, name, size, medallion colour, accent colour) in sign order.
SIGNS = [
    ("\u2652", "水瓶座", (250, 250), "#3a7bd5", "#a8d8ff"),
    ("\u2653", "双鱼座", (250, 250), "#2b9c9c", "#b5f0ea"),
    ("\u2648", "白羊座", (213, 261), "#d9534f", "#ffd1c4"),
    ("\u2649", "金牛座", (207, 230), "#7a9a3a", "#e3f2b8"),
    ("\u264a", "双子座", (250, 252), "#e0a526", "#fff0bf"),
    ("\u264b", "巨蟹座", (250, 250), "#6c8ebf", "#dbe8ff"),
    ("\u264c", "狮子座", (266, 227), "#e67e22", "#ffe0b8"),
    ("\u264d", "处女座", (215, 269), "#8e6bbf", "#eadcff"),
    ("\u264e", "天秤座", (250, 254), "#c2577a", "#ffd6e4"),
    ("\u264f", "天蝎座", (280, 280), "#7b2d3b", "#f2c4cc"),
    ("\u2650", "射手座", (250, 267), "#3f8f4f", "#cdeed4"),
    ("\u2651", "摩羯座", (250, 250), "#5b5f6b", "#dfe3ea"),
]

GLYPH_FONT = "DejaVu-Sans"
NAME_FONT = "WenQuanYi-Micro-Hei"


def draw(index, glyph, name, size, colour, accent, out_dir):
    w, h = size
    r = int(min(w, h * 0.78) * 0.42)
    cx, cy = w // 2, int(h * 0.42)
    path = os.path.join(out_dir, f"starsign_{index}.jpg")
    cmd = [
        "convert", "-size", f"{w}x{h}", f"gradient:#ffffff-{accent}",
        # medallion with a ring
        "-fill", colour, "-stroke", "#ffffff", "-strokewidth", str(max(3, r // 14)),
        "-draw", f"circle {cx},{cy} {cx + r},{cy}",
        "-fill", "none", "-stroke", accent, "-strokewidth", "2",
        "-draw", f"circle {cx},{cy} {cx + int(r * 0.86)},{cy}",
        # the sign's glyph
        "-stroke", "none", "-fill", "#ffffff", "-font", GLYPH_FONT,
        "-pointsize", str(int(r * 1.25)), "-gravity", "northwest",
        "-annotate", f"+0+0", "",
        "-gravity", "center", "-annotate", f"+0+{cy - h // 2 + int(r * 0.02)}", glyph,
        # its name
        "-font", NAME_FONT, "-fill", colour, "-pointsize", str(int(h * 0.11)),
        "-annotate", f"+0+{int(h * 0.40)}", name,
        "-quality", "90", "-strip", path,
    ]
    subprocess.run(cmd, check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default="data", help="data folder")
    args = parser.parse_args()
    out_dir = os.path.join(args.out, "pictures")
    os.makedirs(out_dir, exist_ok=True)
    for i, sign in enumerate(SIGNS, start=1):
        draw(i, *sign, out_dir)


if __name__ == "__main__":
    main()
