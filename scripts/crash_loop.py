#!/usr/bin/env python3
"""Kills the running game at random moments, over and over, and checks after each kill
that nothing was lost.

The bot plays the first chapter's levels (--autoplay) in a headless run on one data
folder; at a random moment the process is killed outright (SIGKILL: no clean-up runs).
After each kill the save is read back with savetool, as the next start would read it:

  - the save file reads, from its current generation (a kill never leaves it torn);
  - no level that was complete before is complete no longer;
  - energy is never higher than before (headless runs have no host clock, so energy
    only goes down: nothing may appear from nowhere);
  - the next run of the game reports no unreadable or restored save.

When the bot runs out of energy a new data folder is started (a new "round"). The kill
moments are spread over the time one whole run takes on this machine (measured first,
with the same options), so kills fall before, during and after each save.

  scripts/crash_loop.py --sleuth build/release/app/sleuth \\
      --savetool build/release/tools/savetool/savetool --kills 500

Exits 0 when every check held, 1 with the failures listed otherwise.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

COMPLETE = 3  # the saved value of a complete level
ENERGY_KEY = "EnergeCount"
FULL_ENERGY = 100
# Lines of the game's own output that mean the save it started from did not read.
BAD_START = ("save file does not read", "save restored from the backup", "no save file reads")


# How long one read of the save may take. A busy machine short of memory has been seen
# to hold a start of savetool for over a minute; a read that does not answer is tried
# again with the longer limit, and only then reported (as the probe's failure, not as a
# save that does not read).
READ_LIMITS = (60, 600)


def run_savetool(savetool, data_dir):
    for limit in READ_LIMITS:
        try:
            return subprocess.run([savetool, "dump", "--data-dir", data_dir], capture_output=True, text=True,
                                  timeout=limit)
        except subprocess.TimeoutExpired:
            print("crash loop: savetool gave no answer within %d s; trying again" % limit, flush=True)
    raise RuntimeError("savetool gave no answer within %d s (the machine, not the save)" % READ_LIMITS[-1])


def read_save(savetool, data_dir):
    """(entries of the system table, where they came from) or raises with the reason."""
    r = run_savetool(savetool, data_dir)
    if r.returncode != 0:
        if "no save file at" in r.stderr:
            return None, "none"
        raise RuntimeError("savetool cannot read the save: " + r.stderr.strip())
    doc = json.loads(r.stdout)
    return doc.get("sys", {}), doc.get("read_from", "?")


def progress_of(sys_table):
    completed = {k for k, v in sys_table.items() if k.endswith("_State") and v == COMPLETE}
    energy = sys_table.get(ENERGY_KEY, FULL_ENERGY)
    return completed, energy


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--sleuth", required=True)
    p.add_argument("--savetool", required=True)
    p.add_argument("--content", help="content pack (default: the program's own)")
    p.add_argument("--kills", type=int, default=500)
    p.add_argument("--levels", type=int, default=3, help="levels the bot plays in each run")
    p.add_argument("--max-delay", type=float, default=None,
                   help="longest run before the kill, in seconds (default: the measured length of a whole run)")
    p.add_argument("--fixed-step", default="0.1", help="the game's virtual frame time (larger plays faster)")
    p.add_argument("--seed", type=int, default=None)
    p.add_argument("--keep", action="store_true", help="keep the data folders")
    p.add_argument("--max-minutes", type=float, default=None, help="stop after this long and report what was done")
    a = p.parse_args()

    seed = a.seed if a.seed is not None else int(time.time())
    rng = random.Random(seed)
    work = tempfile.mkdtemp(prefix="sleuth-crash-loop-")
    failures = []
    kills = exits = rounds = runs = 0
    completions_seen = 0
    started = time.time()

    def new_round():
        nonlocal rounds
        rounds += 1
        path = os.path.join(work, "round-%d" % rounds)
        os.makedirs(path)
        return path, set(), FULL_ENERGY

    def command(data_dir):
        cmd = [a.sleuth, "--headless", "--data-dir", data_dir, "--autoplay", str(a.levels),
               "--fixed-step", a.fixed_step]
        if a.content:
            cmd += ["--content", a.content]
        return cmd

    max_delay = a.max_delay
    if max_delay is None:
        # One whole run, not killed, on a folder of its own: how long the bot's play takes here.
        calibration = os.path.join(work, "calibration")
        t0 = time.time()
        r = subprocess.run(command(calibration), capture_output=True, text=True, timeout=1800)
        max_delay = (time.time() - t0) * 1.0
        if r.returncode != 0:
            print("crash loop: the uninterrupted run failed (%d):\n%s" % (r.returncode, r.stdout + r.stderr))
            return 1
        print("crash loop: a whole run takes %.1f s here; kills fall within %.1f s" % (max_delay, max_delay))

    stop = {"asked": False}
    signal.signal(signal.SIGTERM, lambda *_: stop.update(asked=True))
    deadline = started + a.max_minutes * 60 if a.max_minutes else None

    data, completed, energy = new_round()
    while kills < a.kills and not stop["asked"] and not (deadline and time.time() > deadline):
        runs += 1
        out_path = os.path.join(work, "run.log")
        with open(out_path, "w") as out:
            proc = subprocess.Popen(command(data), stdout=out, stderr=subprocess.STDOUT)
            try:
                proc.wait(timeout=rng.uniform(0.05, max_delay))
                exits += 1
            except subprocess.TimeoutExpired:
                proc.send_signal(signal.SIGKILL)
                proc.wait()
                kills += 1
        with open(out_path, errors="replace") as f:
            output = f.read()
        where = "run %d (round %d, kill %d)" % (runs, rounds, kills)
        for line in output.splitlines():
            if any(bad in line for bad in BAD_START):
                failures.append("%s: the game started from a save that did not read: %s" % (where, line))
        try:
            table, source = read_save(a.savetool, data)
        except Exception as e:  # noqa: BLE001 - every failure is reported
            failures.append("%s: %s" % (where, e))
            data, completed, energy = new_round()
            continue
        if table is None:
            if completed:
                failures.append("%s: the save file is gone" % where)
            continue
        if source != "current":
            failures.append("%s: the save read from its %s generation" % (where, source))
        now_completed, now_energy = progress_of(table)
        lost = completed - now_completed
        if lost:
            failures.append("%s: completed levels lost: %s" % (where, ", ".join(sorted(lost))))
        if now_energy > energy:
            failures.append("%s: energy rose from %d to %d with no clock" % (where, energy, now_energy))
        completions_seen += len(now_completed - completed)
        completed, energy = now_completed | completed, min(energy, now_energy)
        # The bot needs 20 for a new level and 5 for one played before.
        if energy < 20:
            data, completed, energy = new_round()
        if len(failures) > 20:
            break
        if kills and kills % 50 == 0 and not proc.returncode is None and proc.returncode < 0:
            print("crash loop: %d kills so far, %d failures" % (kills, len(failures)), flush=True)

    seconds = time.time() - started
    if kills < a.kills:
        print("crash loop: stopped early after %d of %d kills" % (kills, a.kills))
    print("crash loop: %d kills, %d runs that ended by themselves, %d rounds, %d level completions kept, "
          "%.0f s, seed %d" % (kills, exits, rounds, completions_seen, seconds, seed))
    if a.keep:
        print("data folders kept in " + work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d failure(s):" % len(failures))
        for f in failures:
            print("  " + f)
        return 1
    if completions_seen == 0:
        print("no level was ever completed: the kills came too early to test anything")
        return 1
    print("every check held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
