#!/usr/bin/env python3
"""Makes the four tutorial clips of the site from the program's screenshots.

Usage: make_videos.py [SHOTS_DIR] [--out DIR]
  SHOTS_DIR  the PNGs written by scripts/screenshot (default build/screenshots)
  --out      where N.webm go (default site/www/tutorials/video)

Each clip is a title card followed by a few screenshots, each held for some
seconds with a Chinese caption burned in below it. VP9 in WebM, no audio,
10 frames a second: the pictures are still, so the files stay small.
Needs ffmpeg (libvpx-vp9, drawtext) and the WenQuanYi Micro Hei font.
Run by hand; the output is committed.
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FONT_CANDIDATES = [
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
]

WIDTH, PICTURE_HEIGHT, BAND = 800, 600, 64
HEIGHT = PICTURE_HEIGHT + BAND
FPS = 10
TITLE_SECONDS = 2.5
SHOT_SECONDS = 4.0
BACKGROUND = "0xF3EEDF"
BAND_COLOUR = "0x40632C"

# One entry per tutorial, in the order of the site's tutorial list: the title
# card, then (screenshot, caption) pairs.
CLIPS = [
    ("快速上手：为宝宝生成名字", [
        ("16-home-basic-info.png", "第一步：在首页填好姓氏、性别和生日，点击保存"),
        ("02-naming.png", "进入“宝宝取名”，可按拼音、五行和笔画筛选"),
        ("17-naming-grid-card.png", "点击“生成姓名”，再点一个名字查看评分"),
        ("21-favourites.png", "喜欢的名字收进关注列表，逐个比较"),
        ("20-fate.png", "没有灵感时，试试“缘分姓名推荐”"),
    ]),
    ("姓名评分：读懂评分报告", [
        ("05-scoring.png", "在“姓名评分”页输入姓名、性别和生日"),
        ("11-scoring-report.png", "报告列出五格数理、三才配置和星座"),
        ("12-scoring-interpretation.png", "四个解析按钮按星座给出解读"),
        ("13-number-table.png", "在“81数理表”中查看每个数的吉凶"),
    ]),
    ("诗词取名与宝宝小名", [
        ("30-poem-choose.png", "选择诗人和诗词，查看诗词内容"),
        ("31-poem-characters.png", "勾选诗中可以用来取名的字"),
        ("32-poem-results.png", "点击“⑤生成姓名”，挑选喜欢的名字"),
        ("34-nicknames-balloon.png", "在“宝宝小名”页选择样式，生成亲切的小名"),
    ]),
    ("趣味工具：八字、五行、解梦与姓氏起源", [
        ("09-tools.png", "“趣味工具”页汇集了常用的查询工具"),
        ("15-birth-chart.png", "生辰八字：排出农历、四柱和五行"),
        ("14-element.png", "五行查询：输入一个字，查看它的五行"),
        ("02-naming.png", "输入姓氏后点击“姓氏起源”，了解姓氏的来历"),
    ]),
]


def font_file():
    for f in FONT_CANDIDATES:
        if os.path.exists(f):
            return f
    raise SystemExit("make_videos: WenQuanYi Micro Hei not found (apt-get install fonts-wqy-microhei)")


def filter_graph(shots, font, tmp):
    """The filter graph: a title card from a colour source, then each picture
    shrunk to fit (never enlarged), centred, captioned; all joined."""
    def textfile(name, text):
        path = os.path.join(tmp, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        # drawtext options are ':'-separated; escape the path's own colons.
        return path.replace("\\", "\\\\").replace(":", "\\:")

    parts = []
    title, pairs = shots
    parts.append(
        f"color=c={BACKGROUND}:s={WIDTH}x{HEIGHT}:r={FPS}:d={TITLE_SECONDS},"
        f"drawtext=fontfile={font}:textfile={textfile('title.txt', title)}:fontsize=34:"
        f"fontcolor=0x2E4A1F:x=(w-tw)/2:y=(h-th)/2-20,"
        f"drawtext=fontfile={font}:textfile={textfile('brand.txt', '朗禾取名 · 视频教学')}:"
        f"fontsize=20:fontcolor=0x6B7D5C:x=(w-tw)/2:y=(h-th)/2+36,"
        f"fade=t=out:st={TITLE_SECONDS - 0.4}:d=0.4,format=yuv420p[v0]")
    for i, (_, caption) in enumerate(pairs, start=1):
        parts.append(
            f"[{i - 1}:v]scale=w='min(iw,{WIDTH})':h='min(ih,{PICTURE_HEIGHT})':"
            f"force_original_aspect_ratio=decrease,"
            f"pad={WIDTH}:{HEIGHT}:(ow-iw)/2:({PICTURE_HEIGHT}-ih)/2:color={BACKGROUND},"
            f"drawbox=x=0:y={PICTURE_HEIGHT}:w={WIDTH}:h={BAND}:color={BAND_COLOUR}:t=fill,"
            f"drawtext=fontfile={font}:textfile={textfile(f'cap{i}.txt', caption)}:fontsize=26:"
            f"fontcolor=white:x=(w-tw)/2:y={PICTURE_HEIGHT}+({BAND}-th)/2,"
            f"fps={FPS},"
            f"format=yuv420p,setsar=1[v{i}]")
    labels = "".join(f"[v{i}]" for i in range(len(pairs) + 1))
    parts.append(f"{labels}concat=n={len(pairs) + 1}:v=1:a=0[out]")
    return ";".join(parts)


def make_clip(n, clip, shots_dir, out_dir, font):
    _, pairs = clip
    inputs = []
    for name, _ in pairs:
        path = os.path.join(shots_dir, name)
        if not os.path.exists(path):
            raise SystemExit(f"make_videos: {path} missing; run scripts/screenshot first")
        inputs += ["-loop", "1", "-framerate", str(FPS), "-t", str(SHOT_SECONDS), "-i", path]
    out = os.path.join(out_dir, f"{n}.webm")
    with tempfile.TemporaryDirectory() as tmp:
        graph = filter_graph(clip, font, tmp)
        cmd = (["ffmpeg", "-nostdin", "-loglevel", "error", "-y"] + inputs
               + ["-filter_complex", graph, "-map", "[out]", "-an",
                  "-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "44", "-deadline", "good",
                  "-cpu-used", "4", "-row-mt", "1", "-g", str(FPS * 4),
                  # No muxing date or encoder version, so reruns give the same bytes where possible.
                  "-fflags", "+bitexact", "-flags:v", "+bitexact", "-map_metadata", "-1",
                  out])
        subprocess.run(cmd, check=True)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("shots", nargs="?", default=os.path.join(ROOT, "build", "screenshots"))
    ap.add_argument("--out", default=os.path.join(ROOT, "site", "www", "tutorials", "video"))
    args = ap.parse_args()
    font = font_file()
    os.makedirs(args.out, exist_ok=True)
    for n, clip in enumerate(CLIPS, start=1):
        out = make_clip(n, clip, args.shots, args.out, font)
        print(f"{os.path.relpath(out, ROOT)}: {os.path.getsize(out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
