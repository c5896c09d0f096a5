"""The menu screens as data: every scene file of the splash, menus, pause menu, overlays,
credits and end screen, with the archetype of each of its objects. Positions are world units
for the 1600 x 900 reference at camera scale 1.5: x from -1200 to 1200, y from -675 to 675."""
from palette import UI

FONT = "BP_UI_Font01_v1"
BUTTON = "BP_UI_Button01_v1"
BUTTON_SOUNDS = "Assets/JSONs/Audio/Sources/Button.json"
CLICK = [1.0, 0.85, 0.45, 1.0]
BACKDROP = list(UI["backdrop_rgb"])

# Depths: full screens from 10, the pause menu and its confirmations from 60 (above a paused
# level), the options and controls from 70 (above a paused pause menu), the cursor above all.
D_CURSOR = 90.0
LAYER = {"base": 10.0}


def layer(base):
    LAYER["base"] = base


def _d(step):
    return LAYER["base"] + step


def ui(x, y, depth, sx, sy):
    return {"Transform": {"Translation": [x, y, depth], "Scale": [sx, sy]}, "BehaviorUI": {}}


def image(name, texture, x, y, sx, sy, depth=None, rows=1, cols=1, draw=True):
    depth = _d(1.0) if depth is None else depth
    obj = {"Name": name, **ui(x, y, depth, sx, sy),
           "Sprite": {"FrameIndex": 0, "Alpha": 1.0, "DoDraw": draw},
           "SpriteSource": {"Texture": texture, "NumRows": rows, "NumCols": cols}}
    return obj


def text(name, words, x, y, size=56.0, align="center", depth=None, color=None, draw=True):
    depth = _d(3.0) if depth is None else depth
    """Text advances half its size per character; the first character sits at the translation."""
    advance = size / 2.0
    if align == "center":
        x0 = x - (len(words) - 1) * advance / 2.0
    else:  # left edge at x
        x0 = x + advance / 2.0
    obj = image(name, FONT, x0, y, size, size, depth, rows=6, cols=16, draw=draw)
    obj["Sprite"]["Text"] = words
    if color:
        obj["Sprite"]["Color"] = color
    return obj


def _button(name, label, x, y, behaviour, w=440.0, h=110.0, size=56.0):
    body = image(name, BUTTON, x, y, w, h, _d(2.0), rows=2, cols=1)
    body["Collider"] = {"Collider Type": 3, "Width": w, "Height": h}
    body["BehaviorButton"] = {"Play Sound": True}
    body["AudioSource"] = BUTTON_SOUNDS
    body.update(behaviour)
    return [body, text(name + "Label", label, x, y, size)]


def menu_button(name, label, x, y, button_name, next_scene="", **kw):
    return _button(name, label, x, y, {"BehaviorMenuButton": {
        "ButtonName": button_name, "NextSceneName": next_scene, "ButtonClickColor": CLICK, "ScaleOnHover": True}}, **kw)


def pause_button(name, label, x, y, button_name, next_scene="", **kw):
    return _button(name, label, x, y, {"BehaviorPauseButton": {
        "ButtonName": button_name, "NextSceneName": next_scene, "ButtonClickColor": CLICK, "ScaleOnHover": 1.1}}, **kw)


def cursor():
    obj = image("Cursor", "BP_UI_Cursor01_v1", 0.0, 0.0, 128.0, 128.0, D_CURSOR, rows=2, cols=1)
    del obj["BehaviorUI"]
    obj["BehaviorCursor"] = {}
    # The arrow's tip is drawn at the middle of its cell: the cursor position.
    return obj


def backdrop(name):
    return image(name, "BP_UI_Backdrop01_v1", 0.0, 0.0, 2420.0, 1370.0, _d(0.0))


