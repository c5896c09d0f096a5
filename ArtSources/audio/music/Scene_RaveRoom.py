"""Rave room: "Warehouse Tip", house in G minor at 128 BPM, the most danceable of the set.

Four-to-the-floor drums and the speed-following organ stabs from the start; then an offbeat
bass, piano chords and a saw lead. Four-bar harmony (Gm7 | Ebmaj7 | Cm7 | D).
"""
TITLE = "Warehouse Tip"
TEMPO = 128

FLOOR = {
    "kick":  "x . . . x . . . x . . . x . . .",
    "clap":  ". . . . x . . . . . . . x . . .",
    "hat":   ". . x . . . x . . . x . . . x .",
    "shaker": "x? x? x x? x? x? x x? x? x? x x? x? x? x x?",
}
FLOOR_B = dict(FLOOR, open=". . . . . . . . . . . . . . x? .")
ROLL = dict(FLOOR, clap=". . . . x . . . x . x . x x x! x!")

STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 24, "enter": 0, "velocity": 96,
     "row_velocity": {"hat": -18, "shaker": -34, "open": -20},
     "bars": [FLOOR, FLOOR, FLOOR, FLOOR_B, FLOOR, FLOOR, FLOOR_B, ROLL],
     "fx": "highpass 30 equalizer 55 1q 3 compand 0.003,0.08 -50,-50,-18,-14,0,-9 -3 reverb 10 50 30"},
    {"name": "Stabs", "role": "layer", "kind": "notes", "program": 17, "enter": 0, "follows_speed": True, "mono": True,
     "velocity": 74, "gate": 0.4,
     "bars": [". . G4 . . . G4 . . . A#4 . . . G4 .", ". . G4 . . . G4 . . . A#4 . . . D5 .",
              ". . G4 . . . G4 . . . D#5 . . . C5 .", ". . F#4 . . . A4 . . . D5 . . . A4 ."],
     "fx": "highpass 250 lowpass 6000 reverb 30 50 50"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 38, "enter": 10, "mono": True, "velocity": 100, "gate": 0.6,
     "bars": [". . G1 . . . G1 . . . G2 . . . F1 .", ". . D#1 . . . D#1 . . . D#2 . . . D1 .",
              ". . C2 . . . C2 . . . C2 . . . A#1 .", ". . D2 . . . D2 . . . D2 . . . F#1 ."],
     "fx": "highpass 35 lowpass 1600 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Piano", "role": "chords", "kind": "notes", "program": 0, "enter": 20, "velocity": 80, "gate": 0.5,
     "chord": ["Gm7", "Ebmaj7", "Cm7", "D"],
     "bars": ["x . . x . . x . . . x . . x . ."],
     "fx": "highpass 180 equalizer 2500 1q 2 reverb 35 50 60"},
    {"name": "Lead", "role": "lead", "kind": "notes", "program": 81, "enter": 30, "mono": True, "velocity": 76, "gate": 0.85,
     "bars": ["D5 - - - A#4 - - - G4 - A#4 - D5 - F5 -",
              "G5 - - - - - - - D#5 - D5 - A#4 - - -",
              "C5 - - - D#5 - - - G5 - F5 - D#5 - D5 -",
              "D5 - - - - - - - F#5 - - - A5 - - -",
              "D5 - - - A#4 - - - G4 - A#4 - D5 - F5 -",
              "G5 - - - A5 - A#5 - A5 - G5 - D#5 - - -",
              "C5 - - - D#5 - G5 - C6 - A#5 - A5 - G5 -",
              "F#5 - - - - - - - - - - - . . . ."],
     "fx": "highpass 250 lowpass 9000 echo 0.8 0.4 350 0.25 reverb 30 50 50"},
]

ARRANGEMENT = [
    ("intro", 8, ["Drums"]),
    ("groove", 8, ["Drums", "Stabs"]),
    ("bassline", 8, ["Drums", "Stabs", "Bass"]),
    ("chords", 8, ["Drums", "Stabs", "Bass", "Piano"]),
    ("peak", 8, ["Drums", "Stabs", "Bass", "Piano", "Lead"]),
    ("breakdown", 8, ["Piano", "Lead"]),
    ("peak", 16, ["Drums", "Stabs", "Bass", "Piano", "Lead"]),
    ("outro", 8, ["Drums", "Bass"]),
]

# The answer to every delivery, on the next beat: a glockenspiel fifth on the tonic, which sits
# over every chord of the loop.
STINGER = {"name": "Stinger", "role": "lead", "kind": "notes", "program": 9, "velocity": 100, "gate": 1.0,
           "bars": ["G5 D6 - - - - - - . . . . . . . ."], "fx": "highpass 300 reverb 40 50 60"}
