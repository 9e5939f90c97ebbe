// What a host needs to show the emulated screen and to read it: the picture
// the card is putting out now, as colour indices or as an RGB image, and the
// character cells of the text modes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace pc {

enum class Picture {
    Blank,             // video switched off
    Text,              // 80 x 25 character cells (modes 3 and 7), 640 x 200
    CgaGraphics,       // mode 6, 640 x 200, two colours
    EgaGraphics,       // mode 10h, 640 x 350, sixteen colours
    HerculesGraphics,  // 720 x 348, two colours
};

Picture CurrentPicture();
// Pixel size of the picture.
int PictureWidth(Picture picture);
int PictureHeight(Picture picture);
// The BIOS video mode (0040:0049).
uint8_t CurrentVideoMode();

// Colour of one pixel of the current picture as an index into the sixteen
// standard EGA colours (the two-colour pictures use 0 and 15); 0 outside.
uint8_t PixelColour(int x, int y);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
const std::array<Rgb, 16>& EgaPalette();

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // width x height x 3, rows top first
};
// The current picture, every pixel in the card's colours.
void RenderFrame(Frame& frame);

// The character and attribute of a cell of the text modes (80 x 25).
struct TextCell {
    uint8_t character = ' ';
    uint8_t attribute = 0x07;
};
TextCell TextCellAt(int row, int column);

// The 8x8 glyphs the text modes are shown with (14 bytes per glyph, rows
// 0..7 used), loaded at power-on from 8x8.fon.
const std::array<uint8_t, 3584>& CharacterRom();

}  // namespace pc