def splash():
    layer(10.0)
    team = image("TeamSplashLogo", "BP_UI_TeamLogoSpritesheet01_v1", 0.0, 0.0, 1536.0, 768.0, rows=2, cols=4,
                 draw=False)
    team["Animation"] = {"FrameCount": 8, "FrameDuration": 0.12, "IsRunning": False, "IsLooping": False}
    team["AudioSource"] = "Assets/JSONs/Audio/Sources/Splash.json"
    return [
        {"Name": "Splash", "BehaviorSplash": {"TimeToFinish": 2.0}},
        # The boot scene loads before the graphics system starts, so its colour comes from here.
        image("UI_Splash_Backdrop", "BP_UI_Backdrop01_v1", 0.0, 0.0, 2420.0, 1370.0, 0.0),
        image("QuorvelLogo", "BP_UI_QuorvelLogo01_v1", 0.0, 60.0, 1152.0, 384.0),
        text("QuorvelCopyrightText", "(C) 2026 QUORVEL. ALL RIGHTS RESERVED.", 0.0, -320.0, 40.0),
        image("FMODLogo", "BP_UI_Libraries01_v1", 0.0, 0.0, 1536.0, 384.0, draw=False),
        team,
    ]


def main_menu():
    layer(10.0)
    objs = [image("UI_MainMenu_Title", "BP_UI_Title01_v1", 0.0, 430.0, 1100.0, 275.0)]
    rows = [("Play", "PLAY", "LevelSelect", "Scene_LevelSelect"),
            ("Options", "OPTIONS", "Options", "Scene_OptionsMenu"),
            ("Controls", "CONTROLS", "Controls", "Scene_Controls"),
            ("Credits", "CREDITS", "Credits", "Scene_Credits"),
            ("Jukebox", "JUKEBOX", "Music", "Scene_Jukebox")]
    for i, (key, label, button_name, scene) in enumerate(rows):
        objs += menu_button("UI_MainMenu_" + key, label, 0.0, 180.0 - 135.0 * i, button_name, scene)
    # The menu-button table has no quit; the pause button's quit ends the program.
    objs += pause_button("UI_MainMenu_Quit", "QUIT", 0.0, 180.0 - 135.0 * 5, "QuitConfirmation")
    objs.append({"Name": "MenuMusicPlayer", "Transform": {"Translation": [0, 0, 0], "Scale": [1, 1]},
                 "BehaviorMusicPlayer": {"MusicManifest": "Assets/JSONs/Audio/MenuMusicManifest.json", "Track": 0},
                 "LevelSound": {}})
    objs.append({"Name": "UI_MainMenu_SecretLevels", "BehaviorSecretLevels": {}})
    objs.append(cursor())
    return objs


def slider(name, source, x, y, w=780.0, h=50.0):
    obj = image(name, "BP_UI_Slider01_v1", x, y, w, h, _d(2.0))
    obj["Collider"] = {"Collider Type": 3, "Width": w, "Height": h + 30.0}
    obj["BehaviorButton"] = {"Play Sound": False}
    obj["BehaviorSlider"] = {"Source": source, "Percentage": 1.0}
    return obj


def slider_text(name, label, connection, x, y):
    obj = text(name, label + ": 100", x, y, 56.0, align="left")
    obj["BehaviorSliderText"] = {"Label": label, "Connection": connection}
    return obj


def toggle(name, toggle_type, count, x, y, size=96.0):
    sheet = "BP_UI_Toggle01_v1" if count == 2 else "BP_UI_Toggle02_v1"
    obj = image(name, sheet, x, y, size, size, _d(2.0), rows=count, cols=1)
    obj["Collider"] = {"Collider Type": 3, "Width": size, "Height": size}
    obj["BehaviorButton"] = {"Play Sound": True}
    obj["AudioSource"] = BUTTON_SOUNDS
    obj["BehaviorToggleButton"] = {"Type": toggle_type, "ToggleNum": count}
    return obj


def overlay_frame(prefix, title, w=1700.0, h=1250.0, title_y=440.0):
    return [backdrop(prefix + "_Backdrop"),
            image(prefix + "_Panel", "BP_UI_Panel01_v1", 0.0, 0.0, w, h),
            text(prefix + "_Title", title, 0.0, title_y, 84.0, color=[1.0, 0.82, 0.25, 1.0])]


