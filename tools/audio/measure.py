"""Measures the committed music: loudness (ffmpeg ebur128), tempo (aubio), length and size.

/usr/bin/python3 tools/audio/measure.py  -> a Markdown table on standard output.
"""
import glob
import json
import os
import re
import subprocess
import tempfile

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def Loudness(path):
    err = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-filter_complex", "ebur128=peak=true",
                          "-f", "null", "-"], capture_output=True, text=True).stderr
    lufs = float(re.findall(r"I:\s+(-?[\d.]+) LUFS", err)[-1])
    peak = float(re.findall(r"Peak:\s+(-?[\d.]+) dBFS", err)[-1])
    return lufs, peak


def Seconds(path):
    return float(subprocess.run(["soxi", "-D", path], capture_output=True, text=True).stdout)


def Tempos(path, repeats=4):
    """aubio's own estimate, and 60 / the median-near mean of aubio's beat intervals."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "loop.wav")
        subprocess.run(["sox", path, wav, "repeat", str(repeats - 1)], check=True)
        raw = subprocess.run(["aubio", "tempo", "-i", wav], capture_output=True, text=True).stdout
        estimate = float(re.findall(r"([\d.]+) bpm", raw)[-1])
        beats = [float(x) for x in subprocess.run(["aubio", "beat", "-i", wav], capture_output=True,
                                                  text=True).stdout.split()]
    gaps = np.diff(beats)
    median = np.median(gaps)
    kept = gaps[np.abs(gaps - median) < 0.15 * median]
    return estimate, 60.0 / kept.mean()


def Main():
    print("| Track | Tempo | aubio tempo | tempo from aubio beats | Bars | Length s | LUFS | True peak dBTP | Size kB |")
    print("|---|---|---|---|---|---|---|---|---|")
    for name in ["Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree", "Scene_RaveRoom",
                 "Scene_MainMenu"]:
        tempo = json.load(open(os.path.join(ROOT, "Assets/JSONs/Audio/Tracks", name, "LevelSound.json")))["LevelSound"]["Tempo"]
        mix = os.path.join(ROOT, "Assets/Audio/Music", name, "Mix.ogg")
        lufs, peak = Loudness(mix)
        seconds = Seconds(mix)
        estimate, from_beats = Tempos(mix)
        size = sum(os.path.getsize(f) for f in glob.glob(os.path.join(ROOT, "Assets/Audio/Music", name, "*.ogg")))
        print("| %s | %d | %.1f | %.2f | %.0f | %.2f | %.1f | %.1f | %d |" % (
            name, tempo, estimate, from_beats, seconds / (240.0 / tempo), seconds, lufs, peak, size // 1000))
    print()
    print("| Jukebox file | Length s | LUFS | True peak dBTP | Size kB |")
    print("|---|---|---|---|---|")
    for path in sorted(glob.glob(os.path.join(ROOT, "Assets/Audio/Jukebox/*.ogg"))):
        lufs, peak = Loudness(path)
        print("| %s | %.1f | %.1f | %.1f | %d |" % (os.path.basename(path), Seconds(path), lufs, peak,
                                                   os.path.getsize(path) // 1000))


if __name__ == "__main__":
    Main()
