#include "companion/results/listing_text.h"

#include "companion/model/cell_text.h"
#include "listing/listing_output.h"

namespace {

// Written by KeepListings and the listings (owned by the companion).
std::string Kept;

void Keep(const std::string& text) { Kept += text; }

}  // namespace

void KeepListings()
{
    Kept.clear();
    Listing = ListingOutput{Keep};
}

std::string KeptListingText()
{
    std::string plain;
    for (size_t i = 0; i < Kept.size(); ++i) {
        const char c = Kept[i];
        if (c == '\x1B' && i + 1 < Kept.size()) {
            ++i;   // the printer reset, ESC @
            continue;
        }
        if (c == '\x0F' || c == '\r') continue;   // condensed mode, and the CR of CR LF
        plain += c;
    }
    std::string utf8;
    size_t start = 0;
    for (size_t end; (end = plain.find('\n', start)) != std::string::npos; start = end + 1)
        utf8 += Cp437ToUtf8Text(plain.substr(start, end - start)) + "\n";
    return utf8 + Cp437ToUtf8Text(plain.substr(start));
}
