#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// A mistake in a content file, with the file and line it was found at.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One data row of a content table: its cells in header order and where it was written.
struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

// The small CSV dialect of content/: one row per line, cells separated by commas, blanks
// around a cell dropped, "#" outside quotes starts a comment that runs to the end of the
// line, blank and comment-only lines skipped. A cell in double quotes may hold commas and
// "#"; "" inside it is one quote. The first row is the header, and every other row must
// have exactly as many cells.
class CsvTable {
public:
    // Throws ContentError naming `file` and the line for anything malformed.
    static CsvTable parse(std::string_view text, const std::string& file);
    static CsvTable load(const std::string& path);

    const std::string& file() const { return file_; }
    const std::vector<std::string>& header() const { return header_; }
    const std::vector<CsvRow>& rows() const { return rows_; }

    // Throws unless the header is exactly these names, in this order.
    void expectHeader(const std::vector<std::string>& names) const;

    // "file:line: message", for errors about a cell of a row.
    std::string where(const CsvRow& row) const;

private:
    std::string file_;
    std::vector<std::string> header_;
    std::vector<CsvRow> rows_;
};

// Strict cell readers: the whole cell must be the number; otherwise ContentError with the
// row's place and the column's name.
int cellInt(const CsvTable& table, const CsvRow& row, size_t column);
double cellDecimal(const CsvTable& table, const CsvRow& row, size_t column);

}  // namespace tables
