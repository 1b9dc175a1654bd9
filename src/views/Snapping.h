// Where a clicked or moved point of the plan lands: on a wall's or guide line's end, on a
// crossing, on the grid, at the foot on a nearby line, or where it was.
//
// Toolkit-free: a function of the project, the level, the cursor point, the viewport (for the
// search window of 10 pixels each way) and the snap and display flags.
#pragma once

#include <cstdint>

#include "framework/RealPoint.h"
#include "framework/Viewport.h"

class CTamselCadDoc;

// Snap flags of the plan view.
inline constexpr std::uint32_t kSnapGrid = 1;
inline constexpr std::uint32_t kSnapGuideLines = 2;
inline constexpr std::uint32_t kSnapWalls = 4;
inline constexpr std::uint32_t kSnapAll = kSnapGrid | kSnapGuideLines | kSnapWalls;

// Display flags that decide which guide lines can be snapped to.
inline constexpr std::uint32_t kDisplayGuideLinesBelow = 0x800000;
inline constexpr std::uint32_t kDisplayGuideLinesHere = 0x1000000;

// Half the side of the search window around the cursor, pixels.
inline constexpr int kSnapWindowPixels = 10;

// The snapped point for cursor `p` on `level`:
//  - candidate lines: with wall snap, the centre lines of the walls of this level and the level
//    below that cross the window; with guide-line snap, the displayed guide lines of this level
//    and of the level below (not below level 0) that cross it; with grid snap, the two grid lines
//    through the grid point nearest to p;
//  - first rank: end points in the window, crossings of a line with a grid line or of two lines
//    (those of walls and guide lines only inside the window: a crossing far away would pull the
//    cursor away), and the grid lines' own crossing, the nearest grid point;
//  - second rank: the feet of the perpendiculars from p that lie on their lines;
//  - the nearest first-rank point (a later one wins only when strictly nearer), else the nearest
//    second-rank point, else with grid snap the nearest grid point, else p.
CRealPoint SnapPoint(const CTamselCadDoc& project, int level, const CRealPoint& p,
                     const CViewport& viewport, std::uint32_t snapFlags,
                     std::uint32_t displayFlags);
