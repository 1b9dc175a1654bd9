// The texts and small helpers shared by the element check and the relation checks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class CBuildingElement;

// Replaces each %s or %d of the pattern, in order, by the next argument.
std::string FillMessage(std::string_view pattern, std::initializer_list<std::string_view> args);

// Leaves the message in the element's error text and returns the code.
int FailCheck(CBuildingElement& element, int code, std::string_view pattern,
              std::initializer_list<std::string_view> args);
// The same for the many messages that name the element alone.
int FailCheck(CBuildingElement& element, int code, std::string_view pattern);

// An angle brought into (-pi, pi].
double WrapAngle(double angle);