def options_menu():
    layer(70.0)
    objs = overlay_frame("UI_Options", "OPTIONS")
    # The bars' middles are at screen x 900, the music bar's row at screen y 290.
    objs += [slider_text("UI_Options_MusicText", "Music", "MusicSlider", -760.0, 240.0),
             slider("MusicSlider", 2, 150.0, 240.0),
             slider_text("UI_Options_SFXText", "Effects", "SFXSlider", -760.0, 90.0),
             slider("SFXSlider", 0, 150.0, 90.0)]
    # One column, so the arrow keys walk every row; seven rows fit between the sliders and the
    # back button at 72 units apart.
    for i, (key, label, kind, count) in enumerate([("Fullscreen", "FULLSCREEN", "Fullscreen", 2),
                                                   ("Flashing", "FLASHING EFFECTS", "Flashing", 2),
                                                   ("Motion", "MOTION EFFECTS", "MotionFX", 3),
                                                   ("VSync", "VSYNC", "VSync", 2),
                                                   ("CameraLead", "CAMERA LEAD", "CameraLead", 2),
                                                   ("ScreenShake", "SCREEN SHAKE", "ScreenShake", 2),
                                                   ("Ghost", "GHOST", "Ghost", 2)]):
        y = 10.0 - 72.0 * i
        objs.append(text("UI_Options_%sLabel" % key, label, -760.0, y, 52.0, align="left"))
        objs.append(toggle("UI_Options_%sToggle" % key, kind, count, 450.0, y, size=72.0))
    objs += menu_button("UI_Options_Back", "BACK", 0.0, -520.0, "PreviousMenu")
    objs.append(cursor())
    return objs


# The actions in the order the screen lists them, by their settings names.
CONTROLS = [("MoveLeft", "MOVE LEFT"), ("MoveRight", "MOVE RIGHT"), ("Jump", "JUMP, WALL JUMP"),
            ("Grind", "GRAB A RAIL"), ("Throw", "THROW"), ("Pause", "PAUSE"), ("Mute", "MUTE MUSIC"),
            ("Restart", "RESTART")]


def binding_cell(name, action, device, x, y, w=600.0, h=74.0):
    """A clickable cell showing an action's binding; a click waits for the new key or button."""
    body = image(name, BUTTON, x, y, w, h, _d(2.0), rows=2, cols=1)
    body["Collider"] = {"Collider Type": 3, "Width": w, "Height": h}
    body["BehaviorButton"] = {"Play Sound": True}
    body["AudioSource"] = BUTTON_SOUNDS
    body["BehaviorControlBinding"] = {"Action": action, "Device": device, "Label": name + "Label"}
    return [body, text(name + "Label", "", x - w / 2.0 + 20.0, y, 32.0, align="left")]


def controls_menu():
    layer(70.0)
    objs = overlay_frame("UI_Controls", "CONTROLS")
    gold = [1.0, 0.82, 0.25, 1.0]
    objs.append(text("UI_Controls_KeysHeader", "KEYBOARD", -170.0, 350.0, 44.0, color=gold))
    objs.append(text("UI_Controls_PadHeader", "GAME PAD", 480.0, 350.0, 44.0, color=gold))
    for i, (action, label) in enumerate(CONTROLS):
        y = 275.0 - 86.0 * i
        objs.append(text("UI_Controls_Action%d" % i, label, -790.0, y, 40.0, align="left"))
        objs += binding_cell("UI_Controls_Keys%d" % i, action, "Keys", -170.0, y, w=560.0)
        objs += binding_cell("UI_Controls_Pad%d" % i, action, "Pad", 480.0, y)
    objs += menu_button("UI_Controls_Back", "BACK", -330.0, -480.0, "PreviousMenu", w=560.0)
    objs += menu_button("UI_Controls_Reset", "RESET TO DEFAULTS", 330.0, -480.0, "ResetBindings", w=560.0,
                        size=44.0)
    objs.append(cursor())
    return objs


