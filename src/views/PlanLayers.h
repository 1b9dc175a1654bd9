// What the plan shows of its level for each drawing tool, as data: the layers drawn one after
// another, so that the elements the tool works on stand out over the rest.
//
// A layer of elements takes, on the level at its offset, the elements of its kind in list order
// that are not withdrawn, are not split children and pass the three filters, and draws their
// drawing outlines with its pen and brush colours. The other layers draw the window symbols, the
// roofs' slope markings, the markers at the wall ends, the grid with the guide lines and the
// number labels.
#pragma once

#include <cstdint>
#include <span>

#include "framework/ColorRef.h"

// The colours of the plan, realised through the document's palette.
namespace PlanColor {
inline constexpr COLORREF black = PALETTERGB(0, 0, 0);
inline constexpr COLORREF white = PALETTERGB(255, 255, 255);
inline constexpr COLORREF red = PALETTERGB(255, 0, 0);
inline constexpr COLORREF green = PALETTERGB(0, 255, 0);
inline constexpr COLORREF blue = PALETTERGB(0, 0, 255);
inline constexpr COLORREF yellow = PALETTERGB(255, 255, 0);
inline constexpr COLORREF paleBlue = PALETTERGB(192, 192, 255);
inline constexpr COLORREF lightBlue = PALETTERGB(160, 160, 255);
inline constexpr COLORREF paleGreen = PALETTERGB(192, 255, 192);
inline constexpr COLORREF midGreen = PALETTERGB(128, 255, 128);
inline constexpr COLORREF grey = PALETTERGB(192, 192, 192);
inline constexpr COLORREF pink = PALETTERGB(255, 128, 192);
}  // namespace PlanColor

// The display flags of the plan view: which of the grid and the two sets of guide lines show.
inline constexpr std::uint32_t kPlanShowGrid = 0x10000;
inline constexpr std::uint32_t kPlanShowGuidesBelow = 0x800000;
inline constexpr std::uint32_t kPlanShowGuidesHere = 0x1000000;
inline constexpr std::uint32_t kPlanDisplayDefault =
    kPlanShowGrid | kPlanShowGuidesBelow | kPlanShowGuidesHere;

// A filter on one field of an element: kFilterAll takes every value, FilterNot(v) the values
// other than v, any other value only itself.
inline constexpr std::uint32_t kFilterAll = 0xFFFFFFFFu;
constexpr std::uint32_t FilterNot(std::int32_t value) {
    return 0x80000000u | static_cast<std::uint32_t>(value);
}
constexpr bool PassesFilter(std::uint32_t filter, std::int32_t value) {
    if (filter == kFilterAll)
        return true;
    if ((filter & 0x80000000u) != 0)
        return static_cast<std::uint32_t>(value) != (filter & 0x7FFFFFFFu);
    return static_cast<std::uint32_t>(value) == filter;
}

enum class PlanLayerKind {
    elements,       // the drawing outlines of the elements that pass the filters
    windowSymbols,  // the plan symbols (second drawing outline) of the windows on walls
    slopeMarks,     // the slope markings of the roofs alone, in the pen colour
    wallEnds,       // circles at both ends of every wall's centre line, outlined black
    gridAndGuides,  // the grid and the guide lines, as the display flags ask
    labels,         // the numbers of the elements of a kind (and the names of spaces)
};

struct CPlanLayer {
    PlanLayerKind kind = PlanLayerKind::elements;
    int levelOffset = 0;  // 0 the level shown, -1 the level below
    std::int32_t elementKind = 0;
    std::uint32_t hostFilter = kFilterAll;       // on the kind of an opening's host
    std::uint32_t splitFilter = kFilterAll;      // on the split state; children never pass
    std::uint32_t selectionFilter = kFilterAll;  // on the selection flag (1 selected)
    COLORREF pen = PlanColor::black;
    COLORREF brush = PlanColor::black;
    bool withName = false;  // labels: the element's name on a line below its number
};

// The layers drawn with the tool (a command id 25600 ... 25616), in order; the neutral tool's
// for any other id.
std::span<const CPlanLayer> PlanLayersFor(unsigned toolId);
