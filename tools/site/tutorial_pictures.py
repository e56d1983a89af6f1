#!/usr/bin/env python3
"""Makes the pictures of the tutorial pages from the program's screenshots.

Usage: tutorial_pictures.py [SHOTS_DIR] [--out DIR] [--missing]
  SHOTS_DIR  the PNGs written by scripts/screenshot (default build/screenshots)
  --out      where the pictures go (default site/www/tutorials/img)
  --missing  make only the pictures that are not there yet

Each picture is a screenshot as it is, or a part of one cut out with ffmpeg
(the filters of the naming page, the name card). Run by hand after the
screenshots change; the output is committed. build.py stops when a picture
that tutorials.txt names is missing.
"""
import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# picture -> (screenshot, crop as (x, y, width, height) or None). Crops are in
# the pixels of the 100 % shots (the main window is 800 x 633).
PICTURES = {
    "home.png": ("01-home.png", None),
    "tools-page.png": ("09-tools.png", None),
    "scoring-input.png": ("05-scoring.png", None),
    "scoring-table.png": ("11-scoring-report.png", None),
    "scoring-report.png": ("11-scoring-report.png", None),
    "scoring-interpretation.png": ("12-scoring-interpretation.png", None),
    "number-table.png": ("13-number-table.png", None),
    "element-lookup.png": ("14-element.png", None),
    "birth-chart.png": ("15-birth-chart.png", None),
    "naming-page.png": ("02-naming.png", None),
    # The "限定条件" and "固定字与笔画" boxes of the naming page.
    "naming-filters.png": ("02-naming.png", (8, 172, 636, 140)),
    "naming-results.png": ("17-naming-grid-card.png", None),
    # The card over the grid, with the names around it.
    "name-card.png": ("17-naming-grid-card.png", (222, 186, 336, 222)),
    "favourites.png": ("21-favourites.png", None),
    "poem-choose.png": ("30-poem-choose.png", None),
    "poem-chars.png": ("31-poem-characters.png", None),
    "poem-results.png": ("32-poem-results.png", None),
    "nicknames.png": ("34-nicknames-balloon.png", None),
    "dream.png": ("41-dream.png", None),
    "surname-origin.png": ("43-surname-origin.png", None),
}


def make(name, shots_dir, out_dir):
    shot, crop = PICTURES[name]
    src = os.path.join(shots_dir, shot)
    if not os.path.exists(src):
        raise SystemExit(f"tutorial_pictures: {src} missing; run scripts/screenshot first")
    dst = os.path.join(out_dir, name)
    if crop is None:
        shutil.copyfile(src, dst)
    else:
        x, y, w, h = crop
        subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", src,
                        "-vf", f"crop={w}:{h}:{x}:{y}", "-fflags", "+bitexact",
                        "-flags:v", "+bitexact", "-map_metadata", "-1", "-frames:v", "1", dst],
                       check=True)
    return dst


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("shots", nargs="?", default=os.path.join(ROOT, "build", "screenshots"))
    ap.add_argument("--out", default=os.path.join(ROOT, "site", "www", "tutorials", "img"))
    ap.add_argument("--missing", action="store_true")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in PICTURES:
        if args.missing and os.path.exists(os.path.join(args.out, name)):
            continue
        dst = make(name, args.shots, args.out)
        print(f"{os.path.relpath(dst, ROOT)}: {os.path.getsize(dst)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
