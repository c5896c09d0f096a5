"""Sound effect recipes: every effect is synthesised here, at 48 kHz mono.

EFFECTS maps an audio file name (without ".wav") to (peak dBFS, list of variants); each
variant is a function of a seeded random generator returning a float array. Files with
several variants get one cue point per variant, which the game plays as random sub-sounds.
SOURCES lists the audio source data files and the effects each plays, in list order.
"""
import numpy as np

RATE = 48000


def T(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def Env(t, attack, decay):
    """Fast linear attack, exponential decay (decay = seconds to fall by 60 dB)."""
    a = np.minimum(1.0, t / max(attack, 1e-4))
    return a * np.exp(-6.9 * t / decay)


def Lowpass(x, cutoff):
    """One-pole low-pass, twice."""
    k = np.exp(-2 * np.pi * cutoff / RATE)
    for _ in range(2):
        y = np.empty_like(x)
        acc = 0.0
        for i, v in enumerate(x):
            acc = (1 - k) * v + k * acc
            y[i] = acc
        x = y
    return x


def Band(noise, low, high):
    return Lowpass(noise, high) - Lowpass(noise, low)


def Tone(t, freq, shape="sine"):
    phase = 2 * np.pi * np.cumsum(np.broadcast_to(freq, t.shape)) / RATE
    if shape == "square":
        return np.tanh(4 * np.sin(phase))
    if shape == "tri":
        return 2 / np.pi * np.arcsin(np.sin(phase))
    return np.sin(phase)


def Bell(t, freq, decay=0.8):
    partials = [(1.0, 1.0), (2.76, 0.4), (5.4, 0.2), (8.9, 0.1)]
    return sum(a * Tone(t, freq * m) * Env(t, 0.002, decay / m ** 0.5) for m, a in partials)


def Note(name):
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    n = names[name[0]] + (1 if "#" in name else 0)
    return 440.0 * 2 ** ((12 * (int(name[-1]) + 1) + n - 69) / 12)


def Sequence(notes, step, voice, tail=0.6):
    """Notes (name or None) one step apart, each played by voice(t, freq)."""
    out = np.zeros(int((len(notes) * step + tail) * RATE))
    for i, n in enumerate(notes):
        if n is None:
            continue
        t = T(step + tail)
        start = int(i * step * RATE)
        out[start:start + len(t)] += voice(t, Note(n))[:len(out) - start]
    return out


# --- the skater ---------------------------------------------------------------------------
def Skate(rng):
    t = T(0.11)
    clack = Band(rng.standard_normal(len(t)), 600 + 300 * rng.random(), 4000) * Env(t, 0.001, 0.05)
    thump = Tone(t, 90 + 30 * rng.random()) * Env(t, 0.002, 0.08)
    return clack + 0.8 * thump


def Rail(rng):
    t = T(0.22)
    f = 900 + 400 * rng.random()
    ring = sum(Tone(t, f * m) / m for m in (1.0, 2.31, 3.7))
    grit = Band(rng.standard_normal(len(t)), 2000, 8000)
    return (0.5 * ring + 0.8 * grit) * Env(t, 0.005, 0.3)


def Jump(rng):
    t = T(0.18)
    pop = Tone(t, 180 * (1 + 2 * t / 0.18) * (1 + 0.1 * rng.random())) * Env(t, 0.002, 0.12)
    air = Band(rng.standard_normal(len(t)), 800, 5000) * Env(t, 0.03, 0.15)
    return pop + 0.6 * air


def FallLoop(rng):
    """Two seconds of wind, built from whole-period partials so the loop has no seam."""
    n = 2 * RATE
    spectrum = np.zeros(n // 2 + 1, dtype=complex)
    bins = np.arange(len(spectrum)) * RATE / n
    shape = np.exp(-((np.log(np.maximum(bins, 1.0)) - np.log(700)) ** 2) / 0.8)
    spectrum[1:] = shape[1:] * np.exp(2j * np.pi * rng.random(len(spectrum) - 1))
    wind = np.fft.irfft(spectrum, n)
    swell = 1 + 0.3 * np.sin(2 * np.pi * T(2.0) / 2.0)  # one slow swell per loop
    return wind * swell


def Land(rng):
    t = T(0.16)
    thud = Tone(t, 70 * (1 + 0.6 * np.exp(-t / 0.02)) * (1 + 0.1 * rng.random())) * Env(t, 0.001, 0.12)
    slap = Band(rng.standard_normal(len(t)), 300, 3000) * Env(t, 0.001, 0.04)
    return thud + 0.5 * slap


def WallSlideLoop(rng):
    """One second of shoe and board on a wall: a gritty scrape from whole-period partials (no
    seam), with a slow judder of the grip."""
    n = RATE
    spectrum = np.zeros(n // 2 + 1, dtype=complex)
    bins = np.arange(len(spectrum)) * RATE / n
    shape = np.exp(-((np.log(np.maximum(bins, 1.0)) - np.log(2200)) ** 2) / 0.5)
    shape += 0.4 * np.exp(-((np.log(np.maximum(bins, 1.0)) - np.log(350)) ** 2) / 0.3)
    spectrum[1:] = shape[1:] * np.exp(2j * np.pi * rng.random(len(spectrum) - 1))
    scrape = np.fft.irfft(spectrum, n)
    judder = 1 + 0.35 * np.sin(2 * np.pi * 9 * T(1.0)) + 0.15 * np.sin(2 * np.pi * 23 * T(1.0))
    return scrape * judder


def WallBoost(rng):
    """The kick up a wall: a scuff of the board, then a short rising whoosh."""
    t = T(0.32)
    scuff = Band(rng.standard_normal(len(t)), 400, 3500) * Env(t, 0.001, 0.06)
    f = 260 * 2 ** (1.5 * t / 0.32) * (1 + 0.05 * rng.random())
    rise = Tone(t, f, "tri") * np.sin(np.pi * t / 0.32) ** 2
    air = Band(rng.standard_normal(len(t)), 1500, 7000) * np.sin(np.pi * t / 0.32) ** 2
    return scuff + 0.5 * rise + 0.35 * air


def Stop(rng):
    t = T(0.3)
    scrape = Band(rng.standard_normal(len(t)), 1500 + 500 * rng.random(), 7000)
    return scrape * Env(t, 0.01, 0.3) * (1 - t / 0.3)


# --- the package --------------------------------------------------------------------------
def Throw(rng):
    t = T(0.2)
    sweep = Band(rng.standard_normal(len(t)), 500, 3000 + 2000 * rng.random())
    return sweep * np.sin(np.pi * t / 0.2) ** 2


def PackageDeliver(rng):
    return Sequence(["E6", "B6"], 0.07, lambda t, f: Bell(t, f * (1 + 0.01 * rng.random()), 0.5), 0.4)


def Despawn(rng):
    t = T(0.3)
    f = 700 * np.exp(-t / 0.12) + 150
    return Tone(t, f * (1 + 0.1 * rng.random()), "tri") * Env(t, 0.003, 0.3)


def PackageLand(rng):
    t = T(0.12)
    box = Band(rng.standard_normal(len(t)), 150, 1800 + 400 * rng.random()) * Env(t, 0.001, 0.07)
    return box + 0.6 * Tone(t, 120) * Env(t, 0.001, 0.06)


# --- delivery point, turnstile, door --------------------------------------------------------
def Chime(rng):
    root = ["C6", "D6", "E6"][int(rng.integers(3))]
    fifth = {"C6": "G6", "D6": "A6", "E6": "B6"}[root]
    return Sequence([root, fifth], 0.11, lambda t, f: Bell(t, f, 0.9), 0.8)


def Denied(rng):
    t = T(0.35)
    buzz = Tone(t, 110 + 10 * rng.random(), "square") + 0.5 * Tone(t, 116, "square")
    return Lowpass(buzz, 1500) * Env(t, 0.005, 0.6) * (t < 0.3)


def Unlock(rng):
    notes = [["C5", "E5", "G5", "C6"], ["D5", "F#5", "A5", "D6"]][int(rng.integers(2))]
    return Sequence(notes, 0.06, lambda t, f: Tone(t, f, "tri") * Env(t, 0.002, 0.35), 0.4)


def OpenIdle(rng):
    """One bar at 120 BPM: a soft hum with a tick on each beat; loops seamlessly."""
    t = T(2.0)
    hum = 0.3 * Tone(t, 60.0) + 0.15 * Tone(t, 120.0) + 0.05 * Tone(t, 240.0)  # whole periods
    ticks = np.zeros(len(t))
    for beat in range(4):
        start = beat * RATE // 2
        tt = T(0.08)
        ticks[start:start + len(tt)] += Tone(tt, 2000 if beat == 0 else 1500) * Env(tt, 0.001, 0.06)
    return hum + 0.5 * ticks


def Boost(rng):
    t = T(0.45)
    f = 200 * 2 ** (3 * t / 0.45) * (1 + 0.05 * rng.random())
    return (Tone(t, f, "tri") + 0.3 * Band(rng.standard_normal(len(t)), 1000, 6000)) * np.sin(np.pi * t / 0.45)


def Win(rng):
    return Sequence(["C5", "E5", "G5", "C6", None, "G5", "C6"], 0.1,
                    lambda t, f: (Tone(t, f, "square") * 0.3 + Bell(t, f, 0.6)) * Env(t, 0.003, 0.8), 1.0)


def Twinkle(rng):
    t = T(0.35)
    f = Note(["C7", "E7", "G7", "B6"][int(rng.integers(4))])
    return Bell(t, f, 0.3)


# --- menus, results, splash ----------------------------------------------------------------
def Hover(rng):
    t = T(0.05)
    return Tone(t, 1800 + 400 * rng.random()) * Env(t, 0.001, 0.04)


def Click(rng):
    t = T(0.07)
    return (Tone(t, 900 + 200 * rng.random(), "tri") + 0.4 * Band(rng.standard_normal(len(t)), 2000, 8000)) * Env(t, 0.0005, 0.05)


def StarDeliver(rng):
    return Sequence(["G6", "D7"], 0.05, lambda t, f: Bell(t, f, 0.5), 0.5)


def Cheer(rng):
    """A small crowd under a bright chord; the crowd is kept soft and below 5 kHz so the cheer
    does not hiss."""
    t = T(1.2)
    crowd = sum(Band(rng.standard_normal(len(t)), 300 + 200 * k, 2500) * (1 + 0.5 * np.sin(2 * np.pi * (3 + k) * t))
                for k in range(3))
    crowd = Lowpass(crowd, 4500)
    chord = sum(Tone(t, Note(n), "tri") for n in ("C5", "E5", "G5", "C6")) * 0.4
    return (crowd * 0.3 + chord) * Env(t, 0.06, 1.2)


def Jingle(rng):
    return Sequence(["G5", "C6", "E6", None, "D6", "G6"], 0.14,
                    lambda t, f: Bell(t, f, 1.0) + 0.3 * Tone(t, f / 2, "tri") * Env(t, 0.01, 0.6), 1.2)


def Variants(recipe, count):
    return [recipe] * count


EFFECTS = {
    "Player_skate": (-10, Variants(Skate, 4)),
    "Player_rail": (-12, Variants(Rail, 3)),
    "Player_jump": (-10, Variants(Jump, 3)),
    "Player_fall": (-14, [FallLoop]),
    "Player_land": (-8, Variants(Land, 3)),
    "Player_stop": (-12, Variants(Stop, 3)),
    "Player_wallSlide": (-14, [WallSlideLoop]),
    "Player_wallBoost": (-10, Variants(WallBoost, 2)),
    "Package_throw": (-10, Variants(Throw, 3)),
    "Package_deliver": (-10, Variants(PackageDeliver, 2)),
    "Package_despawn": (-12, Variants(Despawn, 3)),
    "Package_land": (-10, Variants(PackageLand, 3)),
    "DeliveryPoint_deliver": (-8, Variants(Chime, 3)),
    "Turnstile_denied": (-10, Variants(Denied, 2)),
    "Turnstile_unlock": (-8, Variants(Unlock, 2)),
    "Turnstile_openIdle": (-14, [OpenIdle]),
    "Turnstile_boost": (-8, Variants(Boost, 2)),
    "LevelGoal_win": (-6, [Win]),
    "LevelGoal_twinkle": (-20, Variants(Twinkle, 4)),
    "Button_hover": (-16, Variants(Hover, 3)),
    "Button_click": (-12, Variants(Click, 3)),
    "StarIcon_deliver": (-8, [StarDeliver]),
    "StarIcon_cheer": (-8, [Cheer]),
    "Splash_jingle": (-6, [Jingle]),
}

# Seamless loops: no fades at their ends, and the check compares their first and last samples.
LOOPS = {"Player_fall": 0, "Player_wallSlide": 0, "Turnstile_openIdle": 120}  # name -> descriptor "Tempo"

SOURCES = {
    "Player": ("fx", ["Player_skate", "Player_rail", "Player_jump", "Player_fall", "Player_land", "Player_stop",
                      "Player_wallSlide", "Player_wallBoost"]),
    "Package": ("fx", ["Package_throw", "Package_deliver", "Package_despawn", "Package_land"]),
    "DeliveryPoint": ("fx", ["DeliveryPoint_deliver"]),
    "Turnstile": ("fx", ["Turnstile_denied", "Turnstile_unlock", "Turnstile_openIdle", "Turnstile_boost"]),
    "LevelGoal": ("fx", ["LevelGoal_win", "LevelGoal_twinkle"]),
    "Button": ("ui", ["Button_hover", "Button_click"]),
    "StarIcon": ("ui", ["StarIcon_deliver", "StarIcon_cheer"]),
    "Splash": ("ui", ["Splash_jingle"]),
}

# The skater's own sounds: while they sound, the music gives way a few dB.
DUCKS_MUSIC = {"Player", "Package"}

# The skater's sound file also carries the movement sound tuning; its sounds then sit under
# "AudioSource", the form the player's sound component reads from a file.
PLAYER_SOUND = {
    "Run Trigger Time": 0.22,
    "Run Velocity Threshold": 100.0,
    "Run Randomness": 0.1,
    "Jump Randomness": 0.1,
    "Run Volume": 1.0,
    "Jump Volume": 0.9,
    "Fall Volume": 0.6,
    "Land Volume": 1.0,
    "Stop Volume": 0.7,
    "Wall Slide Volume": 0.6,
    "Wall Boost Volume": 0.8,
}
