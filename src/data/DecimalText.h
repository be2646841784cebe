#pragma once
#include <string>
#include <string_view>

// Numbers as the stored values and the table cells hold them. An integer is read the way
// C's atoi reads one (leading blanks, an optional sign, digits up to the first other
// character; no digits gives 0), except that a number beyond the int range is clamped to
// it instead of overflowing.
int readLeadingInt(std::string_view text);

// A decimal floating-point number at the start of the text (after blanks), 0 when there is
// none; as C's strtof reads it, in the "C" locale.
float readLeadingFloat(const std::string& text);

// A float as a standard output stream prints it by default: general notation, six
// significant digits ("0.5", "100", "1.23457e+06").
std::string formatFloat(float value);
