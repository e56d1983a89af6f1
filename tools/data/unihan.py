"""Reads fields of Debian's Unihan files (package unicode-data)."""
import bz2
import collections
import os
import sys

UNIHAN = os.environ.get("UNIHAN_DIR", "/usr/share/unicode")


def load(files, wanted, tool):
    """{field: {character: value}} for the wanted fields of Unihan_<file>.txt.bz2;
    exits naming the package when a file is missing."""
    fields = collections.defaultdict(dict)
    for name in files:
        path = os.path.join(UNIHAN, f"Unihan_{name}.txt.bz2")
        if not os.path.exists(path):
            sys.stderr.write(f"{tool}: missing {path} (install the Debian package unicode-data)\n")
            sys.exit(1)
        with bz2.open(path, "rt", encoding="utf-8") as f:
            for line in f:
                if line.startswith("#") or not line.strip():
                    continue
                cp, key, value = line.rstrip("\n").split("\t")
                if key in wanted:
                    fields[key][chr(int(cp[2:], 16))] = value
    return fields