def pause_menu():
    layer(60.0)
    objs = overlay_frame("UI_Pause", "PAUSED", w=1000.0, h=1250.0)
    rows = [("Resume", "RESUME", "Resume", ""), ("Restart", "RESTART", "Restart", "Scene_RestartConfirmation"),
            ("Options", "OPTIONS", "Options", "Scene_OptionsMenu"), ("Controls", "CONTROLS", "Controls", "Scene_Controls"),
            ("Exit", "EXIT", "Exit", "Scene_ExitConfirmation"), ("Quit", "QUIT", "Exit", "Scene_QuitConfirmation")]
    for i, (key, label, button_name, scene) in enumerate(rows):
        objs += pause_button("UI_Pause_" + key, label, 0.0, 330.0 - 150.0 * i, button_name, scene)
    objs.append(cursor())
    return objs


def confirmation(prefix, question, yes_name, yes_scene=""):
    layer(60.0)
    objs = overlay_frame(prefix, "ARE YOU SURE?", w=1500.0, h=700.0, title_y=200.0)
    objs.append(text(prefix + "_Question", question, 0.0, 60.0, 56.0))
    objs += pause_button(prefix + "_Yes", "YES", -300.0, -150.0, yes_name, yes_scene, w=360.0)
    no = pause_button(prefix + "_No", "NO", 300.0, -150.0, "NoConfirmation", "Scene_PauseMenu", w=360.0)
    # The keys start on the answer that changes nothing.
    no[0]["BehaviorButton"]["Default Focus"] = True
    objs += no
    objs.append(cursor())
    return objs


CREDITS = [
    ("TARNWICK", 110.0, "gold"), ("", 0, None),
    ("A GAME BY QUORVEL", 64.0, "cream"), ("", 0, None),
    ("DESIGN, CODE AND ART", 56.0, "gold"), ("TEAM TARNWICK", 56.0, "cream"), ("", 0, None),
    ("SOUNDTRACK", 56.0, "gold"), ("TEAM TARNWICK SOUND", 56.0, "cream"),
    ("MADE WITH THE GAME'S OWN MIXER", 40.0, "cream"), ("", 0, None),
    ("TOOLS AND LIBRARIES", 56.0, "gold"),
    ("GLFW  GLEW  OPENGL", 48.0, "cream"), ("RAPIDJSON  STB_IMAGE", 48.0, "cream"),
    ("SDL2  LIBSNDFILE", 48.0, "cream"), ("GOOGLETEST  CMAKE  TILED", 48.0, "cream"),
    ("PILLOW  LIBRSVG  DEJAVU FONTS", 48.0, "cream"), ("", 0, None), ("", 0, None),
    ("THANKS FOR PLAYING!", 84.0, "gold"),
]

COLOURS = {"gold": [1.0, 0.82, 0.25, 1.0], "cream": [0.96, 0.92, 0.82, 1.0]}


def credits():
    layer(10.0)
    # The title starts low on the screen, so the roll never opens on an empty screen.
    objs, y = [], -440.0
    filled = [c for c in CREDITS if c[0]]
    for i, (words, size, colour) in enumerate(CREDITS):
        y -= 100.0 if words or i == 0 else 60.0
        if not words:
            continue
        obj = text("UI_Credits_%02d" % i, words, 0.0, y, size, color=COLOURS[colour])
        obj["BehaviorCreditsScroll"] = {"IsLast": words == filled[-1][0]}
        objs.append(obj)
    objs.append({"Name": "UI_Credits_Exit", "BehaviorCreditsExit": {}})
    return objs


def end_screen():
    layer(10.0)
    objs = [image("UI_End_Title", "BP_UI_Title01_v1", 0.0, 380.0, 1100.0, 275.0),
            text("UI_End_Line1", "EVERY PACKAGE DELIVERED.", 0.0, 120.0, 64.0),
            text("UI_End_Line2", "THANKS FOR PLAYING!", 0.0, 0.0, 84.0, color=COLOURS["gold"])]
    objs += menu_button("UI_End_Menu", "MAIN MENU", 0.0, -300.0, "Menu", "Scene_MainMenu", w=520.0)
    objs.append(cursor())
    return objs


