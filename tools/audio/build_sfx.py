"""Builds the sound effects from ArtSources/audio/sfx.py: 16-bit 48 kHz mono WAV files (one cue
point per variant when there are several), their sound descriptors and the audio source
data files."""
import importlib.util
import json
import os
import struct

import numpy as np

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
AUDIO = "Assets/Audio/SFX"
DESCRIPTORS = "Assets/JSONs/Audio/SFX"
SOURCES = "Assets/JSONs/Audio/Sources"
FADE = 0.003  # seconds of fade at each end of a variant, against clicks
GAP = 0.02  # silence after each variant


def LoadRecipes():
    path = os.path.join(ROOT, "ArtSources", "audio", "sfx.py")
    found = importlib.util.spec_from_file_location("sfx", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def WriteWav(path, samples, cues):
    """PCM 16-bit mono with a "cue " chunk giving each variant's first frame."""
    data = np.clip(np.round(samples * 32767.0), -32767, 32767).astype("<i2").tobytes()
    fmt = struct.pack("<HHIIHH", 1, 1, 48000, 96000, 2, 16)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt
    if len(cues) > 1:
        body = struct.pack("<I", len(cues))
        for i, frame in enumerate(cues):
            body += struct.pack("<II4sIII", i + 1, frame, b"data", 0, 0, frame)
        chunks += b"cue " + struct.pack("<I", len(body)) + body
    chunks += b"data" + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks)


def WriteJson(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, indent=4)
        f.write("\n")


def Build(name, peak_db, variants, loop, rate):
    pieces, cues, at = [], [], 0
    for index, recipe in enumerate(variants):
        rng = np.random.default_rng(sum(map(ord, name)) * 100 + index)
        x = np.asarray(recipe(rng), dtype=np.float64)
        x = x - x.mean() if loop else x
        x = x * (10 ** (peak_db / 20.0) / np.abs(x).max())
        if not loop:
            # Tails below -54 dB of the peak are cut; the fade ends the rest smoothly.
            loud = np.nonzero(np.abs(x) > 0.002 * np.abs(x).max())[0]
            x = x[:loud[-1] + 1]
            n = int(FADE * rate)
            ramp = np.sin(np.linspace(0, np.pi / 2, n)) ** 2
            x[:n] *= ramp
            x[-n:] *= ramp[::-1]
            if len(variants) > 1:
                x = np.concatenate([x, np.zeros(int(GAP * rate))])
        cues.append(at)
        at += len(x)
        pieces.append(x)
    path = os.path.join(ROOT, AUDIO, name + ".wav")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    WriteWav(path, np.concatenate(pieces), cues)


def Main():
    sfx = LoadRecipes()
    for name, (peak_db, variants) in sfx.EFFECTS.items():
        Build(name, peak_db, variants, name in sfx.LOOPS, sfx.RATE)
        WriteJson("%s/%s.json" % (DESCRIPTORS, name),
                  {"Tempo": sfx.LOOPS.get(name, 0), "Key": 0, "Stream": False,
                   "Filepath": "%s/%s.wav" % (AUDIO, name)})
    for source, (group, names) in sfx.SOURCES.items():
        data = {"Volume": 1.0, "Group": group}
        if source in sfx.DUCKS_MUSIC:
            data["Ducks Music"] = True
        data["Sounds"] = ["%s/%s.json" % (DESCRIPTORS, n) for n in names]
        if source == "Player":
            data = {"PlayerSound": sfx.PLAYER_SOUND, "AudioSource": data}
        WriteJson("%s/%s.json" % (SOURCES, source), data)


if __name__ == "__main__":
    Main()
