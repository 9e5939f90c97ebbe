#include "host/hardcopy/dot_matrix_printer.h"

#include <array>
#include <cstdio>

namespace hardcopy {

namespace {

constexpr uint8_t Escape = 0x1B;
constexpr uint8_t CarriageReturn = 0x0D;
constexpr uint8_t LineFeed = 0x0A;
constexpr uint8_t FormFeed = 0x0C;
constexpr uint8_t CondensedOn = 0x0F;    // SI
constexpr uint8_t CondensedOff = 0x12;   // DC2
constexpr uint8_t Delete = 0x7F;

constexpr int NormalPitch = 10;
constexpr int CondensedPitch = 17;
constexpr int DefaultLineSpacing = FeedUnitsPerInch / 6;

// The listings break pages five lines before the perforation and go on five
// lines after it, and a listing that ends feeds the paper to where a break
// would leave it: the paper is loaded with the print head five lines down
// the first sheet, and that is the printer's top of form.
constexpr int TopOfForm = 5 * DefaultLineSpacing;

// Across the line the head moves in steps of 1/10, 1/17 or 1/80 inch (and the
// other bit-image densities); positions are counted in a unit all of them
// divide, so a line of condensed text ends exactly where it should.
constexpr long HeadUnitsPerInch = 12240;
constexpr long PrintLineUnits = static_cast<long>(PrintLineInches) * HeadUnitsPerInch;

// Horizontal density of ESC * m for m = 0..6; each column is eight needles.
constexpr std::array<int, 7> BitImageDensity = {60, 120, 120, 240, 80, 72, 90};

std::string Hex(uint8_t byte) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02Xh", byte);
    return text.data();
}

class Printer {
public:
    explicit Printer(const std::string& bytes) : bytes_(bytes) {}

    PrintedOutput Run() {
        while (next_ < bytes_.size()) Take(Byte(next_++));
        return std::move(output_);
    }

private:
    uint8_t Byte(size_t i) const { return static_cast<uint8_t>(bytes_[i]); }

    void Take(uint8_t byte) {
        switch (byte) {
            case CarriageReturn: head_ = 0; return;
            // The Epson line feed also returns the carriage.
            case LineFeed: head_ = 0; paper_ += lineSpacing_; return;
            case FormFeed: FeedToNextForm(); return;
            case CondensedOn: pitch_ = CondensedPitch; return;
            case CondensedOff: pitch_ = NormalPitch; return;
            case Escape: EscapeSequence(); return;
            default: break;
        }
        if (byte < 0x20 || byte == Delete) {
            Unknown(Hex(byte));
            return;
        }
        Character(byte);
    }

    void FeedToNextForm() {
        head_ = 0;
        const long page = (paper_ - TopOfForm) / SheetFeedUnits;
        paper_ = TopOfForm + (page + 1) * SheetFeedUnits;
    }

    void EscapeSequence() {
        if (next_ >= bytes_.size()) {
            Truncated("an escape sequence");
            return;
        }
        const uint8_t command = Byte(next_++);
        switch (command) {
            case '@':
                head_ = 0;
                pitch_ = NormalPitch;
                lineSpacing_ = DefaultLineSpacing;
                return;
            case '3':
                if (next_ >= bytes_.size()) {
                    Truncated("an escape sequence");
                    return;
                }
                lineSpacing_ = Byte(next_++);
                return;
            case '*': BitImage(); return;
            default: Unknown(Hex(Escape) + " " + Hex(command)); return;
        }
    }

