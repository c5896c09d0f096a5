"""Colour themes. Every level keeps one warm palette; the skater (teal jacket, yellow cap)
stays the coolest, brightest thing on screen so it reads against all of them."""

OUTLINE_W = 6  # outline width in world units (a tile is 128)

THEMES = {
    # Rooftops by day: terracotta roofs, cream plaster walls, blue sky.
    1: dict(name="rooftops", outline="#2b1a14", ground="#d9653b", ground_dark="#b04a2a",
            cap="#f4b26a", cap_dark="#d98a45", wall="#f0d9b5", wall_dark="#d2b48c",
            wood="#a8673d", wood_dark="#7a4526", metal="#8aa0aa", metal_dark="#5b6d75",
            accent="#e84a3c", accent2="#3f8fd2", leaf="#5aa548", glow="#fff3b0",
            sky="#9fd8ff", far="#c9e9ff", mid="#e7a27a", near="#c46a4a"),
    # Harbour at dusk: weathered wood quays, stone walls, orange-violet sky.
    2: dict(name="harbour", outline="#22141f", ground="#8f5a43", ground_dark="#6e4231",
            cap="#d99a5e", cap_dark="#b07540", wall="#7f6a86", wall_dark="#5e4d66",
            wood="#9b6a45", wood_dark="#6b4529", metal="#a38a7a", metal_dark="#6f5a50",
            accent="#ff7b4f", accent2="#ffd17a", leaf="#6f8f4a", glow="#ffd98a",
            sky="#f29a6b", far="#f6c08d", mid="#a8617a", near="#5c3a5a"),
    # Night market: plum stone, lantern gold, red paper.
    3: dict(name="market", outline="#140a18", ground="#6a4a7a", ground_dark="#4f3560",
            cap="#ffc85a", cap_dark="#d99a2e", wall="#4a3560", wall_dark="#362547",
            wood="#8a5a3a", wood_dark="#5e3a24", metal="#9a8aa8", metal_dark="#6a5a7a",
            accent="#ff4f45", accent2="#4fd1c5", leaf="#4f9a5a", glow="#ffe9a0",
            sky="#2a1f45", far="#3d2c5e", mid="#5a3a6e", near="#2a1a36"),
}

SKATER = dict(outline="#1d1a24", skin="#e9b48a", skin_dark="#c98e65", hair="#3a2418",
              jacket="#2fb8c6", jacket_dark="#1f8894", pants="#34406b", pants_dark="#252e50",
              shoe="#f4f1ea", shoe_dark="#c9c4b8", cap="#ffd23f", cap_dark="#e0a91a",
              bag="#e85d3c", bag_dark="#b8432a", board="#ff6f59", board_dark="#c74a38",
              wheel="#f4f1ea", truck="#9aa3ad", eye="#1d1a24", white="#ffffff")

# Menus and screens: a night-plum backdrop with cream text, gold for what the cursor is on and
# teal for the skater's colour in the logos.
UI = dict(backdrop="#2a1f45", backdrop_rgb=(0.165, 0.122, 0.271), panel="#3d2c5e", panel_dark="#2a1f45",
          outline="#140a18", cream="#f6ead2", gold="#ffd23f", gold_dark="#e0a91a", teal="#2fb8c6",
          teal_dark="#1f8894", coral="#ff6f59", coral_dark="#c74a38", plum="#5a3a6e", dim="#8a7a9a")