LEVELS = [("Scene_Tutorial", "TUTORIAL"), ("Scene_LevelOne", "LEVEL ONE"), ("Scene_LevelTwo", "LEVEL TWO"),
          ("Scene_LevelThree", "LEVEL THREE")]
GOLD = [1.0, 0.82, 0.25, 1.0]
# The cover that wipes from the level select into a level and slides off the level's start.
COVER_SIZE = (2440.0, 1380.0)
COVER_TRAVEL = 2450.0
COVER_SPEED = 6000.0


def _slides(obj, level):
    """Moves with its level's cassette: shown while the level is chosen, off to the right else.
    The chosen one slides in from the right; the one it replaces leaves at once, since both
    sliding along the same stretch would cross on screen."""
    obj["BehaviorLevelSelectCassette"] = {"LevelSceneName": level, "SlideDistance": 2000.0, "SlideSpeed": 4000.0,
                                          "SlideOff": False}
    return obj


def star_icon(name, size, sounds, intensity, decay):
    """The results screen's icons burst and chime as they fill; the level select's fill
    quietly, all at once, as the screen opens."""
    obj = image(name, "BP_UI_StarIcon01_v1", 0.0, 0.0, size, size, _d(4.0), rows=3, cols=1)
    obj["BehaviorResultsStarIcon"] = {"ScaleIntensity": intensity, "ScaleDecayRate": decay}
    if not sounds:
        return obj
    obj["ParticleEmitter"] = {"PlayOnAwake": False, "Looping": False, "Duration": 0.25, "MaxParticles": 16,
                              "Frequency": 64.0, "Particle_LifeTime": 0.6, "Particle_Speed": 300.0,
                              "Particle_SpeedVariance": 120.0, "Particle_StartScale": [36.0, 36.0],
                              "Particle_StartColor": [1.0, 0.9, 0.4, 1.0], "Particle_EndColor": [1.0, 0.9, 0.4, 1.0],
                              "Particle_StartAlpha": 1.0, "Particle_EndAlpha": 0.0,
                              "Particle_Texture": "SR_VFX_spark02_v1"}
    obj["AudioSource"] = "Assets/JSONs/Audio/Sources/StarIcon.json"
    return obj


def level_select():
    layer(10.0)
    objs = [text("UI_Select_Title", "CHOOSE A LEVEL", 0.0, 560.0, 84.0, color=GOLD)]
    for i, (scene, label) in enumerate(LEVELS):
        objs += menu_button("UI_Select_Level%d" % i, label, -800.0, 300.0 - 140.0 * i, "SelectLevel", scene, w=520.0)
    for i, (scene, label) in enumerate(LEVELS):
        tape = _slides(image("UI_Select_Cassette%d" % i, "BP_UI_Cassette%02d_v1" % (i + 1), 330.0, 170.0,
                             960.0, 600.0, _d(1.0)), scene)
        objs.append(tape)
        for key, words, y in (("BestLabel", "BEST", -230.0), ("GoalLabel", "GOAL", -320.0)):
            objs.append(_slides(text("UI_Select_%s%d" % (key, i), words, 20.0, y, 56.0, align="left", color=GOLD),
                                scene))
        for key, behaviour, y in (("Best", "BehaviorLevelSelectBestTime", -230.0),
                                  ("Goal", "BehaviorLevelSelectGoalTime", -320.0)):
            value = _slides(text("UI_Select_%s%d" % (key, i), "--:--:---", 300.0, y, 56.0, align="left"), scene)
            value["BehaviorUIText"] = {"Text": "--:--:---"}
            value[behaviour] = {"LevelSceneName": scene}
            objs.append(value)
        # Shown only when the level's best run can be watched; else its label says why not.
        for obj in menu_button("UI_Select_Watch%d" % i, "WATCH BEST RUN", 880.0, -275.0, "WatchBest", scene,
                               w=500.0, h=100.0, size=40.0):
            objs.append(_slides(obj, scene))
        objs.append({"Name": "UI_Select_Stars%d" % i,
                     "Transform": {"Translation": [180.0, -440.0, _d(4.0)], "Scale": [1.0, 1.0]},
                     "BehaviorLevelSelectStars": {"LevelSceneName": scene, "Spacing": 150.0}})
    objs += menu_button("UI_Select_Play", "PLAY", -800.0, -330.0, "Play", "Scene_Tutorial", w=520.0)
    objs += menu_button("UI_Select_Back", "BACK", -800.0, -480.0, "Menu", "Scene_MainMenu", w=520.0)
    cover = image("UI_Select_Cover", "BP_UI_Cover01_v1", 0.0, 0.0, COVER_SIZE[0], COVER_SIZE[1], 80.0)
    cover["BehaviorUI"] = {"OffsetX": -COVER_TRAVEL}
    cover["BehaviorLevelSelectTransition"] = {"Distance": COVER_TRAVEL, "Speed": COVER_SPEED}
    objs.append(cover)
    objs.append(cursor())
    return objs


