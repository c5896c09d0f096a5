"""Measures the game's sound as a player hears it: each level's committed script played by the
engine driver with its audio rendered, then loudness, true peak and loudness range (ffmpeg
ebur128), bandwidth, stereo width, and how loud the skater's own sounds are against the music
in the same moments.

/usr/bin/python3 tools/audio/measure_play.py [--sim build/werror/tarnwick-sim] [--levels a,b]
    [--no-effects] [--keep DIR]  -> Markdown tables on standard output.

The effects are measured apart: once with only that sound audible (every other effect file
silenced in a copy of Assets/), once with the music muted; the music as heard is the whole mix
minus the effects-only mix (less the effects' part that the master dynamics leave in it). Runs need an X display (DISPLAY) like every driver run.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPTS = os.path.join(ROOT, "tests", "integration", "scripts")
RATE = 48000
STEP = 1.0 / 30.0
AFTER_DOOR_STEPS = 300  # the door's fade and the results screen

LEVELS = [
    ("Scene_Tutorial", "tutorial_run.txt"),
    ("Scene_LevelOne", "level_one_run.txt"),
    ("Scene_LevelTwo", "level_two_run.txt"),
    ("Scene_LevelThree", "level_three_run.txt"),
]
# The skater's sounds and the effect files that make them.
EFFECTS = [
    ("jump", "Player_jump.wav"),
    ("land", "Player_land.wav"),
    ("skate", "Player_skate.wav"),
    ("grind", "Player_rail.wav"),
    ("throw", "Package_throw.wav"),
]


def ReadWav(path):
    """Float or 16-bit PCM WAV as (frames, channels) floats."""
    raw = open(path, "rb").read()
    pos, fmt, data = 12, None, None
    while pos + 8 <= len(raw):
        tag, size = raw[pos:pos + 4], int.from_bytes(raw[pos + 4:pos + 8], "little")
        body = raw[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            kind = int.from_bytes(body[0:2], "little")
            if kind == 0xFFFE:  # extensible: the format code opens the sub-format
                kind = int.from_bytes(body[24:26], "little")
            fmt = (kind, int.from_bytes(body[2:4], "little"), int.from_bytes(body[4:8], "little"),
                   int.from_bytes(body[14:16], "little"))
        elif tag == b"data":
            data = body
        pos += 8 + size + (size & 1)
    kind, channels, rate, bits = fmt
    if kind == 3:
        samples = np.frombuffer(data, dtype="<f4").astype(np.float64)
    else:
        samples = np.frombuffer(data, dtype="<i2" if bits == 16 else "<i4").astype(np.float64) / 2.0 ** (bits - 1)
    return samples[: len(samples) // channels * channels].reshape(-1, channels), rate


def WriteWav(path, data):
    frames = np.asarray(data, dtype=np.float32)
    body = frames.tobytes()
    channels = frames.shape[1]
    header = b"RIFF" + (36 + len(body)).to_bytes(4, "little") + b"WAVEfmt " + (16).to_bytes(4, "little")
    header += (3).to_bytes(2, "little") + channels.to_bytes(2, "little") + RATE.to_bytes(4, "little")
    header += (RATE * 4 * channels).to_bytes(4, "little") + (4 * channels).to_bytes(2, "little")
    header += (32).to_bytes(2, "little") + b"data" + len(body).to_bytes(4, "little")
    open(path, "wb").write(header + body)


def ScriptSteps(script):
    steps = 0
    for line in open(os.path.join(SCRIPTS, script)):
        line = line.split("#")[0].strip()
        if not line or line.startswith("step") or not line.split()[0].isdigit():
            continue
        steps += int(line.split()[0])
    return steps


def Sandbox(folder, keep_effect=None):
    """A copy of what the driver reads; with keep_effect, every other effect file is silent."""
    shutil.copytree(os.path.join(ROOT, "Assets"), os.path.join(folder, "Assets"))
    shutil.copytree(os.path.join(ROOT, "Source", "Shaders"), os.path.join(folder, "Source", "Shaders"))
    if keep_effect is not None:
        sfx = os.path.join(folder, "Assets", "Audio", "SFX")
        for name in os.listdir(sfx):
            if name != keep_effect and name.endswith(".wav"):
                path = os.path.join(sfx, name)
                subprocess.run(["sox", path, path + ".silent.wav", "vol", "0"], check=True)
                os.replace(path + ".silent.wav", path)
    return folder


def Render(sim, sandbox, scene, script, frames, wav, music=1.0, effects=1.0):
    documents = os.path.join(sandbox, "Documents")
    save = os.path.join(documents, "Quorvel", "Tarnwick")
    os.makedirs(save, exist_ok=True)
    with open(os.path.join(save, "Stats_Config.json"), "w") as out:
        json.dump({"Name": "Stats_Config", "MusicVolume": float(music), "SFXVolume": float(effects),
                   "MotionEnabled": True, "FlashingEnabled": True, "Fullscreen": False}, out)
    env = dict(os.environ, TARNWICK_DOCUMENTS=documents)
    subprocess.run([sim, "--scene", scene, "--input", os.path.join(SCRIPTS, script), "--dt", repr(STEP),
                    "--frames", str(frames), "--headless", "--seed", "29", "--audio-out", wav], cwd=sandbox, env=env,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    data, rate = ReadWav(wav)
    assert rate == RATE
    return data


def Ebur128(data):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "x.wav")
        WriteWav(path, data)
        err = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-filter_complex",
                              "ebur128=peak=true", "-f", "null", "-"], capture_output=True, text=True).stderr
    summary = err[err.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[\d.]+) LUFS", summary).group(1))
    lra = float(re.search(r"LRA:\s+(-?[\d.]+) LU", summary).group(1))
    peak = float(re.search(r"Peak:\s+(-?[\d.inf]+) dBFS", summary).group(1))
    return lufs, peak, lra


def Bandwidth(data, floor_db=-70.0):
    """The highest frequency whose long-term level is within floor_db of the loudest; and the
    level of the loudest bin above 12 kHz against the loudest overall."""
    mono = data.mean(axis=1)
    size = 8192
    frames = len(mono) // size
    if frames == 0:
        return 0.0, -200.0
    blocks = mono[: frames * size].reshape(frames, size) * np.hanning(size)
    power = (np.abs(np.fft.rfft(blocks, axis=1)) ** 2).mean(axis=0)
    db = 10 * np.log10(power + 1e-30)
    top = db.max()
    freqs = np.fft.rfftfreq(size, 1.0 / RATE)
    above = np.nonzero(db > top + floor_db)[0]
    high = db[freqs > 12000].max() - top
    return freqs[above[-1]] if len(above) else 0.0, high


def SideOverMid(data):
    mid = (data[:, 0] + data[:, 1]) / 2
    side = (data[:, 0] - data[:, 1]) / 2
    return 10 * np.log10((side ** 2).sum() / max((mid ** 2).sum(), 1e-30) + 1e-30)


def Onsets(mono, threshold=1e-3, gap=0.08):
    """Starts of sound after at least `gap` seconds of near silence, in samples."""
    hop = 240
    env = np.sqrt(np.convolve(mono ** 2, np.ones(hop) / hop, mode="same"))[::hop]
    loud = env > threshold
    starts, quiet = [], int(gap * RATE / hop)
    run = quiet
    for i, on in enumerate(loud):
        if on and run >= quiet:
            starts.append(i * hop)
        run = 0 if on else run + 1
    return starts


def EffectAgainstMusic(effect, mixed, effects, window=0.12):
    """Median over the effect's onsets of its RMS against the music's in the same window, dB.
    The music is the whole mix minus the effects-only mix, less what of the effects the master
    dynamics left in that difference (its part along the effects, which the music is not)."""
    span = int(window * RATE)
    mono = effect.mean(axis=1)
    diffs = []
    for start in Onsets(mono):
        e = effect[start:start + span]
        if len(e) < span:
            continue
        rest = mixed[start:start + span] - effects[start:start + span]
        all_effects = effects[start:start + span]
        along = (rest * all_effects).sum() / max((all_effects ** 2).sum(), 1e-30)
        m = rest - along * all_effects
        rms_e = np.sqrt((e ** 2).mean())
        rms_m = np.sqrt((m ** 2).mean())
        if rms_m > 1e-5:
            diffs.append(20 * np.log10(rms_e / rms_m))
    return (float(np.median(diffs)) if diffs else float("nan")), len(diffs)


def BandDb(data, low, high):
    mono = data.mean(axis=1)
    spectrum = np.abs(np.fft.rfft(mono * np.hanning(len(mono)))) ** 2
    freqs = np.fft.rfftfreq(len(mono), 1.0 / RATE)
    return 10 * np.log10(spectrum[(freqs >= low) & (freqs < high)].sum() + 1e-30)


def PauseTable(sim, box, tmp):
    """Each level idle for 8 s, then paused with P: the music's bands in the 3 s before the pause
    and in 3 s of it (after a second to settle), effects muted."""
    print("| Level | 30-400 Hz paused vs playing dB | 1-4 kHz paused vs playing dB |")
    print("|---|---|---|")
    script = os.path.join(tmp, "pause.txt")
    with open(script, "w") as out:
        out.write("step 1/30\n240\n1 P\n150\n")
    for scene, _ in LEVELS:
        data = Render(sim, box, scene, script, 391, os.path.join(tmp, "pause.wav"), effects=0.0)
        at = int(8.0 * RATE)
        playing, paused = data[at - 3 * RATE:at], data[at + RATE:at + 4 * RATE]
        print("| %s | %+.1f | %+.1f |" % (scene, BandDb(paused, 30, 400) - BandDb(playing, 30, 400),
                                         BandDb(paused, 1000, 4000) - BandDb(playing, 1000, 4000)))


def DoorTable(sim, box, tmp, scene, script):
    """The music's level in quarter seconds around the door and on the results screen."""
    steps = ScriptSteps(script)
    data = Render(sim, box, scene, script, steps + AFTER_DOOR_STEPS, os.path.join(tmp, "door.wav"), effects=0.0)
    mono = data.mean(axis=1)
    quarter = RATE // 4
    levels = [20 * np.log10(np.sqrt((mono[i:i + quarter] ** 2).mean()) + 1e-9) for i in range(0, len(mono) - quarter, quarter)]
    return levels


