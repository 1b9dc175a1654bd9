/*
 * Fills message patterns and wraps angles. FailCheck stores the pattern, filled by FillMessage, in
 * the element's m_strError and returns the given code. The short form of FailCheck passes the
 * element's description as the only argument.
 */
#include "model/ElementCheckText.h"

#include <cmath>
#include <numbers>

#include "model/BuildingElement.h"

std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string text;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() &&
                           (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        // Once the arguments run out, later placeholders are copied as written, and spare
        // arguments are dropped.
        if (placeholder && next != args.end()) {
            text += *next++;
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

int FailCheck(CBuildingElement& element, int code, std::string_view pattern,
              std::initializer_list<std::string_view> args) {
    element.m_strError = FillMessage(pattern, args);
    return code;
}

int FailCheck(CBuildingElement& element, int code, std::string_view pattern) {
    std::string name = element.Describe();
    return FailCheck(element, code, pattern, {name});
}

double WrapAngle(double angle) {
    constexpr double pi = std::numbers::pi;
    double wrapped = std::remainder(angle, 2.0 * pi);  // within [-pi, pi]
    // For an angle of -pi, remainder returns -pi; adding 2pi turns it into pi.
    if (wrapped <= -pi)
        wrapped += 2.0 * pi;
    return wrapped;
}
