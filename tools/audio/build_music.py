"""Builds the level loops (stems, full mix, level sound and music source files), the music
manifests and the jukebox from the compositions in ArtSources/audio/music/."""
import importlib.util
import json
import os
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

import numpy as np

import notation
import render

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SOURCES = os.path.join(ROOT, "ArtSources", "audio", "music")
MUSIC = "Assets/Audio/Music"
TRACKS = "Assets/JSONs/Audio/Tracks"
JUKEBOX = "Assets/Audio/Jukebox"
LOOP_BARS = 16  # an A and a B half of eight
PHRASE = 16  # beats: layers enter on a four-bar boundary of those already playing
# Vorbis quality 4 keeps everything up to about 19 kHz (quality 0 cut at 15.5 kHz).
STEM_QUALITY = 4
JUKEBOX_QUALITY = 4
JUKEBOX_CEILING = 0.72  # long files with more bright transients overshoot a little more

# Level tracks in the order of the level manifest; the menu track has a manifest of its own.
LEVEL_TRACKS = ["Scene_Tutorial", "Scene_LevelOne", "Scene_LevelTwo", "Scene_LevelThree", "Scene_RaveRoom"]
MENU_TRACK = "Scene_MainMenu"
# The results screen plays the menu's loop without its drums, under the chimes of the stars.
RESULTS_TRACK = "Scene_Win"
RESULTS_STEMS = ["Keys", "Bass", "Guitar"]
STINGER_BEATS = 2  # how long a delivery's answer rings before its fade
STINGER_PEAK = 0.3  # about 10 dB under the loop's peaks: heard over it without pushing the mix over
# The bar that leads into a later layer's entry: the level's own kit and, on melodic toms, the
# key's tonic, fourth and fifth (they sit over any chord of the key), falling to the downbeat.
FILL_DRUMS = {"kick": "x . . . . . . . x . . . . . . .",
              "snare": ". . . . x . . x? . . . . . . x? x",
              "hat": "x . x . x . x . . . . . . . . ."}
FILL_TOMS = ". . . . . . . . {12} {12}? {7} {7}? {5} {5}? {0} -"  # semitones over the tonic
FILL_TOM_PROGRAM = 117  # General MIDI melodic tom
FILL_PEAK = 0.28  # a little under the stinger's peak and about 5 dB under it in RMS: an answer in the same bar stays on top
# Jukebox order: the level tracks' full arrangements, then the two extra tracks.
JUKEBOX_ORDER = LEVEL_TRACKS + ["Fly_High", "Cheapskate_Remix"]



# Every source's fader starts at 0.8 on its linear scale, which is +8 dB (full scale on the fader
# is +10 dB). The music is mastered for unity, so its sources play 8 dB down to land there.
MUSIC_SOURCE_VOLUME = 0.4
# A level plays its loop a layer at a time: lifted by this much (dB) so that the level, as it is
# played to the door, sits near -16 LUFS with its effects (tools/audio/measure_play.py).
PLAY_GAIN_DB = {"Scene_Tutorial": 11.5, "Scene_LevelOne": 3.0, "Scene_LevelTwo": 3.0, "Scene_LevelThree": 3.0,
                "Scene_RaveRoom": 3.0}


def SourceVolume(name):
    return round(MUSIC_SOURCE_VOLUME * 10 ** (PLAY_GAIN_DB.get(name, 0.0) / 20.0), 4)

def Load(name):
    found = importlib.util.spec_from_file_location(name, os.path.join(SOURCES, name + ".py"))
    module = importlib.util.module_from_spec(found)
    sys.path.insert(0, SOURCES)
    try:
        found.loader.exec_module(module)
    finally:
        sys.path.pop(0)
    return module


def WriteJson(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, indent=4)
        f.write("\n")


def BuildLoop(name):
    track = Load(name)
    bar = render.BarFrames(track.TEMPO)
    loop = LOOP_BARS * bar
    # Three times round, keeping the middle: note tails and reverb from the end of the loop
    # ring into its start, so it joins up seamlessly.
    bar_list = list(range(LOOP_BARS)) * 3
    with tempfile.TemporaryDirectory() as work:
        stems = {}
        # A crash opens the B half; none at the loop's start, where it would mark each time round.
        crashes = [p for p, b in enumerate(bar_list) if b == render.HALF]
        for stem in track.STEMS:
            # Only the parts that start with the loop carry its A and B halves: a later layer
            # enters on whichever phrase its delivery comes in.
            audio = render.RenderStem(work, track.TEMPO, stem, bar_list, seed="%s/%s" % (name, stem["name"]),
                                      room=getattr(track, "ROOM", None), crashes=crashes, form=stem["enter"] == 0)
            stems[stem["name"]] = render.Normalise(audio, stem, bar_list, track.TEMPO)[:3 * loop]
        mastered, mix = render.Master(stems, work, slice(loop, 2 * loop))
    sources = []
    for stem in track.STEMS:
        audio = mastered[stem["name"]][loop:2 * loop]
        rel = "%s/%s/%s.ogg" % (MUSIC, name, stem["name"])
        if np.abs(audio).max() > 0.97:
            raise RuntimeError("%s: stem too hot" % rel)
        # Every stem is stereo now: a mono part is placed across the field before it is stored.
        render.EncodeOgg(os.path.join(ROOT, rel), rel, audio, STEM_QUALITY)
        source = {"Volume": SourceVolume(name), "Loop Count": -1, "Sounds": [rel], "TDO": [[stem["enter"], PHRASE, 0]]}
        if stem.get("follows_speed"):
            source.update({"Velocity Driven": True, "Velocity DSP": "Fader", "Velocity DSP Amount": 1.0})
        source_rel = "%s/%s/%s.json" % (TRACKS, name, stem["name"])
        WriteJson(source_rel, source)
        sources.append(source_rel)
    if hasattr(track, "STINGER"):
        sources.append(BuildStinger(name, track))
    if HasFill(track):
        sources.append(BuildFill(name, track))
    rel = "%s/%s/Mix.ogg" % (MUSIC, name)
    render.EncodeOgg(os.path.join(ROOT, rel), rel, mix[loop:2 * loop], STEM_QUALITY)
    WriteLevelSound(name, track, sources)
    return name