def level_start_cover():
    """In every level scene: starts over the screen and slides off to the right."""
    cover = image("Object_LevelStartTransition", "BP_UI_Cover01_v1", 0.0, 0.0, COVER_SIZE[0], COVER_SIZE[1], 80.0)
    cover["BehaviorLevelStartTransition"] = {"Distance": COVER_TRAVEL, "Speed": COVER_SPEED, "Delay": 0.1}
    return cover


def level_title():
    """In every street level and the tutorial: the level's name on a small plate at the top of
    the screen, between the clock and the package count, above the world and below the cover."""
    layer(40.0)
    plate = image("Object_LevelTitlePlate", "BP_UI_Panel01_v1", 0.0, 592.0, 560.0, 112.0)
    plate["Sprite"]["Alpha"] = 0.85
    title = text("Object_LevelTitle", "LEVEL", 0.0, 590.0, 52.0, color=GOLD)
    title["Transform"]["Translation"][0] = 0.0
    title["BehaviorLevelNameDisplay"] = {}
    return [plate, title]


WIN_SPARKLE_SECONDS = 3.0


def results():
    layer(10.0)
    title = text("UI_Win_Level", "TUTORIAL", 0.0, 540.0, 96.0, color=GOLD)
    title["BehaviorLevelNameDisplay"] = {}
    # The level's name is only known at run time; the display centres it on the translation.
    title["Transform"]["Translation"][0] = 0.0
    objs = [title, text("UI_Win_Complete", "COMPLETE!", 0.0, 440.0, 64.0),
            {"Name": "Object_ResultsScreenStars", "Transform": {"Translation": [-220.0, 230.0, _d(4.0)], "Scale": [1, 1]},
             "BehaviorResultsScreenStars": {"Spacing": 220.0, "Timing": 0.45}}]
    rows = [("Time", "YOUR TIME", -10.0), ("Par", "PAR TO BEAT", -100.0), ("Best", "BEST", -190.0)]
    for key, words, y in rows:
        label = text("UI_Win_%sLabel" % key, words, -560.0, y, 56.0, align="left", color=GOLD)
        value = text("UI_Win_%s" % key, "00:00:000", 160.0, y, 56.0, align="left")
        if key == "Time":
            value["BehaviorWinDisplay"] = {}
            value["BehaviorBestTimeTextColor"] = {}
        elif key == "Par":
            value["BehaviorParDisplay"] = {"UseFullStars": False}
        else:
            value["BehaviorUIText"] = {"Text": "--:--:---"}
            value["BehaviorLevelSelectBestTime"] = {}
            # A new best is the time above, in gold: the old best goes.
            value["BehaviorDestroyWinTime"] = {}
            label["BehaviorDestroyWinTime"] = {}
        objs += [label, value]
    for name, label, button, x, rate in (("Continue", "CONTINUE", "WinContinue", -560.0, 30.0),
                                         ("Restart", "RESTART", "WinRestart", 0.0, 14.0),
                                         ("Exit", "LEVELS", "WinExit", 560.0, 8.0)):
        body, caption = menu_button("UI_Win_" + name, label, x, -420.0, button,
                                    "Scene_LevelSelect" if button == "WinExit" else "", w=480.0)
        # A short fizz rising off the button's top edge, drawn behind the button so it never
        # covers the label; it stops by itself a few seconds after the screen opens.
        body["ParticleEmitter"] = {"PlayOnAwake": False, "Looping": False, "Duration": WIN_SPARKLE_SECONDS,
                                   "MaxParticles": 40, "Frequency": rate, "Type": "Edge", "Length": 440.0,
                                   "Offset": [0.0, 62.0], "Particle_Direction": [0.0, 1.0],
                                   "Particle_LifeTime": 0.8, "Particle_Speed": 120.0,
                                   "Particle_SpeedVariance": 40.0, "Particle_StartScale": [28.0, 28.0],
                                   "Particle_StartColor": [1.0, 0.9, 0.4, 1.0], "Particle_EndColor": [1.0, 0.9, 0.4, 1.0],
                                   "Particle_StartAlpha": 1.0, "Particle_EndAlpha": 0.0,
                                   "Particle_Texture": "SR_VFX_spark02_v1", "Particle_Z": _d(1.5)}
        objs += [body, caption]
    # The run just finished, played again; any key comes back here.
    objs += menu_button("UI_Win_Watch", "WATCH", 0.0, -560.0, "WatchLast", w=480.0, h=100.0)
    # The menu's loop without its drums (its level sound is written by tools/build-audio).
    objs.append({"Name": "ResultsMusicPlayer", "Transform": {"Translation": [0, 0, 0], "Scale": [1, 1]},
                 "BehaviorMusicPlayer": {"MusicManifest": "Assets/JSONs/Audio/ResultsMusicManifest.json", "Track": 0},
                 "LevelSound": {}})
    objs.append(cursor())
    return objs


