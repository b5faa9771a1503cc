#pragma once
// The texts of numbers on the screens: the free format, digit patterns such as "###.#",
// and the conversion of a typed line into a number. Pure functions, safe for any input.

#include <string>
#include <string_view>

namespace fourierlab {

// The free format: a blank for zero or more, "-" for a negative number, then at most
// 7 significant digits without trailing zeros (" 1", "-2.5", " 33.33333", " 0.5").
// Numbers that need more than 7 digit positions take an exponent (" 1.234568E+07",
// " 1E-08"). Infinities and NaN give " INF", "-INF" and " NAN"; -0 gives " 0".
std::string FormatFree(double value);

// A number shaped by a digit pattern: a field of "#" with at most one "." (an optional
// "+" right before it gives the sign position); the characters around the field are
// copied. A number that does not fit is printed after "%" in the positions it needs.
std::string FormatPattern(std::string_view pattern, double value);

// The number at the start of a typed line: blanks, optional sign, digits, optional
// point or decimal comma and decimals, optional exponent (E or D). Text without digits gives 0; numbers
// beyond the range of a float are held at the largest float of their sign.
float ParseTypedNumber(std::string_view text);

// The shortest text that reads back as `value`, in std::to_chars's scientific form
// ("1e+00", "-3.3333333e+01", "1.5e-07"): of the shortest digits the nearest to the value,
// an exact tie to the even digit. Worked out with whole numbers only, so that every build
// gives the same digits and none goes through the C library's long-double printf.
std::string ShortestScientific(float value);
std::string ShortestScientific(double value);

// `value` with `decimals` (0 to 3) digits after the point, as printf's "%.*f" writes it:
// correctly rounded, an exact half to the even digit, "-" before a negative value even
// where it rounds to zero. Without the C library's long-double printf where the value's
// digits fit in 64 bits (any value below 2^53 or so).
std::string FixedDecimals(double value, int decimals);

// The free format of `value` and `value` in `pattern`, as the screens keep them.
std::string NumberToText(double value);
std::string FormatNumber(std::string_view pattern, double value);

}  // namespace fourierlab
