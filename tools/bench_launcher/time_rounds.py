#!/usr/bin/env python3
"""Times whole commands from outside, side by side: one round runs each command once, in the
order given, so bursts of load on a shared machine hit them alike. Prints the median, minimum
and maximum wall time of each and the asked ratios, both as the ratio of the medians and as the
median of the ratios taken round by round.

  time_rounds.py [--runs N] [--warmup N] [--settle FILE] [--ratio TOP/BOTTOM[:AIM] ...]
                 NAME=COMMAND ...

COMMAND is split as a shell splits words and run without a shell; its output is thrown away.
With --settle, every command ends by appending a block ending in an "End" line to FILE (the
dispatch stand-in does), perhaps from a child it left running: the next command starts only once
that block is there, so no run pays for the one before.
"""
import argparse
import shlex
import statistics
import subprocess
import sys
import time

BLOCK_END = b"\r\nEnd\r\n"
SETTLE_LIMIT_S = 15


def blocks(path):
    try:
        with open(path, "rb") as f:
            return f.read().count(BLOCK_END)
    except OSError:
        return 0


def run_once(argv, settle):
    before = blocks(settle) if settle else 0
    start = time.monotonic()
    rc = subprocess.run(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL).returncode
    elapsed = (time.monotonic() - start) * 1000
    if settle:
        deadline = time.monotonic() + SETTLE_LIMIT_S
        while blocks(settle) <= before:
            if time.monotonic() > deadline:
                sys.exit("no dispatch block after %s" % " ".join(argv))
            time.sleep(0.005)
        time.sleep(0.02)  # the child's exit after its last write
    return elapsed, rc


def parse_ratio(text):
    pair, _, aim = text.partition(":")
    top, _, bottom = pair.partition("/")
    return top, bottom, float(aim) if aim else 0.0


def ratio_line(label, value, aim):
    line = "  %-40s = %6.3f" % (label, value)
    if aim > 0:
        line += "  (aim <= %.2f: %s)" % (aim, "met" if value <= aim else "missed")
    return line


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--settle")
    parser.add_argument("--ratio", action="append", default=[])
    parser.add_argument("commands", nargs="+")
    args = parser.parse_args()
    commands = [(c.partition("=")[0], shlex.split(c.partition("=")[2])) for c in args.commands]
    times = {name: [] for name, _ in commands}
    for round_number in range(args.warmup + args.runs):
        for name, argv in commands:
            elapsed, rc = run_once(argv, args.settle)
            if rc != 0:
                sys.exit("%s ended with exit code %d" % (name, rc))
            if round_number >= args.warmup:
                times[name].append(elapsed)
    print("\n%-12s %10s %10s %10s   (%d runs each, wall ms)" % ("measure", "median", "min", "max",
                                                               args.runs))
    for name, _ in commands:
        t = times[name]
        print("%-12s %10.1f %10.1f %10.1f" % (name, statistics.median(t), min(t), max(t)))
    print("\nratios")
    for top, bottom, aim in map(parse_ratio, args.ratio):
        a, b = times[top], times[bottom]
        print(ratio_line("%s/%s of the medians" % (top, bottom),
                         statistics.median(a) / statistics.median(b), aim))
        print(ratio_line("%s/%s round by round, median" % (top, bottom),
                         statistics.median(x / y for x, y in zip(a, b)), aim))


if __name__ == "__main__":
    main()