TRACKS = ["Cheapskate", "Parcel Post", "Neon Handoff", "Last Drop", "Warehouse Tip", "Fly High",
          "Cheapskate (Tamberloo Remix)"]


def _music_button(name, sheet, rows, x, y, button_name):
    obj = image(name, sheet, x, y, 150.0, 150.0, _d(2.0), rows=rows, cols=1)
    obj["Collider"] = {"Collider Type": 3, "Width": 130.0, "Height": 130.0}
    obj["BehaviorButton"] = {"Play Sound": True}
    obj["AudioSource"] = BUTTON_SOUNDS
    obj["BehaviorMenuButton"] = {"ButtonName": button_name, "ButtonClickColor": CLICK, "ScaleOnHover": True}
    return obj


def jukebox():
    layer(10.0)
    objs = [text("UI_Jukebox_Title", "JUKEBOX", 0.0, 560.0, 84.0, color=GOLD)]
    for i, title in enumerate(TRACKS):
        body, caption = menu_button("UI_Jukebox_Track%d" % i, title.upper(), -640.0, 300.0 - 110.0 * i, "Music_Track",
                                    w=760.0, h=100.0, size=40.0)
        body["BehaviorMenuButton"]["SongIndex"] = i
        # Grown when hovered or focused: a track's frame marks the one playing, not the hover.
        for obj in (body, caption):
            # The list fades towards the top and bottom of the screen.
            obj["BehaviorJukeboxScroll"] = {"Scale": 20.0, "Bound": 1100.0}
        objs += [body, caption]
    for i in range(len(TRACKS)):
        cd = image("UI_Jukebox_CD%d" % i, "BP_UI_CD01_v1", 500.0, 170.0, 480.0, 480.0, _d(1.0))
        cd["BehaviorJukeboxCD"] = {"TrackNumber": i, "SlideDistance": 1500.0}
        objs.append(cd)
    # Left-aligned under the CD: their words change with the track.
    title = text("SongTitleText", "", 180.0, -160.0, 56.0, align="left", color=GOLD)
    title["BehaviorUIText"] = {"Text": ""}
    artist = text("ArtistText", "", 180.0, -240.0, 48.0, align="left")
    artist["BehaviorUIText"] = {"Text": ""}
    timer = text("TimerText", "00:00 / 00:00", 180.0, -320.0, 48.0, align="left")
    timer["BehaviorJukeboxTimeDisplay"] = {}
    objs += [title, artist, timer]
    for name, sheet, rows, x, button in (("Shuffle", "BP_UI_MusicShuffle01_v1", 2, 180.0, "Music_Shuffle"),
                                         ("Previous", "BP_UI_MusicPrevious01_v1", 2, 340.0, "Music_Previous"),
                                         ("Play", "BP_UI_MusicPlay01_v1", 4, 500.0, "Music_PlayToggle"),
                                         ("Next", "BP_UI_MusicNext01_v1", 2, 660.0, "Music_Next"),
                                         ("Loop", "BP_UI_MusicLoop01_v1", 2, 820.0, "Music_Loop")):
        objs.append(_music_button("UI_Jukebox_" + name, sheet, rows, x, -480.0, button))
    # The keys start on play, as space plays and pauses.
    objs[-3]["BehaviorButton"]["Default Focus"] = True
    objs += menu_button("UI_Jukebox_Back", "BACK", -900.0, -560.0, "Menu", "Scene_MainMenu", w=360.0)
    objs.append({"Name": "Jukebox", "Transform": {"Translation": [0, 0, 0], "Scale": [1, 1]},
                 "AudioSource": "Assets/JSONs/Audio/Sources/Jukebox.json", "BehaviorJukeboxTracklist": {}})
    objs.append(cursor())
    return objs


