"""Level One: "Parcel Post", lo-fi hip hop in F major at 80 BPM.

Drums and the speed-following vibraphone from the start; then upright bass, Rhodes and flute.
Four-bar harmony (Fmaj7 | Em7-ish A13 | Dm9 | G13), repeated twice in the loop.
"""
TITLE = "Parcel Post"
TEMPO = 80
SWING = 0.22

BEAT = {
    "kick":  "x . . . . . . x? . . x . . . . .",
    "snare": ". . . . x . . . . . . . x . . .",
    "hat":   "x . x? . x . x? . x . x? . x . x? x?",
}
BEAT_B = dict(BEAT, kick="x . . . . . . x? . . x . . x? . .")
FILL = dict(BEAT, snare=". . . . x . . . . . . . x . x? x")

STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 0, "enter": 0, "swing": SWING, "velocity": 84,
     "row_velocity": {"hat": -26},
     "bars": [BEAT, BEAT, BEAT, BEAT_B, BEAT, BEAT, BEAT, FILL],
     "fx": "highpass 40 compand 0.004,0.1 -50,-50,-18,-14,0,-9 -3 treble 4 9000 reverb 20 50 40"},
    {"name": "Vibes", "role": "layer", "kind": "notes", "program": 11, "enter": 0, "follows_speed": True, "mono": True,
     "swing": SWING, "velocity": 70, "gate": 0.6,
     "bars": ["A4 . C5 . E5 . C5 . A4 . C5 . E5 . G5 .",
              "G4 . A4 . C#5 . E5 . G4 . A4 . C#5 . E5 .",
              "F4 . A4 . C5 . E5 . F4 . A4 . C5 . D5 .",
              "F4 . G4 . B4 . D5 . F4 . G4 . B4 . E5 ."],
     "fx": "highpass 200 lowpass 14000 treble 3 8000 reverb 40 50 70"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 32, "enter": 10, "mono": True, "swing": SWING, "velocity": 96,
     "gate": 0.9,
     "bars": ["F2 - - . . . . C2 . . F2 - . . E2 .",
              "A1 - - . . . . E2 . . A2 - . . G2 .",
              "D2 - - . . . . A1 . . D2 - . . C2 .",
              "G1 - - . . . . D2 . . G2 - . F2 E2 ."],
     "fx": "highpass 35 lowpass 2500 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Rhodes", "role": "chords", "kind": "notes", "program": 4, "enter": 60, "swing": SWING, "velocity": 72, "gate": 0.95,
     "chord": ["Fmaj9", "A13", "Dm9", "G13"],
     "bars": ["x - - - - - . x? - - - - . . . .", "x - - - - - . x? - - - - . . . .",
              "x - - - - - . x? - - - - . . . .", "x - - - - - . x - - - x? - - - ."],
     "fx": "highpass 120 lowpass 11000 treble 2 7000 tremolo 4 20 reverb 40 50 70"},
    {"name": "Flute", "role": "lead", "kind": "notes", "program": 73, "enter": 120, "mono": True, "swing": SWING, "velocity": 78,
     "gate": 0.9,
     "bars": ["C5 - - - A4 - G4 - A4 - - - . . . .",
              ". . C#5 - E5 - - - D5 - C#5 - A4 - - -",
              "F5 - - - E5 - D5 - C5 - - - A4 - - -",
              "B4 - - - - - . . G4 - A4 - B4 - D5 -",
              "C5 - - - A4 - G4 - F4 - - - . . . .",
              ". . E5 - G5 - - - F5 - E5 - C#5 - - -",
              "D5 - - - F5 - E5 - D5 - C5 - A4 - - -",
              "G4 - - - - - - - . . . . . . . ."],
     "fx": "highpass 250 treble 3 9000 reverb 50 50 80"},
]

ARRANGEMENT = [
    ("intro", 4, ["Vibes", "Rhodes"]),
    ("beat", 8, ["Drums", "Vibes", "Bass"]),
    ("verse", 8, ["Drums", "Vibes", "Bass", "Rhodes"]),
    ("theme", 8, ["Drums", "Vibes", "Bass", "Rhodes", "Flute"]),
    ("break", 4, ["Rhodes", "Flute"]),
    ("theme", 8, ["Drums", "Vibes", "Bass", "Rhodes", "Flute"]),
    ("outro", 4, ["Rhodes", "Vibes"]),
]

# The answer to every delivery, on the next beat: a glockenspiel fifth on the tonic, which sits
# over every chord of the loop.
STINGER = {"name": "Stinger", "role": "lead", "kind": "notes", "program": 9, "velocity": 100, "gate": 1.0,
           "bars": ["F5 C6 - - - - - - . . . . . . . ."], "fx": "highpass 300 reverb 40 50 60"}
