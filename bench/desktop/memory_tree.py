"""The memory of a process tree: Pss sums and the pages it holds."""
import os
import struct


def tree(pid):
    kids = {}
    for d in os.listdir("/proc"):
        if d.isdigit():
            try:
                with open(f"/proc/{d}/stat") as f:
                    s = f.read()
                kids.setdefault(int(s[s.rindex(")") + 2:].split()[1]), []).append(int(d))
            except OSError:
                pass
    out = [pid]
    for p in out:
        out += kids.get(p, [])
    return out


def pss_kb(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        return next(int(l.split()[1]) for l in f if l.startswith("Pss:"))


def resident_pages(pid):
    """Physical pages mapped by pid (root can read the frame numbers)."""
    pages, regions = set(), []
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()[0]
            if "-" in head and not head.endswith(":"):
                a, b = (int(x, 16) for x in head.split("-"))
                regions.append([a, b, 0])
            elif head == "Rss:":
                regions[-1][2] = int(line.split()[1])
    with open(f"/proc/{pid}/pagemap", "rb") as pm:
        for a, b, rss in regions:
            if rss:
                pm.seek(a // 4096 * 8)
                for (e,) in struct.iter_unpack("<Q", pm.read((b - a) // 4096 * 8)):
                    if e >> 63:
                        pages.add(e & ((1 << 55) - 1))
    return pages


def report(pid):
    total, pages = 0, set()
    for p in tree(pid):
        try:
            with open(f"/proc/{p}/cmdline") as f:
                cmd = f.read().split("\0")
            kind = next((a[7:] for a in cmd if a.startswith("--type=")), "program")
            kb = pss_kb(p)
            pages |= resident_pages(p)
        except OSError:  # ended meanwhile
            continue
        total += kb
        print(f"  {p:7d} {kind:10s} Pss {kb / 1024:6.1f} MB")
    print(f"Pss sum {total / 1024:.1f} MB; the tree's pages counted once {len(pages) * 4 / 1024:.1f} MB")
    ours = set(tree(pid))
    others = []
    for d in filter(str.isdigit, os.listdir("/proc")):
        try:
            if int(d) not in ours and "libQt6WebEngineCore" in open(f"/proc/{d}/maps").read():
                others.append(d)
        except OSError:
            pass
    if others:
        print(f"  note: {len(others)} other processes map the browser engine; they lower the Pss sum")
