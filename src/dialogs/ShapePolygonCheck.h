// The check of an element's shape polygon when an element dialog's OK is pressed: its fault as
// the user reads it, and the offer to move stray vertices onto the plane of the first three.
#pragma once

#include <string>

#include "dialogs/ElementForm.h"

class C3DPolygon;

// The message for a polygon check code from -7 to -1; empty for 0 and for any other code.
std::string ShapePolygonMessage(int code);

// Checks `polygon` and tells whether OK may go on (an accepted outcome) or what happens instead.
// A vertex off the plane of the first three gives the question; yes moves the vertices onto
// that plane and checks again, no keeps the dialog open. A code the check should never give
// cancels the dialog. Boxes carry `caption`, the focus goes to `focusId`.
CElementOutcome CheckShapePolygon(C3DPolygon& polygon, const std::string& caption, int focusId,
                                  const DialogQuestion& ask);
