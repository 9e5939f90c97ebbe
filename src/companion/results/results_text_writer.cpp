#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "companion/results/results_number.h"
#include "companion/results/results_writer.h"
#include "host/companion/companion_host.h"

namespace {

// Text built in place: room made for the longest a piece can be, then
// written into directly. Emptied, it keeps its room for the next piece, so
// that a large output touches fresh memory once and not for every table.
class TextBuffer {
public:
    char* Room(size_t bytes)
    {
        if (size_ + bytes > capacity_) {
            capacity_ = std::max(2 * capacity_, size_ + bytes);
            auto grown = std::make_unique_for_overwrite<char[]>(capacity_);
            std::copy(text_.get(), text_.get() + size_, grown.get());
            text_ = std::move(grown);
        }
        return text_.get() + size_;
    }
    void Clear() { size_ = 0; }
    void Reserve(size_t bytes) { Room(bytes); }
    void Used(const char* end) { size_ = static_cast<size_t>(end - text_.get()); }
    void Add(const std::string& piece) { Used(std::copy(piece.begin(), piece.end(), Room(piece.size()))); }
    void WriteTo(std::ostream& out) const { out.write(text_.get(), static_cast<std::streamsize>(size_)); }

private:
    std::unique_ptr<char[]> text_;
    size_t size_ = 0, capacity_ = 0;
};

constexpr size_t IntegerSize = 21;
// Fewer numbers than this in a table are not worth a thread.
constexpr size_t ParallelNumbers = 40000;

// The output written in order by a thread of its own, so that formatting
// goes on while the text before it reaches the disk: pieces of text are
// sent as they are made and come back emptied, at most a few pieces per
// formatting thread in memory at once.
class OrderedOutput {
public:
    OrderedOutput(std::ostream& out, size_t threads) : out_(out), limit_(3 * threads + 2), writer_([this] { Write(); }) {}
    ~OrderedOutput()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        writer_.join();
    }
    OrderedOutput(const OrderedOutput&) = delete;
    OrderedOutput& operator=(const OrderedOutput&) = delete;

    // An empty piece to fill.
    TextBuffer Take()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return !free_.empty() || made_ < limit_; });
        if (free_.empty()) {
            ++made_;
            return TextBuffer{};
        }
        TextBuffer text = std::move(free_.back());
        free_.pop_back();
        text.Clear();
        return text;
    }
    // A piece written after those sent before it.
    void Send(TextBuffer&& text)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sent_.push_back(std::move(text));
        }
        changed_.notify_all();
    }
    // Text of the layout, written in its turn.
    void Add(const std::string& piece)
    {
        TextBuffer text = Take();
        text.Add(piece);
        Send(std::move(text));
    }

private:
    std::ostream& out_;
    const size_t limit_;
    size_t made_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<TextBuffer> sent_;
    std::vector<TextBuffer> free_;
    bool done_ = false;
    std::thread writer_;

    void Write()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return done_ || !sent_.empty(); });
            if (sent_.empty()) return;
            TextBuffer text = std::move(sent_.front());
            sent_.pop_front();
            lock.unlock();
            text.WriteTo(out_);
            lock.lock();
            free_.push_back(std::move(text));
            changed_.notify_all();
        }
    }
};

size_t FormattingThreads() { return static_cast<size_t>(std::max(1, companionhost::UsableProcessors())); }

// Rows [0, rows) formatted by format(begin, end, buffer) and sent to out in
// order: in one piece per usable processor when there are many, each made
// room for at once (rows of at most longestRow bytes).
template <typename Format>
void FormatRows(size_t rows, size_t numbersPerRow, size_t longestRow, const Format& format, OrderedOutput& out)
{
    const size_t pieces = rows * numbersPerRow < ParallelNumbers ? 1 : std::min(rows, FormattingThreads());
    std::vector<TextBuffer> texts;
    const auto begin = [&](size_t piece) { return rows * piece / pieces; };
    for (size_t piece = 0; piece < pieces; ++piece) {
        texts.push_back(out.Take());
        texts.back().Reserve((begin(piece + 1) - begin(piece)) * longestRow);
    }
    std::vector<std::thread> workers;
    for (size_t piece = 1; piece < pieces; ++piece)
        workers.emplace_back([&, piece] { format(begin(piece), begin(piece + 1), texts[piece]); });
    format(begin(0), begin(1), texts[0]);
    out.Send(std::move(texts[0]));
    for (size_t piece = 1; piece < pieces; ++piece) {
        workers[piece - 1].join();
        out.Send(std::move(texts[piece]));
    }
}

std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// A row's pieces of text: before each key and each value, and after the row.
struct RowLayout {
    std::vector<std::string> Before;
    std::string After;
    size_t Longest = 0;   // of a whole row's text
};

RowLayout Layout(const TableRows& table, const std::string& start, const std::string& between, const std::string& end,
                 bool named)
{
    RowLayout layout;
    const auto add = [&](const std::string& name) {
        const std::string& separator = layout.Before.empty() ? start : between;
        layout.Before.push_back(named ? separator + Quoted(name) + ": " : separator);
    };
    for (const std::string& name : table.KeyNames) add(name);
    for (const std::string& name : table.TextNames) add(name);
    for (const std::string& name : table.ValueNames) add(name);
    layout.After = end;
    layout.Longest = end.size() + table.KeyNames.size() * IntegerSize + table.ValueNames.size() * ResultNumberSize;
    size_t longestText = 0;
    for (const std::string& text : table.Texts) longestText = std::max(longestText, Quoted(text).size());
    layout.Longest += table.TextNames.size() * longestText;
    for (const std::string& piece : layout.Before) layout.Longest += piece.size();
    return layout;
}

