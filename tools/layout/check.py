#!/usr/bin/env python3
"""Checks that the source tree reads top-down: every include of a project
header points to the same layer or a lower one, and no source file is over
600 lines. Exits non-zero and lists the offences otherwise."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MAX_LINES = 600

# Layers, top first. A folder may include its own layer and any below it.
LAYERS = [
    ["app"],
    ["cli", "eval/ui", "calendar/ui", "interp/ui", "naming/ui", "tools/ui"],
    ["shell"],
    ["eval", "calendar", "interp", "naming", "tools"],
    ["store", "online", "startup", "names"],
    ["chars", "platform"],
]
RANK = {folder: i for i, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative):
    """The layer folder of a path under src/ ("naming/ui/x.h" -> "naming/ui")."""
    parts = pathlib.PurePosixPath(relative).parts
    if len(parts) >= 3 and parts[1] == "ui":
        return f"{parts[0]}/ui"
    return parts[0] if len(parts) >= 2 else None


def main():
    errors = []
    src = ROOT / "src"
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        rel = path.relative_to(src).as_posix()
        own = folder_of(rel)
        if own not in RANK:
            errors.append(f"src/{rel}: folder {own} has no layer")
            continue
        lines = path.read_text(encoding="utf-8").splitlines()
        for n, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = folder_of(m.group(1))
            if target in RANK and RANK[target] < RANK[own]:
                errors.append(f"src/{rel}:{n}: {own} includes {m.group(1)} from a higher layer")
    for top in ("src", "tests", "bench", "fuzz", "tools", "site/server"):
        for path in sorted((ROOT / top).rglob("*")):
            if "node_modules" in path.parts or path.suffix not in (".cpp", ".h", ".py", ".mjs"):
                continue
            count = len(path.read_text(encoding="utf-8", errors="replace").splitlines())
            if count > MAX_LINES:
                errors.append(f"{path.relative_to(ROOT)}: {count} lines (at most {MAX_LINES})")
    for e in errors:
        print(e, file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
