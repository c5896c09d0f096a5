"""Tutorial: "Cheapskate", slinky funk in E minor at 100 BPM.

Layers: drums and the speed-following muted guitar from the start; the one delivery brings in
bass, clavinet and horns, one a phrase. Harmony repeats every four bars (Em9 | Em9 | A13 | A13), so a layer
that enters on any four-bar boundary fits the ones already playing.
"""
TITLE = "Cheapskate"
TEMPO = 100
SWING = 0.16

GROOVE = {
    "kick":  "x . . x . . . . . . x . . x . .",
    "snare": ". . . . x . . . . . . . x . . x?",
    "hat":   "x x? x x? x x? x x? x x? x x? x x? x x?",
}
GROOVE_B = dict(GROOVE, kick="x . . x . . . . . . x . . . . x")
FILL = {
    "kick":  "x . . x . . . . . . x . . . . .",
    "snare": ". . . . x . . . . . x? x? x x x! x!",
    "hat":   "x x? x x? x x? x x? . . . . . . . .",
}

STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 0, "enter": 0, "swing": SWING, "velocity": 88,
     "row_velocity": {"hat": -22},
     "bars": [GROOVE, GROOVE, GROOVE, GROOVE_B, GROOVE, GROOVE, GROOVE, FILL],
     "fx": "highpass 30 equalizer 90 1q 3 compand 0.003,0.08 -50,-50,-18,-14,0,-9 -3 reverb 12 50 30"},
    {"name": "Guitar", "role": "layer", "kind": "notes", "program": 28, "enter": 0, "follows_speed": True, "mono": True,
     "swing": SWING, "velocity": 80, "gate": 0.5,
     "bars": [". B3 . B3 x . B3 x . B3 . B3 x . B3 x"] * 2 + [". C#4 . C#4 x . C#4 x . C#4 . C#4 x . C#4 x"] * 2,
     "x": ["E4"],
     "fx": "highpass 200 equalizer 2500 1q 3 reverb 20 50 40"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 33, "enter": 10, "mono": True, "swing": SWING, "velocity": 96,
     "gate": 0.8,
     "bars": ["E2! - . E2 . . E3 . . D3 . E3 . G2 . A2",
              "E2! - . E2 . . G2 . A2 . B2 . D3 . E3 .",
              "A1! - . A1 . . A2 . . G2 . A2 . C#3 . E3",
              "A1! - . A1 . . C#2 . D2 . E2 . G2 . G#2 ."],
     "fx": "highpass 35 lowpass 3000 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Clav", "role": "chords", "kind": "notes", "program": 7, "enter": 10, "swing": SWING, "velocity": 78, "gate": 0.4,
     "chord": ["Em9", "Em9", "A13", "A13"],
     "bars": [". . x . . x . . . . x . . x . x?"],
     "fx": "highpass 150 equalizer 1500 1q 2 reverb 30 50 60 remix 1v0.9,2v0.1 1v0.2,2v0.8"},
    {"name": "Horns", "role": "lead", "kind": "notes", "program": 61, "enter": 10, "mono": True, "swing": SWING, "velocity": 84,
     "gate": 0.85,
     "bars": [". . . . . . . . . . B4 . D5 . E5! -",
              "- - . . D5 . B4 . A4 . G4 . E4 - - .",
              ". . . . . . . . . . C#5 . E5 . F#5! -",
              "- - . . E5 . C#5 . B4 . A4 . G4 - - .",
              ". . . . . . . . . . B4 . D5 . E5! -",
              "- - . . G5 . F#5 . E5 . D5 . B4 - - .",
              "A4! - . . . . C#5 . E5 . G5 . F#5 - E5 -",
              "- - - - . . . . . . . . . . . ."],
     "fx": "highpass 180 equalizer 1200 1q 2 reverb 35 50 70"},
]

# Jukebox arrangement: (section, bars, stems).
ARRANGEMENT = [
    ("intro", 8, ["Drums", "Guitar"]),
    ("groove", 8, ["Drums", "Guitar", "Bass"]),
    ("verse", 8, ["Drums", "Guitar", "Bass", "Clav"]),
    ("chorus", 8, ["Drums", "Guitar", "Bass", "Clav", "Horns"]),
    ("break", 8, ["Bass", "Clav", "Guitar"]),
    ("verse", 8, ["Drums", "Bass", "Clav", "Horns"]),
    ("chorus", 8, ["Drums", "Guitar", "Bass", "Clav", "Horns"]),
    ("outro", 4, ["Drums", "Bass"]),
]

# The answer to every delivery, on the next beat: a glockenspiel fifth on the tonic, which sits
# over every chord of the loop.
STINGER = {"name": "Stinger", "role": "lead", "kind": "notes", "program": 9, "velocity": 100, "gate": 1.0,
           "bars": ["E5 B5 - - - - - - . . . . . . . ."], "fx": "highpass 300 reverb 40 50 60"}
