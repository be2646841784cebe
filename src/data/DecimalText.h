#pragma once
#include <string>
#include <string_view>

// Numbers as the stored values and the table cells hold them. An integer is read the way
// C's atoi reads one (leading blanks, an optional sign, digits up to the first other
// character; no digits gives 0), except that a number beyond the int range is clamped to
// it instead of overflowing.
int readLeadingInt(std::string_view text);

// A decimal number at the start of the text (after blanks, with an optional sign, a point
// for the decimals and an optional exponent: "0.5", "-3", "1.23457e+06xyz"), the same in
// every locale. 0 when there is none, and for what is not a finite float: "inf", "nan" and
// "1e40" read 0, and "0x10" reads as its leading 0.
float readLeadingFloat(std::string_view text);

// A float as a standard output stream prints it by default: general notation, six
// significant digits ("0.5", "100", "1.23457e+06").
std::string formatFloat(float value);
