#!/usr/bin/python3
"""Reads the news page of the desktop program through AT-SPI, as a screen
reader does: a session bus with the accessibility bus on it, the screen-reader
status set as Orca sets it, the program launched, then the text of its web
document and its links. Also prints the memory of the program's processes,
for the cost of accessibility (compare with memory.py).

  /usr/bin/python3 bench/desktop/atspi_read.py     (Debian: python3-pyatspi)
"""
import os
import subprocess
import sys
import time

import desk
import memory_tree

desk.private_network()
d = desk.Desk()
bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                       stdout=subprocess.PIPE, text=True)
d.procs.append(bus)
address = bus.stdout.readline().strip()
d.env["DBUS_SESSION_BUS_ADDRESS"] = os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
os.environ["DISPLAY"] = d.env["DISPLAY"]
launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=d.env)
d.procs.append(launcher)
time.sleep(1)
subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                "string:ScreenReaderEnabled", "variant:boolean:true"], check=True)
import pyatspi  # noqa: E402 (after the bus exists)

# Qt 6.4 did not take the status above from this bare bus launcher (Orca's
# desktop session does more); the variable is Qt's own switch for it.
env = dict(d.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
program = subprocess.Popen([d.program()], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, start_new_session=True)
try:
    def find(node, test, depth=0):
        if node is None or depth > 60:
            return []
        found = [node] if test(node) else []
        for i in range(node.childCount):
            try:
                found += find(node.getChildAtIndex(i), test, depth + 1)
            except Exception:
                pass
        return found

    start, docs = time.time(), []
    while time.time() - start < 30 and not any(x.childCount for x in docs):
        time.sleep(1)
        apps = [a for a in pyatspi.Registry.getDesktop(0) if a and a.name == "langhe"]
        docs = find(apps[0], lambda n: n.getRoleName() == "document web") if apps else []
    if not docs:
        for a in pyatspi.Registry.getDesktop(0):
            print("application:", a and a.name, a and a.childCount)
        sys.exit("no web document reached through AT-SPI")
    doc = max(docs, key=lambda n: n.childCount)
    texts = [n.name for n in find(doc, lambda n: bool(n.name))]
    print(f"web document '{doc.name}' after {time.time() - start:.0f} s, {len(texts)} named nodes:")
    for t in texts[:12]:
        print("  ", t[:60])
    links = find(doc, lambda n: n.getRoleName() == "link")
    print(f"{len(links)} links:", ", ".join(l.name for l in links[:8]))
    if links:
        link = links[0]
        states = link.getState()
        print("first link focusable:", states.contains(pyatspi.STATE_FOCUSABLE),
              "actions:", [link.queryAction().getName(i) for i in range(link.queryAction().nActions)])
    time.sleep(5)
    print("memory with the screen reader status on:")
    memory_tree.report(program.pid)
finally:
    os.killpg(program.pid, 15)
    program.wait()
    d.close()
