/*
 * Writes a frame as an 8-bit RGB PNG through libpng. WritePng checks the frame against its buffer,
 * opens the file, sets up the libpng structures and writes the rows from the top down. A failure
 * on the way fills error and returns false, and FileCloser closes the file on leaving.
 */
#include "host/headless/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace headless {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePng(const pc::Frame& frame, const std::string& path, std::string& error) {
    // Three bytes a pixel with no padding between rows, so 640 by 350 needs 672000 bytes. The row
    // pointers below rely on this.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3) {
        error = "no picture to write";
        return false;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr) {
        // The call accepts null pointers, so it serves whichever of the two creations failed.
        png_destroy_write_struct(&png, &info);
        error = "out of memory writing " + path;
        return false;
    }
    // libpng reports failures by longjmp; nothing with a destructor is
    // created between here and the end of the writing.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        png_write_row(png, frame.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width) * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushed here because FileCloser ignores what fclose returns, and an error in the last
    // buffered bytes would go unnoticed.
    if (std::fflush(file.get()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace headless
