// The committed font sheet: text is drawn cell by cell, so a glyph that reaches into its
// neighbour's cell shows up as a stray mark over every letter drawn from that neighbour.
#include <gtest/gtest.h>

#include <string>

#include "graphics/PngImage.h"

namespace {

constexpr int kFontColumns = 16, kFontRows = 6;

TEST(FontSheet, EveryGlyphKeepsAClearBorderInsideItsCell) {
    const PngImage sheet(std::string(TARNWICK_SOURCE_DIR) + "/Assets/Art/BP_UI_Font01_v1.png");
    ASSERT_NE(sheet.pixels, nullptr);
    ASSERT_EQ(sheet.width % kFontColumns, 0);
    ASSERT_EQ(sheet.height % kFontRows, 0);
    const int cw = sheet.width / kFontColumns, ch = sheet.height / kFontRows;
    auto alpha = [&](int x, int y) { return sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 4 + 3]; };
    int inked = 0;
    std::string touching;  // the characters whose glyph reaches an edge of its cell
    for (int cell = 0; cell < kFontColumns * kFontRows; ++cell) {
        const int x0 = (cell % kFontColumns) * cw, y0 = (cell / kFontColumns) * ch;
        bool any = false, onEdge = false;
        for (int y = 0; y < ch; ++y) {
            for (int x = 0; x < cw; ++x) {
                if (alpha(x0 + x, y0 + y) == 0) continue;
                any = true;
                onEdge = onEdge || x == 0 || y == 0 || x == cw - 1 || y == ch - 1;
            }
        }
        inked += any ? 1 : 0;
        if (onEdge) touching += static_cast<char>(cell + 32);
    }
    EXPECT_EQ(touching, "");
    // Space and DEL are blank; every printable character in between has a glyph.
    EXPECT_EQ(inked, 94);
}

}  // namespace
