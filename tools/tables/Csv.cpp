/*
 * Parses a small CSV dialect with comments, quoted cells and a mandatory header, and converts
 * single cells to numbers. load reads a file and passes its text to parse, which splits it line by
 * line; the first line that holds cells becomes the header and each later one must match its
 * width. Every row keeps its line number, so errors found later, including those of the cell
 * converters, can still name the place.
 */
#include "tools/tables/Csv.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tables {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Text made of blanks alone gives an empty string.
std::string trimmed(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

// Splits one line into cells; an empty result means the line holds no row.
std::vector<std::string> splitLine(std::string_view line, const std::string& place) {
    std::vector<std::string> cells;
    size_t i = 0;
    bool sawAnything = false;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // Reached at the start of each cell. "1,2," gives three cells, the last one empty, while a
        // blank line or a pure comment gives none.
        if (i == line.size() || line[i] == '#') {
            // Nothing after the last comma: that is an empty last cell, unless the line
            // held no cell at all.
            if (sawAnything) cells.emplace_back();
            return cells;
        }
        sawAnything = true;
        std::string cell;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    // A doubled quote stands for one quote character and does not end the cell.
                    // Commas and # inside quotes are ordinary text.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                cell += line[i++];
            }
            if (!closed) throw ContentError(place + ": a quoted cell is not closed on its line");
            while (i < line.size() && isBlank(line[i]))
                ++i;
            // After the closing quote only blanks, a comma or a comment may follow, so "a"b is an
            // error rather than a silent join.
            if (i < line.size() && line[i] != ',' && line[i] != '#')
                throw ContentError(place + ": text after a quoted cell");
        } else {
            const size_t start = i;
            // An unquoted cell also ends at #, so text containing that sign has to be quoted.
            while (i < line.size() && line[i] != ',' && line[i] != '#')
                ++i;
            cell = trimmed(line.substr(start, i - start));
        }
        cells.push_back(std::move(cell));
        if (i < line.size() && line[i] == ',') {
            ++i;
            continue;
        }
        return cells;  // end of line or a comment
    }
}

}  // namespace

CsvTable CsvTable::parse(std::string_view text, const std::string& file) {
    CsvTable table;
    table.file_ = file;
    int lineNumber = 0;
    size_t pos = 0;
    // The bound includes text.size() so that empty text and the piece after a final newline still
    // pass through once, as a blank line; the break below then ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Drops the carriage return of Windows line endings, which isBlank does not count as a
        // blank and which would otherwise stick to the last cell.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines are counted too, so the reported number matches what an editor
        // shows.
        ++lineNumber;
        const std::string place = file + ":" + std::to_string(lineNumber);
        std::vector<std::string> cells = splitLine(line, place);
        if (!cells.empty()) {
            if (table.header_.empty()) {
                table.header_ = std::move(cells);
            } else if (cells.size() != table.header_.size()) {
                throw ContentError(place + ": " + std::to_string(cells.size()) + " cells, the header has " +
                                   std::to_string(table.header_.size()));
            } else {
                // Rows are stored only at the header's width, so a column number valid for the
                // header is valid for every row.
                table.rows_.push_back({lineNumber, std::move(cells)});
            }
        }
        if (end == text.size()) break;
        pos = end + 1;
    }
    if (table.header_.empty()) throw ContentError(file + ": no header row");
    return table;
}

CsvTable CsvTable::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary text lives until parse returns, and the table keeps its own copies of the
    // cells. An empty file ends in the "no header row" error.
    return parse(text.str(), path);
}

void CsvTable::expectHeader(const std::vector<std::string>& names) const {
    // Names, their order and their number must all match, since readers address columns by
    // position.
    if (header_ == names) return;
    std::string expected;
    for (const auto& name : names)
        expected += (expected.empty() ? "" : ", ") + name;
    throw ContentError(file_ + ": the header must read: " + expected);
}

std::string CsvTable::where(const CsvRow& row) const {
    return file_ + ":" + std::to_string(row.line);
}

int cellInt(const CsvTable& table, const CsvRow& row, size_t column) {
    const std::string& text = row.cells.at(column);
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer is compared to
    // refuse "12x" or "1.5". It takes a minus sign but no plus sign, and a value too large for int
    // sets ec.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw ContentError(table.where(row) + ": " + table.header()[column] + " \"" + text +
                           "\" is not a whole number");
    return value;
}

double cellDecimal(const CsvTable& table, const CsvRow& row, size_t column) {
    const std::string& text = row.cells.at(column);
    // Plain decimals only: the game reads these with strtod, which would also take "inf",
    // "nan" or hexadecimal, none of which belongs in a table.
    if (text.find_first_not_of("0123456789.-+") != std::string::npos)
        throw ContentError(table.where(row) + ": " + table.header()[column] + " \"" + text +
                           "\" is not a decimal number");
    // strtod reports a value out of range only through errno and does not clear it, so an old
    // error would be mistaken for a new one. The end pointer catches text that passes the
    // character test but is no number, such as "1.2.3" or "1-2".
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || errno != 0 || end != text.c_str() + text.size())
        throw ContentError(table.where(row) + ": " + table.header()[column] + " \"" + text +
                           "\" is not a decimal number");
    return value;
}

}  // namespace tables
