"""Pattern data -> MIDI -> fluidsynth -> sox per stem -> numpy mix and master -> oggenc.

Every step is deterministic: fluidsynth runs without its own reverb and chorus, sox works in
float without dither, the limiter is plain arithmetic, and oggenc gets a serial number made
from the output path.
"""
import math
import os
import re
import subprocess
import tempfile
import wave
import zlib

import mido
import numpy as np

import notation

RATE = 48000
TICKS = 480  # per beat
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TARGET_LUFS = -16.0
CEILING = 0.84  # -1.5 dBFS sample peak, room for the codec's overshoot
MONO_GAIN = math.sqrt(2.0)  # the mixer plays a centred mono sound at cos(pi/4) on each side


def BarFrames(tempo):
    frames = 4 * 60 * RATE / tempo
    if frames != int(frames):
        raise ValueError("tempo %s gives a bar of %s frames; pick one that divides evenly" % (tempo, frames))
    return int(frames)


def Cycle(bars, index):
    return bars[index % len(bars)]


def StemEvents(stem, bar_list):
    """Notes of a stem over a list of bar indices (None = silent bar) -> (tick, length, note, velocity)."""
    step = TICKS // 4
    out = []
    base = stem.get("velocity", 92)
    transpose = stem.get("transpose", 0)
    for position, bar_index in enumerate(bar_list):
        if bar_index is None:
            continue
        bar_tick = position * 16 * step
        bar = Cycle(stem["bars"], bar_index)
        rows = bar.items() if isinstance(bar, dict) else [(None, bar)]
        for row, text in rows:
            default = [notation.DRUMS[row]] if row else [notation.NoteNumber(n) for n in stem.get("x", ["C4"])]
            if row is None and "chord" in stem:
                default = [notation.NoteNumber(n) for n in notation.CHORDS[Cycle(stem["chord"], bar_index)]]
            for start, length, notes, accent in notation.ParseBar(text, default):
                tick = bar_tick + start * step
                if start % 2 == 1:
                    tick += int(stem.get("swing", 0.0) * step)
                velocity = base + (8 if start % 4 == 0 else 0) + 24 * accent
                velocity = max(1, min(127, velocity + stem.get("row_velocity", {}).get(row, 0)))
                gate = stem.get("gate", 0.9)
                ticks = max(1, int(length * step * gate)) if row is None else step
                for n in notes:
                    out.append((tick, ticks, n + (0 if row else transpose), velocity))
    return out


def WriteMidi(path, tempo, stem, bar_list):
    midi = mido.MidiFile(ticks_per_beat=TICKS)
    track = mido.MidiTrack()
    midi.tracks.append(track)
    channel = 9 if stem["kind"] == "drums" else 0
    track.append(mido.MetaMessage("set_tempo", tempo=int(round(60000000 / tempo)), time=0))
    if channel == 9:
        track.append(mido.Message("control_change", channel=9, control=0, value=0, time=0))
        track.append(mido.Message("program_change", channel=9, program=stem.get("program", 0), time=0))
    else:
        track.append(mido.Message("program_change", channel=0, program=stem["program"], time=0))
    for cc, value in stem.get("cc", {}).items():
        track.append(mido.Message("control_change", channel=channel, control=cc, value=value, time=0))
    messages = []
    for tick, length, note, velocity in StemEvents(stem, bar_list):
        messages.append((tick, 1, note, velocity))
        messages.append((tick + length, 0, note, 0))
    messages.sort()
    now = 0
    for tick, on, note, velocity in messages:
        kind = "note_on" if on else "note_off"
        track.append(mido.Message(kind, channel=channel, note=note, velocity=velocity, time=tick - now))
        now = tick
    end = (len(bar_list) + 1) * 16 * (TICKS // 4)  # one bar for the release and the reverb
    track.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))
    midi.save(path)