// Row r of set s, its text laid out by layout, after prefix; its texts
// quoted when quoted.
void FormatRow(const TableRows& table, size_t set, size_t row, const RowLayout& layout, const std::string& prefix,
               TextBuffer& text, bool quoted)
{
    char* at = text.Room(prefix.size() + layout.Longest);
    at = std::copy(prefix.begin(), prefix.end(), at);
    const size_t keys = table.KeyNames.size();
    const int64_t* key = &table.Keys[row * keys];
    for (size_t k = 0; k < keys; ++k) {
        at = std::copy(layout.Before[k].begin(), layout.Before[k].end(), at);
        at = std::to_chars(at, at + IntegerSize, key[k]).ptr;
    }
    const size_t texts = table.TextNames.size();
    for (size_t k = 0; k < texts; ++k) {
        const std::string& before = layout.Before[keys + k];
        const std::string& cell = table.Texts[row * texts + k];
        at = std::copy(before.begin(), before.end(), at);
        const std::string shown = quoted ? Quoted(cell) : cell;
        at = std::copy(shown.begin(), shown.end(), at);
    }
    const double* values = table.Values(set, row);
    for (size_t v = 0; v < table.ValueNames.size(); ++v) {
        at = std::copy(layout.Before[keys + texts + v].begin(), layout.Before[keys + texts + v].end(), at);
        at = ResultNumber(at, values[v]);
    }
    text.Used(std::copy(layout.After.begin(), layout.After.end(), at));
}

// The layout of JSON written with an indent of two per level, as the
// results' JSON always was.
void WriteJson(const ResultsRows& rows, const std::vector<const TableRows*>& tables, OrderedOutput& out)
{
    out.Add("{\n  \"format\": \"vardo-results\",\n  \"version\": 1,\n  \"program\": " + Quoted(rows.Program) +
            ",\n  \"jobName\": " + Quoted(rows.JobName) + ",\n  \"jobNumber\": " + Quoted(rows.JobNumber) +
            ",\n  \"selfWeight\": " + Quoted(rows.SelfWeight) + ",\n  \"results\": [");
    std::vector<RowLayout> layouts;
    for (const TableRows* table : tables)
        layouts.push_back(Layout(*table, "\n        {\n          ", ",\n          ", "\n        }", true));
    for (size_t set = 0; set < rows.Sets.size(); ++set) {
        std::string head = (set > 0 ? ",\n    {\n      \"case\": " : "\n    {\n      \"case\": ") + Quoted(rows.Sets[set]);
        if (!rows.Combinations.empty()) {
            head += ",\n      \"combinations\": [";
            for (size_t c = 0; c < rows.Combinations.size(); ++c)
                head += (c > 0 ? ",\n        " : "\n        ") + Quoted(rows.Combinations[c]);
            head += "\n      ]";
        }
        if (set < rows.SetFigures.size())
            for (const auto& [name, value] : rows.SetFigures[set]) {
                char number[ResultNumberSize];
                head += ",\n      " + Quoted(name) + ": " + std::string(number, ResultNumber(number, value));
            }
        for (size_t t = 0; t < tables.size(); ++t) {
            const TableRows& table = *tables[t];
            out.Add(head + ",\n      " + Quoted(table.Name) + ": [");
            head.clear();
            FormatRows(table.Rows, table.ValueNames.size(), 1 + layouts[t].Longest, [&](size_t begin, size_t end, TextBuffer& text) {
                static const std::string first, later = ",";
                for (size_t row = begin; row < end; ++row) FormatRow(table, set, row, layouts[t], row > 0 ? later : first, text, true);
            }, out);
            head = table.Rows > 0 ? "\n      ]" : "]";
        }
        out.Add(head + "\n    }");
    }
    out.Add(std::string(rows.Sets.empty() ? "]" : "\n  ]") + "\n}\n");
}

void WriteCsv(const ResultsRows& rows, const TableRows& table, OrderedOutput& out)
{
    std::string head = "case";
    for (const std::string& name : table.KeyNames) head += "," + name;
    for (const std::string& name : table.TextNames) head += "," + name;
    for (const std::string& name : table.ValueNames) head += "," + name;
    out.Add(head + "\n");
    const RowLayout layout = Layout(table, ",", ",", "\n", false);
    for (size_t set = 0; set < rows.Sets.size(); ++set)
        FormatRows(table.Rows, table.ValueNames.size(), rows.Sets[set].size() + layout.Longest, [&](size_t begin, size_t end, TextBuffer& text) {
            for (size_t row = begin; row < end; ++row) FormatRow(table, set, row, layout, rows.Sets[set], text, false);
        }, out);
}

}  // namespace

std::vector<const TableRows*> TablesAsked(const ResultsRows& rows, ResultsTable table)
{
    std::vector<const TableRows*> asked;
    for (const TableRows& t : rows.Tables)
        if (table == ResultsTable::All || t.Table == table) asked.push_back(&t);
    return asked;
}

void WriteResultsText(const ResultsRows& rows, ResultsFormat format, ResultsTable table, std::ostream& out)
{
    const std::vector<const TableRows*> tables = TablesAsked(rows, table);
    {
        OrderedOutput ordered(out, FormattingThreads());
        if (format == ResultsFormat::Csv) {
            if (!tables.empty()) WriteCsv(rows, *tables.front(), ordered);
        } else {
            WriteJson(rows, tables, ordered);
        }
    }
    out.flush();
}
