#!/usr/bin/env python3
"""Many players on one machine: N headless `reefa --autoplay` clients at once.

Usage: tools/autoplay_crowd.py [--clients 20] [--seconds 30] [--mode 0] [--stagger 0.2]
                               [--reefa PATH] [--gate HOST:PORT --config-url URL]
                               [--server-option OPTION ...]

Without --gate it starts the development server (server/main.js) on free loopback ports for the
run. The clients start --stagger seconds apart (0 starts them all at once). Every client gets
a data folder of its own, so each is a guest of its own, and writes its
output and trace there. When all have
ended it prints one row per client (exit code, peak resident size, CPU share of one core over its
run, its summary line) and the sums of the summary lines; the exit code is 0 only when every
client exited 0.
"""

import argparse
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Later fields are added at the end of the line: items=N, then whatever comes after it.
SUMMARY = re.compile(r"^autoplay: shots=(\d+) answered=(\d+) hits=(\d+) kills=(\d+) balance=(-?\d+)->(-?\d+)"
                     r"(?: items=(\d+))?(?: .*)?$")


def start_server(options, log):
    """The development server on free ports; returns (process, gate port, http port)."""
    server = subprocess.Popen(
        ["node", str(ROOT / "server/main.js"), "--gate-port", "0", "--connector-port", "0", "--http-port", "0",
         "--upload-port", "0", *options],
        stdout=subprocess.PIPE, stderr=log, text=True)
    ready = json.loads(server.stdout.readline() or "{}")
    if not ready.get("ready"):
        server.kill()
        sys.exit("autoplay_crowd: the development server did not start")
    return server, ready["gate"], ready["http"]


def run_clients(args, gate, config_url, folder):
    """Starts every client, waits for all; returns one record per client."""
    clients = []
    for number in range(args.clients):
        data = folder / f"client-{number:02d}"
        data.mkdir()
        out = open(data / "stdout.txt", "w")
        err = open(data / "stderr.txt", "w")
        command = [str(args.reefa), "--headless", f"--autoplay={args.seconds}", "--mode", str(args.mode),
                   "--gate", gate, "--config-url", config_url, "--data-dir", str(data),
                   "--trace", str(data / "trace.jsonl")]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen(command, stdout=out, stderr=err, env=env)
        clients.append({"number": number, "process": process, "started": time.monotonic(), "data": data,
                        "files": (out, err)})
        time.sleep(args.stagger)
    remaining = {client["process"].pid: client for client in clients}
    while remaining:
        pid, status, usage = os.wait4(-1, 0)
        client = remaining.pop(pid, None)
        if client is None:
            continue
        wall = time.monotonic() - client["started"]
        client["code"] = os.waitstatus_to_exitcode(status)
        client["peak_mb"] = usage.ru_maxrss / 1024  # kilobytes on Linux
        client["cpu_share"] = (usage.ru_utime + usage.ru_stime) / wall if wall > 0 else 0
        for file in client["files"]:
            file.close()
        client["summary"] = next((line for line in (client["data"] / "stdout.txt").read_text().splitlines()
                                  if SUMMARY.match(line)), "")
    return clients


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--clients", type=int, default=20)
    parser.add_argument("--seconds", type=int, default=30)
    parser.add_argument("--mode", type=int, default=0, choices=(0, 1, 2))
    parser.add_argument("--stagger", type=float, default=0.2, help="seconds between two clients' starts")
    parser.add_argument("--reefa", type=pathlib.Path, default=ROOT / "build/release/src/reefa")
    parser.add_argument("--gate", help="a running server's gate, HOST:PORT")
    parser.add_argument("--config-url", help="a running server's configuration service, with --gate")
    parser.add_argument("--server-option", action="append", default=[],
                        help="passed to the development server this tool starts (repeatable)")
    args = parser.parse_args()
    if not args.reefa.exists():
        sys.exit(f"autoplay_crowd: no client at {args.reefa} (scripts/build release)")
    if bool(args.gate) != bool(args.config_url):
        sys.exit("autoplay_crowd: --gate and --config-url go together")

    folder = pathlib.Path(tempfile.mkdtemp(prefix="reefa-crowd-"))
    server = None
    try:
        if args.gate:
            gate, config_url = args.gate, args.config_url
        else:
            log = open(folder / "server.log", "w")
            server, gate_port, http_port = start_server(["--seed", "7", *args.server_option], log)
            gate, config_url = f"127.0.0.1:{gate_port}", f"http://127.0.0.1:{http_port}"
        clients = run_clients(args, gate, config_url, folder)
    finally:
        if server:
            server.terminate()
            server.wait()

    totals = [0] * 5
    print(f"{'client':>6} {'exit':>4} {'peak MB':>8} {'CPU':>6}  summary")
    for client in clients:
        print(f"{client['number']:>6} {client['code']:>4} {client['peak_mb']:>8.1f} {client['cpu_share']:>6.1%}  "
              f"{client['summary'] or '(none; see ' + str(client['data']) + ')'}")
        match = SUMMARY.match(client["summary"])
        if match:
            counts = match.groups()[:4] + (match.group(7) or "0",)
            totals = [total + int(value) for total, value in zip(totals, counts)]
    failed = [client for client in clients if client["code"] != 0]
    peaks = [client["peak_mb"] for client in clients]
    shares = [client["cpu_share"] for client in clients]
    print(f"sum: shots={totals[0]} answered={totals[1]} hits={totals[2]} kills={totals[3]} items={totals[4]}")
    print(f"peak resident size: max {max(peaks):.1f} MB, mean {sum(peaks) / len(peaks):.1f} MB; "
          f"CPU share: max {max(shares):.1%}, mean {sum(shares) / len(shares):.1%} of one core")
    print(f"{len(clients) - len(failed)} of {len(clients)} clients exited 0; their output is in {folder}")
    return 0 if not failed else 1


if __name__ == "__main__":
    sys.exit(main())
