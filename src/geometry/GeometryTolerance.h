// The tolerances of every geometric comparison.
#pragma once

#include <numbers>

// Lengths, coordinates and areas closer than this are equal; a vector whose components all lie
// below it is zero.
inline constexpr double GEOMETRY_EPSILON = 1e-9;

// One thousandth of a second of arc, in radians: planes within it of horizontal (or of reversed)
// are taken as exactly so.
inline constexpr double ANGLE_EPSILON = std::numbers::pi * (1.0 / 180.0) * (1.0 / 3600000.0);
