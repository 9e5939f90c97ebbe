// Key-script parsing: typed characters, every named key, <lt>, line ends,
// mouse items and the brace commands, and the errors a bad script gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/key_script.h"
#include "support/named_cases.h"

namespace {

using headless::ScriptItem;
using test::PrintTo;
using Kind = ScriptItem::Kind;

// Feeds scripts to ParseKeyScript and checks the items it yields: their number, order, kind and
// the fields that belong to the kind. Parse is for scripts that must be accepted and reports the
// parser's error if they are not; the malformed ones call the parser directly, since there a
// refusal is expected.
std::vector<ScriptItem> Parse(const std::string& script) {
    std::vector<ScriptItem> items;
    std::string error;
    EXPECT_TRUE(headless::ParseKeyScript(script, items, error)) << error;
    return items;
}

struct WordCase {
    const char* name;   // the word as a script has it
    Kind kind;
    // A character code for Kind::Key, a scan code for Kind::ExtendedKey. The number alone is
    // ambiguous: 80 is the letter P as a key but <Down> as an extended key, so the kind is
    // compared too.
    uint8_t code;
};

class NamedKey : public ::testing::TestWithParam<WordCase> {};

TEST_P(NamedKey, IsOneKey) {
    const WordCase& c = GetParam();
    const auto items = Parse(c.name);
    // A word taken as plain characters would give several items, five for <Esc>.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, c.kind);
    EXPECT_EQ(items[0].code, c.code);
}

// Ctrl with a letter gives the letter's place in the alphabet: G is 7, V is 22. A literal < has to
// be written <lt>, as the bare sign opens a word.
INSTANTIATE_TEST_SUITE_P(
    Words, NamedKey,
    ::testing::Values(WordCase{"<Enter>", Kind::Key, 13}, WordCase{"<Esc>", Kind::Key, 27},
                      WordCase{"<Tab>", Kind::Key, 9}, WordCase{"<Bksp>", Kind::Key, 8},
                      WordCase{"<Ctrl-G>", Kind::Key, 7}, WordCase{"<Ctrl-V>", Kind::Key, 22},
                      WordCase{"<lt>", Kind::Key, '<'}, WordCase{"<F1>", Kind::ExtendedKey, 59},
                      WordCase{"<Up>", Kind::ExtendedKey, 72}, WordCase{"<Down>", Kind::ExtendedKey, 80},
                      WordCase{"<Left>", Kind::ExtendedKey, 75}, WordCase{"<Right>", Kind::ExtendedKey, 77},
                      WordCase{"<Home>", Kind::ExtendedKey, 71}, WordCase{"<End>", Kind::ExtendedKey, 79},
                      WordCase{"<PgUp>", Kind::ExtendedKey, 73}, WordCase{"<PgDn>", Kind::ExtendedKey, 81},
                      WordCase{"<Ins>", Kind::ExtendedKey, 82}, WordCase{"<Del>", Kind::ExtendedKey, 83},
                      WordCase{"<Ctrl-PgUp>", Kind::ExtendedKey, 132},
                      WordCase{"<Ctrl-PgDn>", Kind::ExtendedKey, 118}),
    test::CaseName{});

TEST(KeyScript, CharactersTypeThemselvesAndLineEndsAreNotKeys) {
    // Nine characters give six items: the CR and both LFs vanish, so a script can be broken into
    // lines freely.
    const auto items = Parse("a>B\r\n{x}\n");
    std::string typed;
    for (const ScriptItem& item : items) {
        EXPECT_EQ(item.kind, Kind::Key);
        typed.push_back(static_cast<char>(item.code));
    }
    EXPECT_EQ(typed, "a>B{x}");  // ">" alone and braces round no command are typed
}

TEST(KeyScript, MouseItemsAndCommandsKeepTheirOrder) {
    const auto items = Parse("<Mouse 130 25><LeftDown>{screen out/a.txt}<LeftUp><RightDown><RightUp>{shot s.png}x");
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].kind, Kind::MouseMove);
    // Coordinates stay as written in the script; scaling to mouse units is not done by the parser.
    EXPECT_EQ(items[0].x, 130);
    EXPECT_EQ(items[0].y, 25);
    EXPECT_EQ(items[1].kind, Kind::LeftButton);
    // Press and release share one kind and differ only in down.
    EXPECT_TRUE(items[1].down);
    EXPECT_EQ(items[2].kind, Kind::Screen);
    EXPECT_EQ(items[2].file, "out/a.txt");
    EXPECT_EQ(items[3].kind, Kind::LeftButton);
    EXPECT_FALSE(items[3].down);
    EXPECT_EQ(items[4].kind, Kind::RightButton);
    EXPECT_TRUE(items[4].down);
    EXPECT_EQ(items[5].kind, Kind::RightButton);
    EXPECT_FALSE(items[5].down);
    EXPECT_EQ(items[6].kind, Kind::Shot);
    EXPECT_EQ(items[6].file, "s.png");
    EXPECT_EQ(items[7].code, 'x');
}

TEST(KeyScript, MalformedItemsAreRefusedWithWhereTheyAre) {
    // Near misses of valid items: an unknown word, an unclosed one, wrong case, too few, negative
    // or too many coordinates, then a command with no file name, no closing brace or a line end
    // inside it. Unlike {x}, a brace that opens a known command is not typed as text.
    for (const char* bad : {"ab<Return>", "<", "<enter>", "<Mouse 1>", "<Mouse -1 2>", "<Mouse 1 2 3>",
                            "{screen }", "{screen a.txt", "{shot a\n.png}"}) {
        std::vector<ScriptItem> items;
        std::string error;
        EXPECT_FALSE(headless::ParseKeyScript(bad, items, error)) << bad;
        EXPECT_NE(error.find("offset"), std::string::npos) << bad << ": " << error;
    }
}

}  // namespace
