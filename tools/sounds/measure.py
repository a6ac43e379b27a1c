#!/usr/bin/env python3
"""Measures every OGG in a folder (decoded again with sox, so the numbers are what the game
will play) and writes manifest.json: file, bytes, seconds, channels, levels, use. For the
loops it also compares the loudness of the first and last half second and the size of the
step where the end joins the start."""

import json
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import synth  # noqa: E402

USES = {
    "music_home": ("music", "home screen background music, calm and mysterious; loops seamlessly"),
    "music_level": ("music", "level background music, light and investigative; loops seamlessly"),
    "right_tap": ("effect", "right tap on a clue: a bright rising chime (rightClickSoundId)"),
    "wrong_tap": ("effect", "tap that hits no clue: a soft muffled double buzz (errorClickSoundId)"),
    "click": ("effect", "common button click (CommonClickSoundId)"),
    "reward": ("effect", "reward granted (tips, energy, double reward)"),
    "signin_claim": ("effect", "daily sign-in claim"),
    "panel_open": ("effect", "panel opens"),
    "panel_close": ("effect", "panel closes"),
    "type_tick": ("effect", "one typing tick"),
    "question_typing": ("effect", "question being typed: twelve ticks at 0.1 s (textAudioClipId); stop it "
                                  "early for a short question"),
    "piece_collected": ("effect", "puzzle piece collected"),
}


def db(v):
    return 20 * math.log10(v) if v > 0 else -120.0


def rms(xs):
    return math.sqrt(sum(v * v for v in xs) / len(xs)) if xs else 0.0


def measure(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "d.wav")
        subprocess.run(["sox", path, wav], check=True)
        chans = synth.read_wav(wav)
    n = len(chans[0])
    peak = max(max(abs(v) for v in c) for c in chans)
    clipped = sum(1 for c in chans for v in c if abs(v) >= 0.999)
    total = math.sqrt(sum(rms(c) ** 2 for c in chans) / len(chans))
    out = {"seconds": round(n / synth.RATE, 3), "channels": len(chans), "peak_db": round(db(peak), 1),
           "rms_db": round(db(total), 1), "clipped_samples": clipped}
    half = synth.RATE // 2
    if n > 8 * half:
        head = math.sqrt(sum(rms(c[:half]) ** 2 for c in chans) / len(chans))
        tail = math.sqrt(sum(rms(c[-half:]) ** 2 for c in chans) / len(chans))
        head4 = math.sqrt(sum(rms(c[:4 * half]) ** 2 for c in chans) / len(chans))
        tail4 = math.sqrt(sum(rms(c[-4 * half:]) ** 2 for c in chans) / len(chans))
        # The step across the join, against the typical step between neighbouring samples.
        join = max(abs(c[0] - c[-1]) for c in chans)
        typical = sum(sum(abs(c[i + 1] - c[i]) for i in range(0, n - 1, 7)) / ((n - 1) // 7 + 1) for c in chans) / len(chans)
        out.update({"first_half_second_rms_db": round(db(head), 1), "last_half_second_rms_db": round(db(tail), 1),
                    "first_two_seconds_rms_db": round(db(head4), 1), "last_two_seconds_rms_db": round(db(tail4), 1),
                    "join_step": round(join, 4), "typical_step": round(typical, 4)})
    return out


def main():
    folder = sys.argv[1]
    entries = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".ogg"):
            continue
        key = name[:-4]
        kind, use = USES.get(key, ("effect", ""))
        e = {"file": name, "kind": kind, "bytes": os.path.getsize(os.path.join(folder, name))}
        e.update(measure(os.path.join(folder, name)))
        e["loop"] = kind == "music"
        e["use"] = use
        entries.append(e)
        print("%-22s %8d B %7.2f s peak %6.1f dB rms %6.1f dB%s" % (
            name, e["bytes"], e["seconds"], e["peak_db"], e["rms_db"],
            "\n    first/last 0.5 s %.1f / %.1f dB, first/last 2 s %.1f / %.1f dB, join step %.4f (typical %.4f)" % (
                e["first_half_second_rms_db"], e["last_half_second_rms_db"], e["first_two_seconds_rms_db"],
                e["last_two_seconds_rms_db"], e["join_step"], e["typical_step"])
            if e["loop"] else ""))
    doc = {"about": "Sleuth music and sounds, made by tools/sounds/make_sounds.sh",
           "format": "OGG Vorbis, 44100 Hz; music stereo, effects mono",
           "levels": "peak and RMS in dB below full scale, measured on the decoded file",
           "sounds": entries}
    with open(os.path.join(folder, "manifest.json"), "w", encoding="utf-8") as fh:
        json.dump(doc, fh, ensure_ascii=False, indent=2)
        fh.write("\n")


if __name__ == "__main__":
    main()
