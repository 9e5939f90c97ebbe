#include "companion/model/table_spans.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "companion/model/on_threads.h"

namespace {

// The depths the tables' arrays stand at: the model's own arrays inside
// the model's object, a load case's inside an entry of "loadCases".
constexpr int ModelTableDepth = 2, CaseTableDepth = 4;

constexpr std::array<std::string_view, 4> ModelTables = {"nodes", "elements", "properties", "supports"};
constexpr std::array<std::string_view, 2> CaseTables = {"elementLoads", "nodeLoads"};

bool Among(std::string_view key, const auto& keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// What the scan of a piece of the text tells of its structure down to the
// tables' depth: containers opened and closed, and commas where rows may be
// cut. Deeper, it counts the commas at the tables' depths alone.
struct Event {
    enum Kind : uint8_t { Open, Close, Comma };
    Kind kind = Open;
    bool keyKnown = false;   // opened as the value of a key in the same piece
    char bracket = 0;        // an Open's '{' or '['
    int8_t depth = 0;        // of the container opened, closed, or the comma is in
    size_t at = 0;
    std::string_view key;
    std::array<size_t, 2> commas{};   // the piece's commas so far at the two tables' depths
};

struct Piece {
    size_t begin = 0, end = 0;
    int startDepth = 0, depthChange = 0;
    std::array<size_t, 2> commas{};
    std::vector<Event> events;
    bool sure = true;
};

size_t TableDepthIndex(int depth) { return depth == ModelTableDepth ? 0 : 1; }

// Scans piece once for its change of depth (record false) or, its starting
// depth known, for its events; false when it cannot be sure of the text:
// a piece begins after a line end, outside any string, and must end so.
template <bool Record>
bool Scan(std::string_view text, Piece& piece, size_t grain)
{
    int depth = piece.startDepth;
    std::array<std::string_view, CaseTableDepth> lastString{}, key{};
    std::array<bool, CaseTableDepth> keyKnown{};
    std::array<size_t, 2> nextCut{};
    for (size_t i = piece.begin; i < piece.end; ++i) {
        switch (text[i]) {
            case '"': {
                size_t j = i + 1;
                for (;; ++j) {
                    if (j >= piece.end) return false;
                    const auto c = static_cast<unsigned char>(text[j]);
                    if (c == '"') break;
                    if (c == '\\') ++j;
                    else if (c < 0x20) return false;
                }
                if (Record && depth >= 0 && depth < CaseTableDepth) lastString[static_cast<size_t>(depth)] = text.substr(i + 1, j - i - 1);
                i = j;
                break;
            }
            case ':':
                if (Record && depth >= 0 && depth < CaseTableDepth) {
                    key[static_cast<size_t>(depth)] = lastString[static_cast<size_t>(depth)];
                    keyKnown[static_cast<size_t>(depth)] = true;
                }
                break;
            case ',':
                if (!Record) break;
                if (depth >= 0 && depth < CaseTableDepth) keyKnown[static_cast<size_t>(depth)] = false;
                if (depth == ModelTableDepth || depth == CaseTableDepth) {
                    const size_t d = TableDepthIndex(depth);
                    ++piece.commas[d];
                    if (i >= nextCut[d]) {
                        piece.events.push_back({Event::Comma, false, 0, static_cast<int8_t>(depth), i, {}, piece.commas});
                        nextCut[d] = i + grain;
                    }
                }
                break;
            case '{':
            case '[':
                ++depth;
                if (Record && depth >= 1 && depth <= CaseTableDepth) {
                    const auto outer = static_cast<size_t>(depth - 1);
                    piece.events.push_back({Event::Open, keyKnown[outer], text[i], static_cast<int8_t>(depth), i,
                                            keyKnown[outer] ? key[outer] : std::string_view{}, piece.commas});
                    if (depth < CaseTableDepth) keyKnown[static_cast<size_t>(depth)] = false;
                }
                break;
            case '}':
            case ']':
                if (Record && depth >= 1 && depth <= CaseTableDepth)
                    piece.events.push_back({Event::Close, false, 0, static_cast<int8_t>(depth), i, {}, piece.commas});
                --depth;
                if (Record && depth < 0) return false;
                break;
            default: break;
        }
    }
    piece.depthChange = depth - piece.startDepth;
    return true;
}

// The text in about threads pieces, each ending just after a line end.
std::vector<Piece> PiecesOf(std::string_view text, int threads)
{
    std::vector<Piece> pieces;
    size_t begin = 0;
    for (int k = 1; k <= threads && begin < text.size(); ++k) {
        size_t end = text.size();
        if (k < threads) {
            const size_t target = std::max(begin, text.size() / static_cast<size_t>(threads) * static_cast<size_t>(k));
            const void* line = std::memchr(text.data() + target, '\n', text.size() - target);
            if (line != nullptr) end = static_cast<size_t>(static_cast<const char*>(line) - text.data()) + 1;
        }
        Piece piece;
        piece.begin = begin;
        piece.end = end;
        pieces.push_back(std::move(piece));
        begin = end;
    }
    return pieces;
}

// Each piece's depth at its start as the indent of its first line gives
// it, in units of the second line's indent; false when the text has none.
bool DepthsByIndent(std::string_view text, std::vector<Piece>& pieces)
{
    const auto indentAt = [&](size_t line) { return text.find_first_not_of(" \t", line) - line; };
    const size_t second = text.find('\n');
    if (second == std::string_view::npos) return false;
    const size_t unit = indentAt(second + 1);
    if (unit == 0 || second + 1 + unit >= text.size()) return false;
    for (Piece& piece : pieces) {
        const size_t indent = indentAt(piece.begin);
        if (piece.begin + indent >= text.size() || indent % unit != 0) return false;
        const char first = text[piece.begin + indent];
        piece.startDepth = static_cast<int>(indent / unit) + (first == '}' || first == ']' ? 1 : 0);
    }
    return true;
}

// Each piece's events scanned from its starting depth; false unless every
// piece was sure of its text and began at the depth the one before it left,
// and the last left none open.
bool ScanFromDepths(std::string_view text, std::vector<Piece>& pieces, size_t grain, int threads)
{
    std::vector<char> sure(pieces.size(), 1);
    OnThreads(pieces.size(), threads, [&](size_t k) {
        pieces[k].events.clear();
        pieces[k].commas = {};
        sure[k] = Scan<true>(text, pieces[k], grain);
    });
    int depth = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (!sure[k] || pieces[k].startDepth != depth) return false;
        depth += pieces[k].depthChange;
    }
    return depth == 0;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

bool FindTableSpans(std::string_view text, size_t grain, int threads, std::vector<TableSpan>& spans)
{
    spans.clear();
    threads = std::max(threads, 1);
    std::vector<Piece> pieces = PiecesOf(text, threads);
    // An indented text tells each piece's depth, which a scan of every piece
    // for its change of depth would otherwise find first.
    if (!DepthsByIndent(text, pieces) || !ScanFromDepths(text, pieces, grain, threads)) {
        std::vector<char> sure(pieces.size(), 1);
        OnThreads(pieces.size(), threads, [&](size_t k) { sure[k] = Scan<false>(text, pieces[k], grain); });
        int depth = 0;
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (!sure[k]) return false;
            pieces[k].startDepth = depth;
            depth += pieces[k].depthChange;
        }
        if (!ScanFromDepths(text, pieces, grain, threads)) return false;
    }

    // The events of every piece in order, their commas counted from the text's start.
    std::array<size_t, 2> before{};
    bool root = false, inCases = false, caseObject = false;
    TableSpan* open = nullptr;
    int openDepth = 0;
    std::array<size_t, 2> openCommas{};
    for (const Piece& piece : pieces) {
        for (const Event& event : piece.events) {
            const std::array<size_t, 2> commas = {before[0] + event.commas[0], before[1] + event.commas[1]};
            switch (event.kind) {
                case Event::Open: {
                    if (event.depth == 1) {
                        if (root || event.bracket != '{') return false;
                        root = true;
                        break;
                    }
                    const bool modelTable = event.depth == ModelTableDepth;
                    const bool caseTable = event.depth == CaseTableDepth && inCases && caseObject;
                    if (event.depth == ModelTableDepth + 1 && inCases) caseObject = event.bracket == '{';
                    if (event.bracket != '[' || (!modelTable && !caseTable)) break;
                    // A key read for another, or not read at all, might name a table.
                    if (!event.keyKnown || event.key.find('\\') != std::string_view::npos) return false;
                    if (modelTable && event.key == "loadCases") inCases = true;
                    if (!(modelTable ? Among(event.key, ModelTables) : Among(event.key, CaseTables))) break;
                    spans.push_back({event.key, caseTable, event.at + 1, 0, 0, {}});
                    open = &spans.back();
                    openDepth = event.depth;
                    openCommas = commas;
                    break;
                }
                case Event::Close:
                    if (open != nullptr && event.depth == openDepth) {
                        const size_t d = TableDepthIndex(openDepth);
                        const size_t separators = commas[d] - openCommas[d];
                        open->End = event.at;
                        open->Rows = separators > 0 || !Blank(text.substr(open->Begin, open->End - open->Begin)) ? separators + 1 : 0;
                        open = nullptr;
                    }
                    if (event.depth == ModelTableDepth) inCases = false;
                    break;
                case Event::Comma:
                    if (open != nullptr && event.depth == openDepth) {
                        const size_t d = TableDepthIndex(openDepth);
                        open->Cuts.push_back({event.at, commas[d] - openCommas[d]});
                    }
                    break;
            }
        }
        before[0] += piece.commas[0];
        before[1] += piece.commas[1];
    }
    return root && open == nullptr;
}
