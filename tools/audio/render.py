"""Pattern data -> MIDI -> fluidsynth -> sox per stem -> numpy mix and master -> oggenc.

Every step is deterministic: fluidsynth runs without its own reverb and chorus, sox works in
float without dither, the limiter is plain arithmetic, the humanising draws come from a
generator seeded by the stem's name, and oggenc gets a serial number made from the output path.

What makes it sound played rather than sequenced:
- humanising: every note a few milliseconds off the grid and a little louder or softer;
- form: bars 8-15 of every sixteen are the B half, played harder (the drums' open hats, the
  chords struck twice a bar, the lead an octave away, unless a stem gives its own "bars_b"); the last bar of
  every eight is its fill, and a crash opens the B half (and each later section of a jukebox
  track);
- automation: the melodic stems' low-pass closes over the last bar of every eight and opens on
  the downbeat;
- space: every stem has its place across the field ("pan", by role when not given) and sends to
  one stereo room per track (ROOM in the track file).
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
HALF = 8  # bars of the A and the B half
# Where each kind of part stands (-1 left .. 1 right) and how much of it the room hears (dB).
PANS = {"drums": 0.0, "bass": 0.0, "chords": -0.3, "lead": 0.35, "layer": -0.5}
ROOM_SENDS = {"drums": -22.0, "bass": None, "chords": -13.0, "lead": -12.0, "layer": -13.0}
ROOM = {"reverberance": 55, "damping": 45, "room": 85, "predelay": 18}
HUMANISE_MS = {"drums": 3.0, "notes": 6.0}
B_LIFT = 8  # velocity: the B half is played harder, a couple of dB up and brighter
SWEEP_HZ = 900  # where the phrase-end filter closes to
CEILING = 0.75  # -2.5 dBFS sample peak, room for the codec's overshoot at quality 4
MONO_GAIN = math.sqrt(2.0)  # the mixer plays a centred mono sound at cos(pi/4) on each side


def BarFrames(tempo):
    frames = 4 * 60 * RATE / tempo
    if frames != int(frames):
        raise ValueError("tempo %s gives a bar of %s frames; pick one that divides evenly" % (tempo, frames))
    return int(frames)


def Cycle(bars, index):
    return bars[index % len(bars)]


B_CHORD_RHYTHM = "x - - - - - - - x? - - - - - . ."
B_OPEN_HAT = ". . . . . . . . . . . . . . x? ."


def InB(bar_index):
    return (bar_index // HALF) % 2 == 1


def BarOf(stem, bar_index, fill=False, form=True):
    """The stem's bar at that index of the form: its B half and its fill when it has them."""
    if fill and stem["kind"] == "drums":
        return stem.get("fill", stem["bars"][-1])  # a drum list ends on its fill
    b_half = form and InB(bar_index)
    bars = stem["bars_b"] if b_half and "bars_b" in stem else stem["bars"]
    bar = Cycle(bars, bar_index)
    if "bars_b" in stem or not b_half:
        return bar
    if isinstance(bar, dict) and "open" not in bar and bar_index % HALF != HALF - 1:
        return dict(bar, open=B_OPEN_HAT)
    if stem["role"] == "chords" and "chord" in stem and bar.split()[0] == "x":
        return B_CHORD_RHYTHM
    return bar


