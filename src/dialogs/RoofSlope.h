// The slope of a roof as the roof dialogs take it: the height of its first vertex above the
// level, the azimuth it falls towards (degrees, clockwise from north) and its rise per 10 m.
//
// A roof falls towards its azimuth: walking 10 m that way takes it down by the slope amount, so
// its plane's upward normal points along the azimuth.
#pragma once

#include <optional>
#include <string>

#include "dialogs/ElementForm.h"
#include "dialogs/LengthUnit.h"

class CBuildingElement;
class CFieldForm;

struct CRoofSlope {
    static constexpr double kMaxDegrees = 180.0;
    static constexpr double kMaxAmount = 99999.0;
    static constexpr double kRadiansPerDegree = 0.017453292519943295;
    // The run over which the slope amount is the rise.
    static constexpr double kRun = 10.0;

    double m_dStartHeight = 0.0;  // metres above the level's base
    double m_dAzimuth = 0.0;      // radians
    double m_dAmount = 0.0;       // rise per 10 m

    // The slope the roof's outline has now: the first vertex's height, the azimuth of its
    // plane's upward normal (the roof's facing angle for a flat roof) and the rise per 10 m.
    static CRoofSlope Of(const CBuildingElement& roof);

    // Adds the three fields and the direction buttons to `form`, showing this slope.
    void AddFields(CFieldForm& form, const CLengthUnit& unit) const;
};

// A direction button of the azimuth field; false for another id.
bool PressAzimuthButton(CFieldForm& form, int id);

// Reads the three fields in order: the start height (outside 0 ... the level's height it asks
// whether to keep it), the azimuth and the slope amount. The slope, or the outcome that stops OK.
std::optional<CRoofSlope> ReadRoofSlope(CFieldForm& form, const CLengthUnit& unit,
                                        double levelHeight, const std::string& caption,
                                        const DialogQuestion& ask, CElementOutcome& stop);

// Lays the roof's outline on the slope's plane (through the first vertex at the start height),
// checks the roof, asks before a flat result is kept and refuses an outline that leaves the
// level; the azimuth is kept as the roof's facing angle. Accepted, or the outcome that stops OK.
CElementOutcome ApplyRoofSlope(CBuildingElement& roof, const CRoofSlope& slope, double levelHeight,
                               const std::string& caption, const DialogQuestion& ask);