    void BitImage() {
        if (next_ + 3 > bytes_.size()) {
            next_ = bytes_.size();
            Truncated("an escape sequence");
            return;
        }
        const uint8_t mode = Byte(next_);
        if (mode >= BitImageDensity.size()) {
            // Without the mode its data cannot be told from text; only the
            // command itself is passed over.
            Unknown(Hex(Escape) + " " + Hex('*') + " " + Hex(mode));
            ++next_;
            return;
        }
        const int dpi = BitImageDensity[mode];
        const size_t columns = Byte(next_ + 1) + 256u * Byte(next_ + 2);
        next_ += 3;
        size_t present = columns;
        if (next_ + columns > bytes_.size()) {
            present = bytes_.size() - next_;
            Truncated("a bit image (" + std::to_string(present) + " of " + std::to_string(columns) + " columns)");
        }
        const long step = HeadUnitsPerInch / dpi;
        // Columns past the end of the print line are not printed.
        size_t fitting = 0;
        while (fitting < present && head_ + static_cast<long>(fitting + 1) * step <= PrintLineUnits) ++fitting;
        if (fitting > 0) AddBand(dpi, bytes_.substr(next_, fitting));
        head_ += static_cast<long>(present) * step;
        next_ += present;
    }

    void AddBand(int dpi, const std::string& columnBytes) {
        PrintedSheet* under = SheetUnderHead();
        if (under == nullptr) return;
        PrintedSheet& sheet = *under;
        const int y = static_cast<int>(paper_ % SheetFeedUnits);
        const double x = static_cast<double>(head_) / HeadUnitsPerInch;
        const int columns = static_cast<int>(columnBytes.size());
        PrintedImage* image = nullptr;
        if (!sheet.images.empty()) {
            PrintedImage& last = sheet.images.back();
            if (last.x == x && last.dotsPerInch == dpi && last.columns == columns &&
                last.y + last.rows * DotFeedUnits == y)
                image = &last;
        }
        if (image == nullptr) {
            sheet.images.push_back(PrintedImage{x, y, dpi, columns, 0, {}});
            image = &sheet.images.back();
        }
        // The top needle prints bit 7.
        for (int needle = 0; needle < 8; ++needle) {
            for (const char column : columnBytes)
                image->dots.push_back(static_cast<uint8_t>((static_cast<uint8_t>(column) >> (7 - needle)) & 1));
        }
        image->rows += 8;
    }

    void Character(uint8_t character) {
        const long width = HeadUnitsPerInch / pitch_;
        // A full line prints and the rest goes on the next, as the printer's
        // line buffer does.
        if (head_ + width > PrintLineUnits) {
            head_ = 0;
            paper_ += lineSpacing_;
        }
        PrintedSheet* under = SheetUnderHead();
        const long start = head_;
        head_ += width;
        if (under == nullptr) return;
        PrintedSheet& sheet = *under;
        const int y = static_cast<int>(paper_ % SheetFeedUnits);
        // Characters printed one after the other stay one run of text.
        const bool goesOn = start == runEnd_ && paper_ == runPaper_ && sheet.texts.back().charactersPerInch == pitch_;
        if (!goesOn) sheet.texts.push_back(PrintedText{static_cast<double>(start) / HeadUnitsPerInch, y, pitch_, {}});
        sheet.texts.back().characters.push_back(character);
        runEnd_ = head_;
        runPaper_ = paper_;
    }

    // The sheet the head is over, or none past the last sheet drawn.
    PrintedSheet* SheetUnderHead() {
        const auto index = static_cast<size_t>(paper_ / SheetFeedUnits);
        if (index >= MaxSheets) {
            output_.beyondLastSheet = true;
            return nullptr;
        }
        if (output_.sheets.size() <= index) output_.sheets.resize(index + 1);
        return &output_.sheets[index];
    }

    void Unknown(const std::string& code) { output_.unknown.Add(code); }

    void Truncated(const std::string& where) { output_.truncation = "the input ends inside " + where; }

    const std::string& bytes_;
    size_t next_ = 0;
    PrintedOutput output_;
    long paper_ = TopOfForm;  // feed units from the top of the first sheet
    long head_ = 0;           // head units from the left end of the print line
    int pitch_ = NormalPitch;
    int lineSpacing_ = DefaultLineSpacing;
    long runEnd_ = -1, runPaper_ = -1;   // where the head stood after the last character
};

}  // namespace

PrintedOutput PrintBytes(const std::string& bytes) { return Printer(bytes).Run(); }

}  // namespace hardcopy