def Main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sim", default=os.path.join(ROOT, "build", "werror", "tarnwick-sim"))
    parser.add_argument("--levels", default=",".join(name for name, _ in LEVELS))
    parser.add_argument("--no-effects", action="store_true")
    parser.add_argument("--keep", help="keep the rendered mixes in this folder")
    parser.add_argument("--pause", action="store_true", help="the pause filter in every level instead")
    parser.add_argument("--door", help="the music's level around the door of this level instead, in dB per 0.25 s")
    args = parser.parse_args()
    sim = os.path.abspath(args.sim)
    chosen = [level for level in LEVELS if level[0] in args.levels.split(",")]
    with tempfile.TemporaryDirectory() as tmp:
        whole = Sandbox(os.path.join(tmp, "whole"))
        if args.pause:
            PauseTable(sim, whole, tmp)
            return
        if args.door:
            script = dict(LEVELS)[args.door]
            levels = DoorTable(sim, whole, tmp, args.door, script)
            door = ScriptSteps(script) * STEP
            print("music dB per 0.25 s from %.1f s (the script's end, about the door):" % (door - 3))
            start = int((door - 3) * 4)
            print(" ".join("%.0f" % v for v in levels[start:]))
            return
        print("| Level | LUFS to the door | dBTP | LRA LU | bandwidth kHz | above 12 kHz dB | side/mid dB |")
        print("|---|---|---|---|---|---|---|")
        effect_rows = []
        for scene, script in chosen:
            steps = ScriptSteps(script)
            frames = steps + AFTER_DOOR_STEPS
            mixed = Render(sim, whole, scene, script, frames, os.path.join(tmp, scene + ".wav"))
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                WriteWav(os.path.join(args.keep, scene + ".wav"), mixed)
            level = mixed[: int(steps * STEP * RATE)]
            lufs, peak, lra = Ebur128(level)
            width, high = Bandwidth(level)
            print("| %s | %.1f | %.1f | %.1f | %.1f | %.0f | %.1f |" % (scene, lufs, peak, lra, width / 1000, high,
                                                                       SideOverMid(level)))
            sys.stdout.flush()
            if args.no_effects:
                continue
            effects_only = Render(sim, whole, scene, script, frames, os.path.join(tmp, "fx.wav"), music=0.0)
            row = [scene]
            for name, wav in EFFECTS:
                box = os.path.join(tmp, "only_" + name)
                if not os.path.isdir(box):
                    Sandbox(box, keep_effect=wav)
                alone = Render(sim, box, scene, script, frames, os.path.join(tmp, "alone.wav"), music=0.0)
                db, count = EffectAgainstMusic(alone[: len(level)], mixed, effects_only)
                row.append("%+.1f (%d)" % (db, count))
            effect_rows.append(row)
        if effect_rows:
            print()
            print("Each effect's level against the music in its first 120 ms, median over its plays (count):")
            print()
            print("| Level | " + " | ".join(name for name, _ in EFFECTS) + " |")
            print("|---|" + "---|" * len(EFFECTS))
            for row in effect_rows:
                print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    Main()
