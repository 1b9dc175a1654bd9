/*
 * Reads a cell variant as an int, a double or a text; each returns zero or the empty text for
 * alternatives it does not take, and texts are never parsed as numbers.
 */
#include "CellValue.h"

#include <cmath>
#include <limits>

int VariantToInt(const CellValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer;
    if (const auto* number = std::get_if<double>(&value)) {
        // Converting a double outside the int range is undefined: such a cell holds no integer.
        double truncated = std::trunc(*number);
        // Written as a negated range test so that NaN, for which every comparison is false, also
        // gives 0; -2.7 truncates to -2, while 3e9 gives 0.
        if (!(truncated >= std::numeric_limits<std::int32_t>::min() &&
              truncated <= std::numeric_limits<std::int32_t>::max()))
            return 0;
        return static_cast<int>(truncated);
    }
    return 0;
}

double VariantToDouble(const CellValue& value) {
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer;
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    return 0.0;
}

std::string VariantToString(const CellValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return {};
}
