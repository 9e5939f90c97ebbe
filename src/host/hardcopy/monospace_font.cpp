/*
 * Finds a fixed-pitch font and draws text with it on an exact grid. The constructor asks
 * fontconfig for the wanted family and falls back to a cairo face, noting any substitute. Drawing
 * first stretches the font to the requested cell, then places the glyphs one by one.
 */
#include "host/hardcopy/monospace_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include "host/text/cp437.h"

namespace hardcopy {

namespace {

constexpr const char* WantedFamily = "DejaVu Sans Mono";

// Measures "H" at size 1 and scales each axis by wanted over measured: an advance of 6 with a
// measured 0.6 gives 10. Face and options are set first because the measurement depends on them.
void SetCharacterCell(cairo_t* cr, const MonospaceFont& font, double advance, double capHeight) {
    cairo_set_font_face(cr, font.Face());
    // Outlines as the font has them: positions are set glyph by glyph.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    const double unitAdvance = capital.x_advance > 0 ? capital.x_advance : 0.6;
    const double unitCap = capital.y_bearing < 0 ? -capital.y_bearing : 0.73;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, advance / unitAdvance, capHeight / unitCap);
    cairo_set_font_matrix(cr, &matrix);
}

}  // namespace

MonospaceFont::MonospaceFont() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(WantedFamily));
    FcPattern* match = nullptr;
    if (pattern != nullptr) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Fontconfig returns the nearest font when the wanted one is not installed, so a match
        // alone proves nothing and the family name is compared below.
        match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
    }
    FcChar8* family = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
        face_ = cairo_ft_font_face_create_for_pattern(match);
        // The family string belongs to match, so it is copied before the pattern is destroyed.
        const std::string found = reinterpret_cast<const char*>(family);
        if (found != WantedFamily) substitute_ = found;
    }
    if (match != nullptr) FcPatternDestroy(match);
    // Cairo reports a failed face through its status, not a null pointer, so both are checked.
    if (face_ == nullptr || cairo_font_face_status(face_) != CAIRO_STATUS_SUCCESS) {
        if (face_ != nullptr) cairo_font_face_destroy(face_);
        face_ = cairo_toy_font_face_create("monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        substitute_ = "cairo's monospace";
    }
}

MonospaceFont::~MonospaceFont() { cairo_font_face_destroy(face_); }

void ReleaseFontCaches() {
    // Cairo goes first, since its caches may still hold fontconfig objects.
    cairo_debug_reset_static_data();
    FcFini();
}

void ShowFixedPitch(cairo_t* cr, const MonospaceFont& font, double x, double baseline, double advance,
                    double capHeight, const std::vector<uint8_t>& characters) {
    SetCharacterCell(cr, font, advance, capHeight);
    std::string utf8;
    for (const uint8_t c : characters) utf8 += hosttext::Cp437ToUtf8(c);
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
        cairo_get_scaled_font(cr), x, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &glyphCount,
        &clusters, &clusterCount, &flags);
    // Glyphs can be placed by index only when there is one for each character. With x 10 and
    // advance 6 the third stands at 22.
    if (status == CAIRO_STATUS_SUCCESS && glyphCount == static_cast<int>(characters.size())) {
        // Every character in its own cell, whatever the font's own advance;
        // the text goes with the glyphs so that it can be searched and copied.
        for (int i = 0; i < glyphCount; ++i) {
            glyphs[i].x = x + i * advance;
            glyphs[i].y = baseline;
        }
        cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters,
                               clusterCount, flags);
    } else {
        // Without that match the text is still shown, spaced by the font's own advances under the
        // same matrix.
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, utf8.c_str());
    }
    cairo_glyph_free(glyphs);
    cairo_text_cluster_free(clusters);
}

}  // namespace hardcopy
