"""Jukebox only: "Cheapskate (Tamberloo Remix)": the tutorial's funk tune and bass line
rebuilt as a 128 BPM club track over the same Em9 | Em9 | A13 | A13 harmony."""
import Scene_Tutorial as original

TITLE = "Cheapskate (Tamberloo Remix)"
TEMPO = 128

FLOOR = {
    "kick":  "x . . . x . . . x . . . x . . .",
    "clap":  ". . . . x . . . . . . . x . . .",
    "hat":   ". . x . . . x . . . x . . . x .",
    "shaker": "x? x? x x? x? x? x x? x? x? x x? x? x? x x?",
}
ROLL = dict(FLOOR, clap=". . . . x . . . x . x . x x x! x!")


def Straight(stem, **changes):
    """The original part without its swing, with some settings changed."""
    copy = dict(stem)
    copy.pop("swing", None)
    copy.update(changes)
    return copy


PARTS = {stem["name"]: stem for stem in original.STEMS}
STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 25, "velocity": 96, "row_velocity": {"hat": -18, "shaker": -34},
     "bars": [FLOOR] * 7 + [ROLL],
     "fx": "highpass 30 equalizer 55 1q 3 compand 0.003,0.08 -50,-50,-18,-14,0,-9 -3 reverb 10 50 30"},
    Straight(PARTS["Bass"], program=39, fx="highpass 35 lowpass 1600 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"),
    Straight(PARTS["Clav"], program=90, gate=0.3, fx="highpass 200 lowpass 7000 echo 0.8 0.4 350 0.25 reverb 30 50 60"),
    Straight(PARTS["Horns"], program=81, fx="highpass 250 lowpass 9000 reverb 40 50 60"),
    Straight(PARTS["Guitar"], program=80, velocity=60,
             fx="highpass 400 lowpass 7000 echo 0.8 0.4 234 0.2"),
]

ARRANGEMENT = [
    ("intro", 8, ["Drums"]),
    ("groove", 8, ["Drums", "Guitar"]),
    ("bass", 8, ["Drums", "Guitar", "Bass"]),
    ("theme", 16, ["Drums", "Guitar", "Bass", "Clav", "Horns"]),
    ("breakdown", 8, ["Clav", "Horns"]),
    ("theme", 16, ["Drums", "Guitar", "Bass", "Clav", "Horns"]),
    ("outro", 8, ["Drums", "Bass"]),
]
