/*
 * Reads plotter commands byte by byte and collects strokes, circles and labels in plotter units.
 * One loop finds each two-letter name, its numbers are gathered until something else follows, and
 * the command is then carried out or noted as unknown. The pen, its position, the scaling and the
 * open stroke are shared by all commands, so their order decides what is drawn. Labels take their
 * bytes raw and bypass the number parsing. Input that ends early still yields what was drawn
 * before.
 */
#include "host/hardcopy/hpgl_plotter.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <optional>

namespace hardcopy {

namespace {

constexpr uint8_t LabelTerminator = 0x03;   // ETX
constexpr int PenCount = 8;
// Far beyond any sheet (250 m): larger numbers are garbage, not a drawing.
constexpr double LargestNumber = 1.0e7;

// Needed again after scaling: with SC 0,1,0,1 an accepted x of 10000 lands near 100 million units,
// far past the limit.
bool OnAnySheet(double plotterUnits) { return std::fabs(plotterUnits) <= LargestNumber; }
bool IsLetter(uint8_t c) { return std::isalpha(c) != 0; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool IsNumberStart(uint8_t c) { return IsDigit(c) || c == '-' || c == '+' || c == '.'; }
bool IsSeparator(uint8_t c) { return c == ' ' || c == ',' || c == '\r' || c == '\n' || c == '\t'; }

class Plotter {
public:
    explicit Plotter(const std::string& bytes) : bytes_(bytes) {}

    // Each branch moves next_ forward by at least one byte, so the loop ends on any input. The
    // result is moved out, so a Plotter runs once.
    PlottedSheet Run() {
        while (next_ < bytes_.size()) {
            const uint8_t c = Byte(next_);
            if (IsSeparator(c) || c == ';') {
                ++next_;
            } else if (IsLetter(c) && next_ + 1 < bytes_.size() && IsLetter(Byte(next_ + 1))) {
                Command();
            } else if (IsLetter(c)) {
                // A lone letter is passed over by itself, so the byte after it is looked at
                // afresh. As the last byte it may be half a name, and counts as truncation.
                ++next_;
                if (next_ < bytes_.size()) Unknown(std::string(1, static_cast<char>(c)));
                else Truncated("a command");
            } else {
                // Stray bytes between commands, one report for a run of them.
                std::array<char, 8> hex{};
                std::snprintf(hex.data(), hex.size(), "%02Xh", c);
                Unknown(hex.data());
                while (next_ < bytes_.size() && !IsLetter(Byte(next_)) && Byte(next_) != ';') ++next_;
            }
        }
        return std::move(sheet_);
    }

private:
    uint8_t Byte(size_t i) const { return static_cast<uint8_t>(bytes_[i]); }

    // Entered with two letters at next_. Lower case is accepted, and the terminator is optional
    // because the next command's letter also ends the numbers.
    void Command() {
        std::string name;
        name += static_cast<char>(std::toupper(Byte(next_)));
        name += static_cast<char>(std::toupper(Byte(next_ + 1)));
        next_ += 2;
        if (name == "LB") {
            Label();
            return;
        }
        std::vector<double> numbers;
        bool bad = false;
        while (next_ < bytes_.size()) {
            const uint8_t c = Byte(next_);
            if (IsSeparator(c)) {
                ++next_;
            } else if (IsNumberStart(c)) {
                const std::optional<double> number = Number();
                // A refused number has still been read past, so the rest of the command is parsed
                // and then dropped as a whole.
                if (number) numbers.push_back(*number);
                else bad = true;
            } else {
                break;
            }
        }
        // True when some byte follows the numbers, false when the input itself ran out.
        const bool ended = next_ < bytes_.size();
        if (ended && Byte(next_) == ';') {
            ++next_;
        } else if (ended && !IsLetter(Byte(next_))) {
            // Something that is no number: the command is dropped up to its
            // terminator.
            bad = true;
            while (next_ < bytes_.size() && Byte(next_) != ';') ++next_;
            if (next_ < bytes_.size()) ++next_;
        }
        // An odd count at the end of the input is a pair cut in half: "PD10,20,30" loses the 30
        // and still draws to 10,20. An odd count before a terminator is refused in Carry instead.
        if (!ended && (name == "PU" || name == "PD") && numbers.size() % 2 != 0) {
            Truncated(name);
            numbers.pop_back();
        }
        if (bad || !Carry(name, numbers)) Unknown(name);
    }

    // [+|-]digits[.digits]; nothing else is a number to the plotter.
    std::optional<double> Number() {
        const size_t start = next_;
        if (Byte(next_) == '-' || Byte(next_) == '+') ++next_;
        const size_t digits = next_;
        while (next_ < bytes_.size() && IsDigit(Byte(next_))) ++next_;
        if (next_ < bytes_.size() && Byte(next_) == '.') ++next_;
        while (next_ < bytes_.size() && IsDigit(Byte(next_))) ++next_;
        // Refuses a sign or a point with no digit, such as "-" or "-.", while ".5" and "5." pass.
        // A second sign ends the number, so "10-20" reads as two.
        if (next_ == digits || (next_ == digits + 1 && Byte(digits) == '.')) return std::nullopt;
        const double value = std::strtod(bytes_.substr(start, next_ - start).c_str(), nullptr);
        if (!std::isfinite(value) || std::fabs(value) > LargestNumber) return std::nullopt;
        return value;
    }

    // False when the command is not known or its numbers do not fit it.
    bool Carry(const std::string& name, const std::vector<double>& numbers) {
        if (name == "SP") {
            // The fraction is cut off, so 1.9 selects pen 1. No number means pen 0, the empty
            // holder. The limit in Number keeps the value within an int.
            const int pen = numbers.empty() ? 0 : static_cast<int>(numbers[0]);
            if (numbers.size() > 1 || pen < 0 || pen > PenCount) return false;
            // A stroke carries a single pen number, so a change of pen must start a new one.
            EndRun();
            pen_ = pen;
            return true;
        }
        if (name == "SC") {
            if (numbers.empty()) {
                scaled_ = false;
                return true;
            }
            // Equal limits would make ToPlotter and the circle's radius divide by zero.
            if (numbers.size() != 4 || numbers[0] == numbers[1] || numbers[2] == numbers[3]) return false;
            scaled_ = true;
            xMin_ = numbers[0];
            xMax_ = numbers[1];
            yMin_ = numbers[2];
            yMax_ = numbers[3];
            return true;
        }
        if (name == "PU" || name == "PD") {
            if (numbers.size() % 2 != 0) return false;
            // All points are converted and checked before any state changes, so a refused move
            // leaves the pen where and as it was.
            std::vector<PlotPoint> points;
            for (size_t i = 0; i < numbers.size(); i += 2) {
                points.push_back(ToPlotter(numbers[i], numbers[i + 1]));
                if (!OnAnySheet(points.back().x) || !OnAnySheet(points.back().y)) return false;
            }
            down_ = name == "PD";
            // PD after PD goes on with the same stroke. A command without numbers only raises or
            // lowers the pen.
            if (!down_) EndRun();
            for (const PlotPoint& point : points) MoveTo(point);
            return true;
        }
        if (name == "CI") {
            if (numbers.empty() || numbers.size() > 2) return false;
            EndRun();
            // The radius follows the x scale alone, so a circle stays round when x and y are
            // scaled differently: with x from 0 to 100, a radius of 5 becomes 500 units. The sign
            // is dropped, also when xMax_ is below xMin_.
            const double radius = std::fabs(numbers[0] * (scaled_ ? (P2X - P1X) / (xMax_ - xMin_) : 1.0));
            if (!OnAnySheet(radius)) return false;
            if (pen_ == 0) ++sheet_.withoutPen;
            else sheet_.circles.push_back(PenCircle{pen_, position_, radius});
            return true;
        }
        return false;
    }

    void Label() {
        std::vector<uint8_t> text;
        while (next_ < bytes_.size() && Byte(next_) != LabelTerminator) text.push_back(Byte(next_++));
        if (next_ < bytes_.size()) ++next_;
        else Truncated("a label");
        // The label moves the pen, so a later pen-down move needs a stroke of its own from the new
        // position.
        EndRun();
        if (pen_ == 0) ++sheet_.withoutPen;
        else sheet_.labels.push_back(PenLabel{pen_, position_, text});
        // The pen ends after the last character, as the plotter leaves it.
        position_.x += LabelAdvance * static_cast<double>(text.size());
    }

    // With SC 0,100,0,100 the point 50,50 becomes 5603,4121. Reversed limits mirror the axis.
    PlotPoint ToPlotter(double x, double y) const {
        if (!scaled_) return {x, y};
        return {P1X + (x - xMin_) * (P2X - P1X) / (xMax_ - xMin_), P1Y + (y - yMin_) * (P2Y - P1Y) / (yMax_ - yMin_)};
    }

    void MoveTo(PlotPoint to) {
        if (down_ && pen_ == 0) {
            ++sheet_.withoutPen;
        } else if (down_) {
            // A new stroke begins at the position before the move, so it has at least two points.
            // inRun_ is set only once a stroke exists, which keeps back() valid.
            if (!inRun_) sheet_.strokes.push_back(PenStroke{pen_, {position_}});
            sheet_.strokes.back().points.push_back(to);
            inRun_ = true;
        }
        position_ = to;
    }

    void EndRun() { inRun_ = false; }

    void Unknown(const std::string& code) { sheet_.unknown.Add(code); }

    void Truncated(const std::string& where) { sheet_.truncation = "the input ends inside " + where; }

    const std::string& bytes_;
    size_t next_ = 0;
    PlottedSheet sheet_;
    int pen_ = 0;   // none in the holder until one is selected
    bool down_ = false, inRun_ = false;
    // Kept in plotter units, so a change of scaling does not move the pen.
    PlotPoint position_;
    bool scaled_ = false;
    double xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1;
};

}  // namespace

PlottedSheet PlotCommands(const std::string& bytes) { return Plotter(bytes).Run(); }

}  // namespace hardcopy