def WriteLevelSound(name, track, sources):
    WriteJson("%s/%s/LevelSound.json" % (TRACKS, name),
              {"LevelSound": {"Tempo": track.TEMPO, "Phrase Length": PHRASE, "Text": track.TITLE,
                              "Music Sources": sources}})


def HasFill(track):
    """A level whose layers do not all start together, with drums to play the fill."""
    return (any(stem["enter"] > 0 for stem in track.STEMS) and hasattr(track, "STINGER")
            and any(stem["kind"] == "drums" for stem in track.STEMS))


def FillTonic(track):
    """The key's tonic as a melodic tom note (the stinger starts on it), between A2 and G#3."""
    tonic = notation.NoteNumber(track.STINGER["bars"][0].split()[0].rstrip("!?"))
    return 45 + (tonic - 45) % 12


def BuildFill(name, track):
    """One bar into a layer's entry, in the level's tempo, kit and key; the game plays it on the
    last bar of the phrase before the entry."""
    drums = next(stem for stem in track.STEMS if stem["kind"] == "drums")
    kit = dict(drums, name="FillDrums", bars=[FILL_DRUMS])
    kit.pop("bars_b", None)
    kit.pop("fill", None)
    tonic = FillTonic(track)
    toms_bar = " ".join(step.format(*[notation.NoteName(tonic + i) for i in range(13)]) if "{" in step else step
                        for step in FILL_TOMS.split())
    toms = {"name": "FillToms", "role": "drums", "kind": "notes", "program": FILL_TOM_PROGRAM, "mono": True,
            "pan": 0.25, "velocity": 90, "gate": 0.9, "swing": drums.get("swing", 0.0), "bars": [toms_bar],
            "fx": "highpass 40"}
    beat = render.BarFrames(track.TEMPO) // 4
    keep = 4 * beat + beat // 2  # the bar and a little ring past the downbeat
    with tempfile.TemporaryDirectory() as work:
        audio = sum(render.Normalise(render.RenderStem(work, track.TEMPO, stem, [0], seed="%s/%s" % (name, stem["name"]),
                                                       room=getattr(track, "ROOM", None), form=False), stem, [0],
                                     track.TEMPO) for stem in (kit, toms))
    audio = audio[:keep] * np.concatenate([np.ones(4 * beat), np.linspace(1.0, 0.0, keep - 4 * beat)])[:, None]
    audio *= FILL_PEAK / max(np.abs(audio).max(), 1e-9)
    rel = "%s/%s/Fill.ogg" % (MUSIC, name)
    render.EncodeOgg(os.path.join(ROOT, rel), rel, audio, STEM_QUALITY)
    source_rel = "%s/%s/Fill.json" % (TRACKS, name)
    WriteJson(source_rel, {"Volume": SourceVolume(name), "Fill": True, "Sounds": [rel]})
    return source_rel


def SourceFiles(name, track):
    """The music source files a level sound lists, in the order the loop build writes them."""
    sources = ["%s/%s/%s.json" % (TRACKS, name, stem["name"]) for stem in track.STEMS]
    if hasattr(track, "STINGER"):
        sources.append("%s/%s/%s.json" % (TRACKS, name, track.STINGER["name"]))
    if HasFill(track):
        sources.append("%s/%s/Fill.json" % (TRACKS, name))
    return sources


def BuildFillsOnly(name):
    """The fill and the level sound file of a level, leaving its rendered loop alone."""
    track = Load(name)
    if HasFill(track):
        BuildFill(name, track)
    WriteLevelSound(name, track, SourceFiles(name, track))
    return name


def WriteVolumesOnly(name):
    """Every music source file of a level at the level's volume, its other keys as they are."""
    for rel in SourceFiles(name, Load(name)):
        path = os.path.join(ROOT, rel)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            source = json.load(f)
        source["Volume"] = SourceVolume(name)
        WriteJson(rel, source)
    return name


