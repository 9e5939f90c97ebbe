// The readable sources of the help and manual files are UTF-8; the files
// themselves are code page 437. Only ASCII and the four letters the programs
// use (δ Θ ß φ) are taken, so that nothing reaches a screen whose font may
// not have it.
#pragma once

#include <string>

// out := utf8 as CP437 bytes; false when a character is outside that set.
inline bool Utf8ToCp437(const std::string& utf8, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        if (i + 1 >= utf8.size())
            return false;
        const std::string pair = utf8.substr(i, 2);
        if (pair == "\xCE\xB4")        // δ
            out += '\xEB';
        else if (pair == "\xCE\x98")   // Θ
            out += '\xE9';
        else if (pair == "\xC3\x9F")   // ß
            out += '\xE1';
        else if (pair == "\xCF\x86")   // φ
            out += '\xED';
        else
            return false;
        ++i;
    }
    return true;
}
