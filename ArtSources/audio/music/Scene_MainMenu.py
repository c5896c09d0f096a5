"""Main menu: "Tarnwick Avenue", laid-back soul in D major at 96 BPM.

Every layer plays from the start: the menu has no deliveries to unlock layers and no skater
whose speed a layer could follow.
"""
TITLE = "Tarnwick Avenue"
TEMPO = 96
SWING = 0.14

BEAT = {
    "kick":  "x . . . . . . . x . x . . . . .",
    "rim":   ". . . . x . . . . . . . x . . .",
    "shaker": "x x? x x? x x? x x? x x? x x? x x? x x?",
}

STEMS = [
    {"name": "Drums", "role": "drums", "kind": "drums", "program": 40, "enter": 0, "swing": SWING, "velocity": 80,
     "row_velocity": {"shaker": -30},
     "bars": [BEAT] * 7 + [dict(BEAT, rim=". . . . x . . . . . . . x . x? x")],
     "fx": "highpass 40 compand 0.004,0.1 -50,-50,-18,-14,0,-9 -3 treble 4 9000 reverb 25 50 40"},
    {"name": "Bass", "role": "bass", "kind": "notes", "program": 33, "enter": 0, "mono": True, "swing": SWING, "velocity": 92,
     "gate": 0.85,
     "bars": ["D2 - - . . . A1 . D2 - . . F#2 . A2 .", "B1 - - . . . F#1 . B1 - . . D2 . F#2 .",
              "G1 - - . . . D2 . G1 - . . B1 . D2 .", "A1 - - . . . E2 . A1 - . . C#2 . E2 ."],
     "fx": "highpass 35 lowpass 2500 compand 0.005,0.1 -50,-50,-20,-12,0,-6 -2"},
    {"name": "Keys", "role": "chords", "kind": "notes", "program": 4, "enter": 0, "swing": SWING, "velocity": 70, "gate": 0.95,
     "chord": ["Dmaj7", "Bm7", "Gmaj7", "E7"],
     "bars": ["x - - - - - x? - - - - - . . . ."],
     "fx": "highpass 120 lowpass 12000 treble 3 7000 tremolo 3 15 reverb 45 50 70"},
    {"name": "Guitar", "role": "lead", "kind": "notes", "program": 26, "enter": 0, "mono": True, "swing": SWING, "velocity": 76,
     "gate": 0.9,
     "bars": ["F#4 - - - A4 - - - C#5 - - - A4 - - -", "D5 - - - B4 - - - F#4 - - - - - - -",
              "B4 - - - D5 - - - F#5 - - - E5 - D5 -", "C#5 - - - - - - - B4 - - - G#4 - - -"],
     "fx": "highpass 200 treble 3 8000 reverb 40 50 70"},
]
