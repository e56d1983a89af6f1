#!/usr/bin/env python3
"""Load test of langhe-site on the loopback, run by hand.

Starts the site on a free port over its document root, then sends rounds of
requests from many concurrent clients over the whole page set (every file of
the root) and the dream endpoint (known and unknown keywords, GBK and UTF-8),
one request per connection, as the program's libcurl does. Reports requests
per second, latency percentiles, errors and the server's resident memory
after a warm-up and after each round: a leak shows as growth between rounds.

  bench/site_load.py [--site build/site/langhe-site] [--clients 200]
                     [--requests 20000] [--rounds 2]
"""

import argparse
import asyncio
import os
import random
import re
import subprocess
import sys
import time
import urllib.parse

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
WWW = os.path.join(ROOT, "site", "www")


def targets():
    pages = []
    for folder, _, files in os.walk(WWW):
        for name in files:
            rel = os.path.relpath(os.path.join(folder, name), WWW).replace(os.sep, "/")
            pages.append("/" + urllib.parse.quote(rel))
    keywords = []
    with open(os.path.join(WWW, "dream", "dreams.gbk"), "rb") as f:
        for line in f:
            keyword = line.split(b"\t", 1)[0]
            if keyword:
                keywords.append(keyword)
    dreams = ["/dream/search?kw=" + urllib.parse.quote(k) for k in keywords]
    dreams += ["/dream/search?kw=" + urllib.parse.quote(k.decode("gbk").encode("utf-8"))
               for k in keywords[:50]]
    dreams += ["/dream/search?kw=" + urllib.parse.quote("没有这个梦".encode("gbk")),
               "/dream/search?kw=%3Cb%3E"]
    return pages, dreams


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


async def one(port, target, stats):
    start = time.perf_counter()
    try:
        reader, writer = await asyncio.open_connection("127.0.0.1", port)
        writer.write(f"GET {target} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                     "Connection: close\r\n\r\n".encode("ascii"))
        await writer.drain()
        data = await reader.read()
        writer.close()
        status = int(data[9:12]) if data[:5] == b"HTTP/" else 0
    except OSError:
        status = 0
    stats["latency"].append(time.perf_counter() - start)
    if status != 200:
        stats["errors"] += 1
        stats["statuses"][status] = stats["statuses"].get(status, 0) + 1


async def round_(port, work, clients):
    stats = {"latency": [], "errors": 0, "statuses": {}}
    queue = list(work)
    queue.reverse()

    async def client():
        while queue:
            await one(port, queue.pop(), stats)

    start = time.perf_counter()
    await asyncio.gather(*(client() for _ in range(clients)))
    return stats, time.perf_counter() - start


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * p))]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=os.path.join(ROOT, "build", "site", "langhe-site"))
    ap.add_argument("--clients", type=int, default=200)
    ap.add_argument("--requests", type=int, default=20000)
    ap.add_argument("--rounds", type=int, default=2)
    args = ap.parse_args()

    server = subprocess.Popen([args.site, "--port", "0", "--root", WWW], stdout=subprocess.PIPE,
                              text=True)
    line = server.stdout.readline()
    port = int(re.search(r"127\.0\.0\.1:(\d+)", line).group(1))
    pages, dreams = targets()
    rng = random.Random(16)
    # Half pages, half dream searches.
    work = [rng.choice(pages) if i % 2 else rng.choice(dreams) for i in range(args.requests)]
    print(f"{len(pages)} pages, {len(dreams)} dream searches; {args.clients} clients, "
          f"{args.requests} requests per round")
    try:
        asyncio.run(round_(port, work[:1000], args.clients))
        print(f"after warm-up: server RSS {rss_kib(server.pid)} KiB")
        failed = False
        for r in range(1, args.rounds + 1):
            stats, seconds = asyncio.run(round_(port, work, args.clients))
            lat = stats["latency"]
            print(f"round {r}: {len(lat) / seconds:,.0f} requests/s, latency p50 "
                  f"{percentile(lat, 0.5) * 1000:.1f} ms, p99 {percentile(lat, 0.99) * 1000:.1f} ms, "
                  f"max {max(lat) * 1000:.1f} ms, errors {stats['errors']} {stats['statuses'] or ''}, "
                  f"server RSS {rss_kib(server.pid)} KiB")
            failed = failed or stats["errors"] > 0
    finally:
        server.terminate()
        server.wait(10)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
