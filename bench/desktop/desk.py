"""Shared by the desktop benchmarks: a private network namespace, a virtual X
server, the content site on its default port and a throw-away program folder
with the program copied in (so the build folder is left alone)."""
import fcntl
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def build_dir():
    return os.environ.get("LANGHE_BUILD_DIR", os.path.join(ROOT, "build"))


def private_network():
    """Re-runs this script in a network namespace of its own (as root), so the
    content site can take its default port whatever else runs; loopback up."""
    if os.environ.get("LANGHE_BENCH_NETNS") == "1":
        d = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        flags = struct.unpack("16sH", fcntl.ioctl(d, 0x8913, struct.pack("16sH22x", b"lo", 0))[:18])[1]
        fcntl.ioctl(d, 0x8914, struct.pack("16sH22x", b"lo", flags | 1))
        return
    if os.geteuid() != 0 or not shutil.which("unshare"):
        sys.exit("needs root and unshare (a private network namespace for the site's port)")
    os.environ["LANGHE_BENCH_NETNS"] = "1"
    os.execvp("unshare", ["unshare", "--net", sys.executable] + sys.argv)


class Desk:
    """Xvfb, langhe-site over site/www and a program folder, ended on exit."""

    def __init__(self, site=True):
        self.tmp = tempfile.mkdtemp(prefix="langhe-bench-")
        self.procs = []
        display = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        self.procs.append(subprocess.Popen(
            ["Xvfb", f":{display}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        while not os.path.exists(f"/tmp/.X11-unix/X{display}"):
            time.sleep(0.05)
        build = build_dir()
        if site:
            s = subprocess.Popen([os.path.join(build, "site", "langhe-site"), "--root",
                                  os.path.join(ROOT, "site", "www")],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            s.stdout.readline()  # serving ...
            self.procs.append(s)
        self.folder = os.path.join(self.tmp, "program")
        os.makedirs(self.folder)
        for f in ("src/langhe", "src/liblanghe_web.so", "src/names.ldb",
                  "bench/langhe-window-cycle"):
            shutil.copy2(os.path.join(build, f), self.folder)
        # The version marker is recorded: no launcher question at start.
        version = "V1.0"
        with open(os.path.join(ROOT, "data", "messages", "shell.txt"), encoding="utf-8") as m:
            lines = m.read().splitlines()
            version = lines[lines.index("[programVersion]") + 1]
        with open(os.path.join(self.folder, "server.ini"), "wb") as ini:
            ini.write("[基本设置]\r\n版本号=".encode("gbk") + version.encode("gbk") + b"\r\n")
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb",
                        HOME=os.path.join(self.tmp, "home"), XDG_RUNTIME_DIR=runtime,
                        XDG_CACHE_HOME=os.path.join(self.tmp, "cache"))
        if os.geteuid() == 0:
            self.env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # Chromium's sandbox refuses root

    def program(self, name="langhe"):
        return os.path.join(self.folder, name)

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
            p.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2
