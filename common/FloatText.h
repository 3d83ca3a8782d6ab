#pragma once
// The text form of shown numbers (coin total, death count): general format with up to seven
// significant digits, whole numbers without a decimal point, large ones as 1.677722E+07.

#include <string>

std::string FloatText(float value);