def BuildStinger(name, track):
    """The answer to a delivery: one short figure, played again on the beat after each one."""
    stem = track.STINGER
    beat = render.BarFrames(track.TEMPO) // 4
    with tempfile.TemporaryDirectory() as work:
        audio = render.RenderStem(work, track.TEMPO, stem, [0])
    keep = (STINGER_BEATS + 1) * beat
    audio = audio[:keep] * np.concatenate([np.ones(keep - beat), np.linspace(1.0, 0.0, beat)])[:, None]
    audio *= STINGER_PEAK / max(np.abs(audio).max(), 1e-9)
    rel = "%s/%s/%s.ogg" % (MUSIC, name, stem["name"])
    render.EncodeOgg(os.path.join(ROOT, rel), rel, audio, STEM_QUALITY)
    source_rel = "%s/%s/%s.json" % (TRACKS, name, stem["name"])
    WriteJson(source_rel, {"Volume": SourceVolume(name), "Stinger": True, "Sounds": [rel]})
    return source_rel


def WriteResults():
    menu = Load(MENU_TRACK)
    sources = ["%s/%s/%s.json" % (TRACKS, MENU_TRACK, stem) for stem in RESULTS_STEMS]
    WriteJson("%s/%s/LevelSound.json" % (TRACKS, RESULTS_TRACK),
              {"LevelSound": {"Tempo": menu.TEMPO, "Phrase Length": PHRASE, "Text": menu.TITLE,
                              "Music Sources": sources}})
    WriteJson("Assets/JSONs/Audio/ResultsMusicManifest.json", {"MusicManifest": [RESULTS_TRACK]})


def JukeboxPlan(track):
    """Bar lists per stem for the full arrangement: each section lists the stems it uses. Also the
    positions of each section's last bar before another (its fill and filter close) and of each
    later section's first (its crash)."""
    plans = {stem["name"]: [] for stem in track.STEMS}
    position = 0
    ends, starts = [], []
    for index, (_section, bars, names) in enumerate(track.ARRANGEMENT):
        for stem in track.STEMS:
            use = stem["name"] in names
            plans[stem["name"]] += [(position + i) if use else None for i in range(bars)]
        if index > 0:
            starts.append(position)
        position += bars
        if index < len(track.ARRANGEMENT) - 1:
            ends.append(position - 1)
    return plans, position, ends, starts


def JukeboxFile(track):
    return track.TITLE.replace(" ", "_") + ".ogg"


def BuildJukebox(name):
    track = Load(name)
    plans, bars, ends, starts = JukeboxPlan(track)
    bar = render.BarFrames(track.TEMPO)
    total = (bars + 1) * bar
    with tempfile.TemporaryDirectory() as work:
        stems = {}
        for stem in track.STEMS:
            audio = render.RenderStem(work, track.TEMPO, stem, plans[stem["name"]], seed="%s/%s" % (name, stem["name"]),
                                      room=getattr(track, "ROOM", None), fills=ends, crashes=starts, closing=ends)
            stems[stem["name"]] = render.Normalise(audio, stem, plans[stem["name"]], track.TEMPO)[:total]
        _mastered, mix = render.Master(stems, work, ceiling=JUKEBOX_CEILING)
    # A short fade over the last bar of ringing, and none at the start.
    fade = np.ones(total)
    fade[bars * bar:] = np.linspace(1.0, 0.0, total - bars * bar)
    mix = mix * fade[:, None]
    rel = "%s/%s" % (JUKEBOX, JukeboxFile(track))
    render.EncodeOgg(os.path.join(ROOT, rel), rel, mix, JUKEBOX_QUALITY)
    return rel


def Main(jobs=3):
    with ProcessPoolExecutor(max_workers=jobs) as pool:
        loops = pool.map(BuildLoop, LEVEL_TRACKS + [MENU_TRACK])
        jukebox = pool.map(BuildJukebox, JUKEBOX_ORDER)
        list(loops)
        files = list(jukebox)
    WriteJson("Assets/JSONs/Audio/LevelMusicManifest.json", {"MusicManifest": LEVEL_TRACKS})
    WriteJson("Assets/JSONs/Audio/MenuMusicManifest.json", {"MusicManifest": [MENU_TRACK]})
    WriteResults()
    WriteJson("Assets/JSONs/Audio/Sources/Jukebox.json",
              {"Volume": MUSIC_SOURCE_VOLUME, "Group": "music", "Stream": True, "Sounds": files})


if __name__ == "__main__":
    # "fills": only the fills and the level sound files; "volumes": only the sources' volumes.
    if sys.argv[1:] == ["fills"]:
        with ProcessPoolExecutor(max_workers=3) as pool:
            list(pool.map(BuildFillsOnly, LEVEL_TRACKS))
    elif sys.argv[1:] == ["volumes"]:
        list(map(WriteVolumesOnly, LEVEL_TRACKS))
    else:
        Main()