def _scene(name, objects, full_screen=True):
    scene = {"SceneName": name}
    if full_screen:
        scene["CameraScale"] = 1.5
        scene["BackgroundColor"] = BACKDROP
    scene["Objects"] = objects
    return scene


def scenes():
    """{scene name: (scene document, [archetype documents])}. Overlays keep the camera of the
    scene below them."""
    table = {
        "Scene_Boot": (splash(), True),
        "Scene_MainMenu": (main_menu(), True),
        "Scene_OptionsMenu": (options_menu(), False),
        "Scene_Controls": (controls_menu(), False),
        "Scene_PauseMenu": (pause_menu(), False),
        "Scene_RestartConfirmation": (confirmation("UI_RestartConfirm", "RESTART THE LEVEL?", "RestartConfirmation"),
                                      False),
        "Scene_ExitConfirmation": (confirmation("UI_ExitConfirm", "LEAVE FOR THE MAIN MENU?", "ExitConfirmation",
                                                "Scene_MainMenu"), False),
        "Scene_QuitConfirmation": (confirmation("UI_QuitConfirm", "QUIT THE GAME?", "QuitConfirmation"), False),
        "Scene_Credits": (credits(), True),
        "Scene_EndScreen": (end_screen(), True),
        "Scene_LevelSelect": (level_select(), True),
        "Scene_Win": (results(), True),
        "Scene_Jukebox": (jukebox(), True),
    }
    out = {}
    for name, (objects, full) in table.items():
        entries = [{"Name": o["Name"]} for o in objects]
        out[name] = (_scene(name, entries, full), objects)
    return out


def archetypes():
    """Archetypes that no menu scene lists: the star icons the star rows spawn, and the cover
    and the title that every level scene lists."""
    layer(10.0)
    select_star = star_icon("Object_LevelSelectStarIcon", 130.0, False, 1.0, 0.0)
    _slides(select_star, "")
    return [select_star, star_icon("Object_ResultsStarIcon", 190.0, True, 1.35, 300.0), level_start_cover()] + \
        level_title()