def LeadShift(stem):
    """The B half's lead or layer line an octave below when it sits high, above when it sits low."""
    notes = [notation.NoteNumber(n.rstrip("!?")) for bar in stem["bars"] if isinstance(bar, str)
             for n in bar.split() if n not in ("-", ".", "x")]
    return 0 if not notes else (-12 if sorted(notes)[len(notes) // 2] >= 72 else 12)


def Humaniser(stem, tempo, seed):
    """Seeded draws: (tick offset, velocity offset) for a note, from where it stands in the form
    (bar, step, row), so a loop's every round plays the same and its tails ring into its start."""
    key = zlib.crc32(seed.encode())
    ms = stem.get("humanise_ms", HUMANISE_MS[stem["kind"]])
    ticks_per_ms = tempo / 60.0 * TICKS / 1000.0

    def Draw(bar_index, start, row):
        rng = np.random.default_rng([key, bar_index, start, zlib.crc32((row or "").encode())])
        spread = ms * (0.3 if start == 0 else 1.0)
        offset = float(np.clip(rng.normal(0.0, spread / 2.0), -spread, spread))
        return int(round(offset * ticks_per_ms)), int(round(rng.normal(0.0, 4.0)))
    return Draw


def StemEvents(stem, bar_list, tempo=120, seed=None, fills=(), crashes=(), form=True):
    """Notes of a stem over a list of bar indices (None = silent bar) -> (tick, length, note, velocity).
    `fills` and `crashes`: positions in the list whose bar is the stem's fill, or opens with a crash.
    Without `form` the stem keeps to its own bars in both halves (a level layer that enters on
    any phrase must fit wherever the others are in theirs)."""
    step = TICKS // 4
    out = []
    base = stem.get("velocity", 92)
    transpose = stem.get("transpose", 0)
    human = Humaniser(stem, tempo, seed) if seed else None
    shift = LeadShift(stem) if form and stem["role"] in ("lead", "layer") and "bars_b" not in stem else 0
    for position, bar_index in enumerate(bar_list):
        if bar_index is None:
            continue
        bar_tick = position * 16 * step
        bar = BarOf(stem, bar_index, position in fills, form)
        rows = bar.items() if isinstance(bar, dict) else [(None, bar)]
        if stem["kind"] == "drums" and position in crashes:
            out.append((bar_tick, step, notation.DRUMS["crash"], 96))
        lead_b = shift if form and InB(bar_index) else 0
        lift = B_LIFT if form and InB(bar_index) else 0
        for row, text in rows:
            default = [notation.DRUMS[row]] if row else [notation.NoteNumber(n) for n in stem.get("x", ["C4"])]
            if row is None and "chord" in stem:
                default = [notation.NoteNumber(n) for n in notation.CHORDS[Cycle(stem["chord"], bar_index)]]
            for start, length, notes, accent in notation.ParseBar(text, default):
                tick = bar_tick + start * step
                if start % 2 == 1:
                    tick += int(stem.get("swing", 0.0) * step)
                velocity = base + (8 if start % 4 == 0 else 0) + 24 * accent
                velocity = velocity + stem.get("row_velocity", {}).get(row, 0) - (6 if lead_b else 0) + lift
                if human:
                    late, louder = human(bar_index, start, row)
                    tick = max(0, tick + late)
                    velocity += louder
                velocity = max(1, min(127, velocity))
                gate = stem.get("gate", 0.9)
                ticks = max(1, int(length * step * gate)) if row is None else step
                for n in notes:
                    out.append((tick, ticks, n + (0 if row else transpose + lead_b), velocity))
    return out


def WriteMidi(path, tempo, stem, bar_list, seed=None, fills=(), crashes=(), form=True):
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
    for tick, length, note, velocity in StemEvents(stem, bar_list, tempo, seed, fills, crashes, form):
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


def Sox(work, name, audio, effects):
    """Runs a sox effect chain over a float stereo array."""
    raw = os.path.join(work, name + ".in.raw")
    out = os.path.join(work, name + ".out.raw")
    audio.astype("<f4").tofile(raw)
    Run(["sox", "-D", "-t", "f32", "-r", str(RATE), "-c", "2", raw, "-t", "f32", out] + effects)
    result = np.fromfile(out, dtype="<f4").reshape(-1, 2).astype(np.float64)
    if len(result) < len(audio):
        result = np.vstack([result, np.zeros((len(audio) - len(result), 2))])
    return result[:len(audio)]


def Place(audio, pan):
    """A mono part at its place across the field, at the loudness a centred mono sound has."""
    angle = (pan + 1.0) * math.pi / 4.0
    mono = audio.mean(axis=1)
    return np.stack([mono * math.cos(angle), mono * math.sin(angle)], axis=1) * MONO_GAIN


def Sweep(work, audio, stem, tempo, bar_list, closing=None):
    """Closes a low-pass over the last bar of every eight (or of the positions given) and opens
    it on the next downbeat."""
    bar = BarFrames(tempo)
    if closing is None:
        closing = [p for p, b in enumerate(bar_list) if b is not None and b % HALF == HALF - 1]
    closing = [p for p in closing if bar_list[p] is not None]
    if not closing or stem["role"] not in ("chords", "layer", "lead"):
        return audio
    dark = Sox(work, stem["name"] + ".sweep", audio, ["lowpass", str(SWEEP_HZ)])
    amount = np.zeros(len(audio))
    ramp = np.linspace(0.0, 1.0, bar) ** 2 * 0.8
    for p in closing:
        end = min(len(audio), (p + 1) * bar)
        amount[p * bar:end] = ramp[:end - p * bar]
    return audio * (1.0 - amount[:, None]) + dark * amount[:, None]


def Room(work, audio, stem, room):
    """The track's stereo room, as heard from where the stem stands."""
    send = stem.get("room_db", ROOM_SENDS[stem["role"]])
    if send is None:
        return audio
    wet = Sox(work, stem["name"] + ".room", audio, ["reverb", "-w", str(room["reverberance"]), str(room["damping"]),
                                                     str(room["room"]), "100", str(room["predelay"])])
    return audio + wet * 10 ** (send / 20.0)


def RenderStem(work, tempo, stem, bar_list, seed=None, room=None, fills=(), crashes=(), closing=None, form=True):
    """-> float32 array (frames, 2) after the stem's sox chain, at least the bars' length long.
    With a seed it is humanised, placed, swept at phrase ends and sent to the track's room."""
    name = stem["name"]
    mid = os.path.join(work, name + ".mid")
    raw = os.path.join(work, name + ".raw")
    fx = os.path.join(work, name + ".fx.raw")
    WriteMidi(mid, tempo, stem, bar_list, seed, fills, crashes, form)
    Run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-r", str(RATE), "-g", str(stem.get("synth_gain", 0.6)),
         "-T", "raw", "-O", "float", "-F", raw, SOUNDFONT, mid])
    effects = stem.get("fx", "").split()
    Run(["sox", "-D", "-t", "f32", "-r", str(RATE), "-c", "2", raw, "-t", "f32", fx] + effects)
    audio = np.fromfile(fx, dtype="<f4").reshape(-1, 2).astype(np.float64)
    want = (len(bar_list) + 1) * BarFrames(tempo)
    if len(audio) < want:
        audio = np.vstack([audio, np.zeros((want - len(audio), 2))])
    audio = audio[:want]
    if seed is None:
        if stem.get("mono"):
            audio = np.repeat(audio.mean(axis=1, keepdims=True), 2, axis=1)
        return audio
    if stem.get("mono"):
        audio = Place(audio, stem.get("pan", PANS[stem["role"]]))
    if form:
        audio = Sweep(work, audio, stem, tempo, bar_list, closing)
    return Room(work, audio, stem, room or ROOM)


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