def Run(args, **kw):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def RenderStem(work, tempo, stem, bar_list):
    """-> float32 array (frames, 2) after the stem's sox chain, at least the bars' length long."""
    name = stem["name"]
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + ".raw")
    fx = os.path.join(work, name + ".fx.raw")
    WriteMidi(mid, tempo, stem, bar_list)
    Run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-r", str(RATE), "-g", str(stem.get("synth_gain", 0.6)),
         "-T", "raw", "-O", "float", "-F", raw, SOUNDFONT, mid])
    effects = stem.get("fx", "").split()
    Run(["sox", "-D", "-t", "f32", "-r", str(RATE), "-c", "2", raw, "-t", "f32", fx] + effects)
    audio = np.fromfile(fx, dtype="<f4").reshape(-1, 2).astype(np.float64)
    want = (len(bar_list) + 1) * BarFrames(tempo)
    if len(audio) < want:
        audio = np.vstack([audio, np.zeros((want - len(audio), 2))])
    audio = audio[:want]
    if stem.get("mono"):
        audio = np.repeat(audio.mean(axis=1, keepdims=True), 2, axis=1)
    return audio


# Loudness of each kind of part before mastering, as RMS in dBFS over the bars it plays in.
LEVELS = {"drums": -17.0, "bass": -19.0, "chords": -22.0, "lead": -21.0, "layer": -23.0}


def Normalise(audio, stem, bar_list, tempo):
    """Scales a stem to its part's level, measured over the bars in which it plays."""
    bar = BarFrames(tempo)
    active = [audio[i * bar:(i + 1) * bar] for i, b in enumerate(bar_list) if b is not None]
    rms = np.sqrt(np.mean(np.concatenate(active) ** 2))
    want = 10 ** (LEVELS[stem["role"]] / 20.0)
    return audio * (want / max(rms, 1e-9))


def WriteWav(path, audio):
    """Float frames (n, channels) in -1..1 -> 16-bit WAV, rounded without dither."""
    data = np.clip(np.round(audio * 32767.0), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(audio.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def Lufs(audio, work):
    path = os.path.join(work, "measure.wav")
    WriteWav(path, np.clip(audio, -1, 1))
    result = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-filter_complex", "ebur128",
                             "-f", "null", "-"], capture_output=True, text=True, check=True)
    found = re.findall(r"I:\s+(-?[\d.]+) LUFS", result.stderr)
    return float(found[-1])


def LimiterGain(audio, ceiling=CEILING, block=240, release_blocks=40):
    """A gain curve that keeps |audio * gain| <= ceiling: per-block needs, a look-ahead of one
    block on each side, a slow linear recovery, interpolated between block centres."""
    frames = len(audio)
    blocks = (frames + block - 1) // block
    padded = np.zeros((blocks * block, audio.shape[1]))
    padded[:frames] = audio
    peaks = np.abs(padded).max(axis=1).reshape(blocks, block).max(axis=1)
    need = np.minimum(1.0, ceiling / np.maximum(peaks, 1e-9))
    need = np.minimum(need, np.minimum(np.roll(need, 1), np.roll(need, -1)))
    gain = need.copy()
    step = 1.0 / release_blocks
    for _ in range(2):  # twice round, so a loop's recovery carries over its seam
        for i in range(blocks):
            gain[i] = min(need[i], gain[i - 1] + step)
    centres = np.arange(blocks) * block + block / 2.0
    curve = np.interp(np.arange(frames), centres, gain)
    # Interpolation may rise above a block's need near its edges: keep every frame under it.
    return np.minimum(curve, np.repeat(need, block)[:frames])


def Master(stems, work, lufs_frames=None, ceiling=CEILING):
    """One gain and one limiter curve for all stems, so that they still sum to the mix."""
    mix = sum(stems.values())
    region = slice(None) if lufs_frames is None else lufs_frames
    gain = 10 ** ((TARGET_LUFS - Lufs(mix[region], work)) / 20.0)
    for _ in range(3):
        curve = LimiterGain(mix * gain, ceiling)[:, None] * gain
        measured = Lufs((mix * curve)[region], work)
        if abs(measured - TARGET_LUFS) < 0.1:
            break
        gain *= 10 ** ((TARGET_LUFS - measured) / 20.0)
    curve = LimiterGain(mix * gain, ceiling)[:, None] * gain
    return {name: audio * curve for name, audio in stems.items()}, mix * curve


def Serial(path):
    return zlib.crc32(path.encode()) & 0x7FFFFFFF


def EncodeOgg(out_path, rel_path, audio, quality, mono=False):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        WriteWav(wav, audio[:, :1] * MONO_GAIN if mono else audio)
        os.makedirs(os.path.dirname(out_path), exist_ok=True)
        Run(["oggenc", "-Q", "-q", str(quality), "-s", str(Serial(rel_path)), "-o", out_path, wav])
