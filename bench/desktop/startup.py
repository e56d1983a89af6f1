#!/usr/bin/env python3
"""Time from the launch of the desktop program to the map of its main window,
whole process, under a virtual X server: the median of several launches.

  bench/desktop/startup.py [--runs N]     (build the langhe and langhe-map-timer targets first)
"""
import argparse
import os
import subprocess

import desk

parser = argparse.ArgumentParser()
parser.add_argument("--runs", type=int, default=11)
args = parser.parse_args()
desk.private_network()
d = desk.Desk()
try:
    timer = os.path.join(desk.build_dir(), "bench", "langhe-map-timer")
    times = []
    for run in range(args.runs + 1):  # the first warms the file cache
        out = subprocess.run([timer, "--min", "700x500", "--", d.program()], env=d.env,
                             capture_output=True, text=True, check=True).stdout
        if run:
            times.append(float(out))
    print("launch to window mapped (ms): " + " ".join(f"{t:.0f}" for t in times))
    print(f"median {desk.median(times):.0f} ms, min {min(times):.0f}, max {max(times):.0f} "
          f"({args.runs} launches, load average {os.getloadavg()[0]:.2f})")
finally:
    d.close()
