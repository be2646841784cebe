// The content files' CSV dialect: comments, quoted cells, and mistakes named by line.
#include <gtest/gtest.h>

#include "tools/tables/Csv.h"

namespace tables {
namespace {

TEST(ContentCsv, ReadsCommentsQuotesAndBlanks) {
    const CsvTable t = CsvTable::parse(
        "# a table\n"
        "name, note ,n\r\n"
        "\n"
        "  plain ,\"with, comma # and hash\", 3   # trailing comment\n"
        "\"say \"\"hi\"\"\",, -4\n"
        "   # only a comment\n"
        "last,x,5",
        "t.csv");
    EXPECT_EQ(t.header(), (std::vector<std::string>{"name", "note", "n"}));
    ASSERT_EQ(t.rows().size(), 3u);
    // The quotes keep the comma and the # as text, while unquoted cells lose their surrounding
    // spaces and the trailing comment.
    EXPECT_EQ(t.rows()[0].cells, (std::vector<std::string>{"plain", "with, comma # and hash", "3"}));
    // Lines count from 1 and skipped ones count too: comment 1, header 2, blank 3, so the first
    // row is on 4.
    EXPECT_EQ(t.rows()[0].line, 4);
    // A doubled quote inside quotes yields one, and nothing between two commas still makes a cell,
    // so -4 stays in column 2.
    EXPECT_EQ(t.rows()[1].cells, (std::vector<std::string>{"say \"hi\"", "", "-4"}));
    EXPECT_EQ(t.rows()[2].line, 7);
    EXPECT_EQ(cellInt(t, t.rows()[1], 2), -4);
}

TEST(ContentCsv, NamesTheLineOfAMistake) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Only the last message has no line number: there the whole text lacks a header.
    const Case cases[] = {
        {"a,b\n1,2\n1,2,3\n", "t.csv:3: 3 cells, the header has 2"},
        {"a,b\n\"open,2\n", "t.csv:2: a quoted cell is not closed on its line"},
        {"a,b\n\"x\" y,2\n", "t.csv:2: text after a quoted cell"},
        {"# nothing\n\n", "t.csv: no header row"},
    };
    for (const Case& c : cases) {
        try {
            CsvTable::parse(c.text, "t.csv");
            // Reached only when parse returns without throwing; the failure is recorded and the
            // loop goes on to the next case.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ContentCsv, NumbersMustBeWholeCells) {
    const CsvTable t = CsvTable::parse("n,d\n12,0.45\n3.7,1e3\n,inf\n", "t.csv");
    EXPECT_EQ(cellInt(t, t.rows()[0], 0), 12);
    EXPECT_DOUBLE_EQ(cellDecimal(t, t.rows()[0], 1), 0.45);
    EXPECT_THROW(cellInt(t, t.rows()[1], 0), ContentError);      // the game would read 3
    EXPECT_THROW(cellDecimal(t, t.rows()[1], 1), ContentError);  // exponent form
    EXPECT_THROW(cellInt(t, t.rows()[2], 0), ContentError);      // empty
    // inf is refused as well, although strtod would accept it.
    EXPECT_THROW(cellDecimal(t, t.rows()[2], 1), ContentError);
}

}  // namespace
}  // namespace tables
