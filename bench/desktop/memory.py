#!/usr/bin/env python3
"""Memory of the desktop program and its browser processes at the idle home
page (news page loaded): the sum of Pss (/proc/PID/smaps_rollup) over the
process tree, and the pages the tree holds counted once (/proc/PID/pagemap),
which is what the Pss sum is when nothing else maps the same libraries. Then
the window driver opens and closes the dream, video and about windows ten
times and reports the growth.

  bench/desktop/memory.py [--wait S] [--rounds N]
  (build langhe, langhe-site and langhe-window-cycle first)
"""
import argparse
import os
import subprocess
import time

import desk
from memory_tree import report


parser = argparse.ArgumentParser()
parser.add_argument("--wait", type=float, default=12, help="seconds after launch")
parser.add_argument("--rounds", type=int, default=10)
args = parser.parse_args()
desk.private_network()
d = desk.Desk()
try:
    print("The program at the idle home page:")
    p = subprocess.Popen([d.program()], env=d.env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)
    time.sleep(args.wait)
    report(p.pid)
    os.killpg(p.pid, 15)
    p.wait()
    print("Windows opened and closed (the same main window, driven in-process):")
    subprocess.run([d.program("langhe-window-cycle"), str(args.rounds)], env=d.env, check=True,
                   stderr=subprocess.DEVNULL)
finally:
    d.close()
