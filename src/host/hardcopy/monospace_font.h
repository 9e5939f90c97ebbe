// The fixed-pitch font the printed pages and the plotter's labels are drawn
// in: Debian's DejaVu Sans Mono, found through fontconfig.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hardcopy {

class MonospaceFont {
public:
    MonospaceFont();
    ~MonospaceFont();
    MonospaceFont(const MonospaceFont&) = delete;
    MonospaceFont& operator=(const MonospaceFont&) = delete;

    // Never null: cairo's own monospace face when fontconfig finds nothing.
    cairo_font_face_t* Face() const { return face_; }
    // Empty, or which font stands in for the one wanted.
    const std::string& Substitute() const { return substitute_; }

private:
    cairo_font_face_t* face_ = nullptr;
    std::string substitute_;
};

// Frees what cairo and fontconfig keep of the fonts for the whole process;
// only once no cairo object is left, at the end of a program.
void ReleaseFontCaches();

// Shows code page 437 characters in the font, each in its own cell of
// width advance from x along the baseline, capitals capHeight high (user
// units of cr).
void ShowFixedPitch(cairo_t* cr, const MonospaceFont& font, double x, double baseline, double advance,
                    double capHeight, const std::vector<uint8_t>& characters);

}  // namespace hardcopy
