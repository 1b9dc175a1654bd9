/*
 * Describes, as constexpr data, which layers the plan draws for each drawing tool and in which
 * order, and looks the list up by tool command id. Small builder functions fill CPlanLayer fields
 * by designated initialisers and leave the rest at their defaults. Macros expand to shared runs of
 * layers that several tables reuse and are undefined after the last table. Layers later in a table
 * are drawn after earlier ones, which is why unselected items come before the selected ones of the
 * same kind.
 */
#include "PlanLayers.h"

#include <array>

#include "model/BuildingElement.h"
#include "views/CommandIds.h"

namespace {

using namespace PlanColor;

// These are selection filter values: 0 takes unselected elements, 1 selected ones.
constexpr std::uint32_t kNotSelected = 0;
constexpr std::uint32_t kSelected = 1;
// These host filters are element kinds, so PassesFilter takes only openings whose host is of
// exactly that kind.
constexpr std::uint32_t kOnWall = ELEMENT_KIND_WALL;
constexpr std::uint32_t kOnFloor = ELEMENT_KIND_FLOOR;
constexpr std::uint32_t kOnRoof = ELEMENT_KIND_ROOF;

// Builds a layer of elements; the split filter keeps its default and withName stays false.
constexpr CPlanLayer Elements(int levelOffset, std::int32_t kind, std::uint32_t host,
                              std::uint32_t selection, COLORREF pen, COLORREF brush) {
    return CPlanLayer{.kind = PlanLayerKind::elements,
                      .levelOffset = levelOffset,
                      .elementKind = kind,
                      .hostFilter = host,
                      .selectionFilter = selection,
                      .pen = pen,
                      .brush = brush};
}
// The elements of one kind on the level shown, whatever their host.
constexpr CPlanLayer Here(std::int32_t kind, std::uint32_t selection, COLORREF pen,
                          COLORREF brush) {
    return Elements(0, kind, kFilterAll, selection, pen, brush);
}
// The openings of one kind on the level shown, filtered by their host's kind.
constexpr CPlanLayer Openings(std::int32_t kind, std::uint32_t host, std::uint32_t selection,
                              COLORREF pen, COLORREF brush) {
    return Elements(0, kind, host, selection, pen, brush);
}
// Every wall of the level below, selected or not, is drawn pale blue as a background.
constexpr CPlanLayer WallsBelow() {
    return Elements(-1, ELEMENT_KIND_WALL, kFilterAll, kFilterAll, paleBlue, paleBlue);
}
// Only windows hosted on walls get a symbol layer; the level offset keeps its default of 0.
constexpr CPlanLayer WindowSymbols(std::uint32_t selection, COLORREF pen, COLORREF brush) {
    return CPlanLayer{.kind = PlanLayerKind::windowSymbols,
                      .elementKind = ELEMENT_KIND_WINDOW,
                      .hostFilter = kOnWall,
                      .selectionFilter = selection,
                      .pen = pen,
                      .brush = brush};
}
// Only the pen colour is set; host and selection keep the filter that takes every value.
constexpr CPlanLayer SlopeMarks(COLORREF pen) {
    return CPlanLayer{
        .kind = PlanLayerKind::slopeMarks, .elementKind = ELEMENT_KIND_ROOF, .pen = pen};
}
// The outline is black, and the fill tells unselected from selected ends.
constexpr CPlanLayer WallEnds(std::uint32_t selection, COLORREF fill) {
    return CPlanLayer{.kind = PlanLayerKind::wallEnds,
                      .elementKind = ELEMENT_KIND_WALL,
                      .selectionFilter = selection,
                      .pen = black,
                      .brush = fill};
}
// All fields stay at their defaults; the display flags decide what of this layer shows.
constexpr CPlanLayer GridAndGuides() {
    return CPlanLayer{.kind = PlanLayerKind::gridAndGuides};
}
// Defaults to every host and no names; only the space table sets withName.
constexpr CPlanLayer Labels(std::int32_t kind, std::uint32_t host = kFilterAll,
                            bool withName = false) {
    return CPlanLayer{.kind = PlanLayerKind::labels,
                      .elementKind = kind,
                      .hostFilter = host,
                      .withName = withName};
}

// The walls of the level below and of this level, and the openings on the walls: what every
// tool shows around the elements it works on.
#define COMMON_WALLS WallsBelow(), Here(ELEMENT_KIND_WALL, kFilterAll, lightBlue, lightBlue)
// Window symbols are drawn between the doors and the window outlines, so the outlines come over
// the symbols.
#define COMMON_OPENINGS                                           \
    Openings(ELEMENT_KIND_DOOR, kOnWall, kFilterAll, red, black), \
        WindowSymbols(kFilterAll, green, paleGreen),              \
        Openings(ELEMENT_KIND_WINDOW, kOnWall, kFilterAll, green, black)

// The table for no tool: the walls here are black, nothing stands out by selection, and there are
// no labels.
constexpr std::array kNeutral{
    WallsBelow(),
    Here(ELEMENT_KIND_WALL, kFilterAll, black, black),
    Openings(ELEMENT_KIND_DOOR, kOnWall, kFilterAll, red, black),
    WindowSymbols(kFilterAll, green, paleGreen),
    Openings(ELEMENT_KIND_WINDOW, kOnWall, kFilterAll, green, black),
    GridAndGuides(),
};

// Parapets come first as a background, then unselected and selected walls and wall ends are drawn
// black or white before red, so the selection shows on top; labels come last.
constexpr std::array kWall{
    WallsBelow(),
    Here(ELEMENT_KIND_PARAPET, kFilterAll, paleGreen, paleGreen),
    Here(ELEMENT_KIND_WALL, kNotSelected, black, black),
    Here(ELEMENT_KIND_WALL, kSelected, red, red),
    COMMON_OPENINGS,
    WallEnds(kNotSelected, white),
    WallEnds(kSelected, red),
    GridAndGuides(),
    Labels(ELEMENT_KIND_WALL),
};

// Both floor kinds are drawn before walls and openings, so the walls come over the floors.
constexpr std::array kFloor{
    Here(ELEMENT_KIND_FLOOR, kNotSelected, grey, grey),
    Here(ELEMENT_KIND_EARTH_FLOOR, kNotSelected, grey, grey),
    Here(ELEMENT_KIND_FLOOR, kSelected, lightBlue, lightBlue),
    Here(ELEMENT_KIND_EARTH_FLOOR, kSelected, lightBlue, lightBlue),
    Openings(ELEMENT_KIND_DOOR, kOnFloor, kFilterAll, red, black),
    Openings(ELEMENT_KIND_WINDOW, kOnFloor, kFilterAll, green, black),
    COMMON_WALLS,
    COMMON_OPENINGS,
    GridAndGuides(),
    Labels(ELEMENT_KIND_FLOOR),
};

// Roofs are filled grey or light blue under a black outline; their slope marks come after the
// openings.
constexpr std::array kRoof{
    Here(ELEMENT_KIND_ROOF, kNotSelected, black, grey),
    Here(ELEMENT_KIND_ROOF, kSelected, black, lightBlue),
    Openings(ELEMENT_KIND_DOOR, kOnRoof, kFilterAll, red, black),
    Openings(ELEMENT_KIND_WINDOW, kOnRoof, kFilterAll, green, black),
    COMMON_WALLS,
    COMMON_OPENINGS,
    SlopeMarks(yellow),
    GridAndGuides(),
    Labels(ELEMENT_KIND_ROOF),
};

// The openings on walls, unselected then selected, in place of the common opening layers.
#define OPENINGS_ON_WALLS_BY_SELECTION                                      \
    Openings(ELEMENT_KIND_DOOR, kOnWall, kNotSelected, red, black),         \
        WindowSymbols(kNotSelected, green, paleGreen),                      \
        Openings(ELEMENT_KIND_WINDOW, kOnWall, kNotSelected, green, black), \
        Openings(ELEMENT_KIND_DOOR, kOnWall, kSelected, red, red),          \
        WindowSymbols(kSelected, green, midGreen),                          \
        Openings(ELEMENT_KIND_WINDOW, kOnWall, kSelected, green, green),    \
        WallEnds(kNotSelected, white), WallEnds(kSelected, red), GridAndGuides()

// The door and window tables for walls differ only in the kind they label; they use the opening
// run split by selection in place of COMMON_OPENINGS.
constexpr std::array kDoorOnWall{
    COMMON_WALLS,
    OPENINGS_ON_WALLS_BY_SELECTION,
    Labels(ELEMENT_KIND_DOOR, kOnWall),
};
constexpr std::array kWindowOnWall{
    COMMON_WALLS,
    OPENINGS_ON_WALLS_BY_SELECTION,
    Labels(ELEMENT_KIND_WINDOW, kOnWall),
};

// The openings on a floor or a roof, unselected then selected.
#define OPENINGS_ON(host)                                                \
    Openings(ELEMENT_KIND_DOOR, host, kNotSelected, red, black),         \
        Openings(ELEMENT_KIND_WINDOW, host, kNotSelected, green, black), \
        Openings(ELEMENT_KIND_DOOR, host, kSelected, red, red),          \
        Openings(ELEMENT_KIND_WINDOW, host, kSelected, green, green), GridAndGuides()

// Only unselected floors are drawn here; the floor's openings, split by selection, follow the
// common wall openings.
constexpr std::array kDoorOnFloor{
    Here(ELEMENT_KIND_FLOOR, kNotSelected, grey, grey),
    COMMON_WALLS,
    COMMON_OPENINGS,
    OPENINGS_ON(kOnFloor),
    Labels(ELEMENT_KIND_DOOR, kOnFloor),
};
constexpr std::array kWindowOnFloor{
    Here(ELEMENT_KIND_FLOOR, kNotSelected, grey, grey),
    COMMON_WALLS,
    COMMON_OPENINGS,
    OPENINGS_ON(kOnFloor),
    Labels(ELEMENT_KIND_WINDOW, kOnFloor),
};
// Roof tables draw roofs whatever their selection state, grey under a black outline.
constexpr std::array kDoorOnRoof{
    Here(ELEMENT_KIND_ROOF, kFilterAll, black, grey),
    COMMON_WALLS,
    COMMON_OPENINGS,
    OPENINGS_ON(kOnRoof),
    Labels(ELEMENT_KIND_DOOR, kOnRoof),
};
constexpr std::array kWindowOnRoof{
    Here(ELEMENT_KIND_ROOF, kFilterAll, black, grey),
    COMMON_WALLS,
    COMMON_OPENINGS,
    OPENINGS_ON(kOnRoof),
    Labels(ELEMENT_KIND_WINDOW, kOnRoof),
};

// The space table alone labels its elements with their names below the numbers.
constexpr std::array kSpace{
    Here(ELEMENT_KIND_SPACE, kNotSelected, grey, grey),
    Here(ELEMENT_KIND_SPACE, kSelected, lightBlue, lightBlue),
    COMMON_WALLS,
    COMMON_OPENINGS,
    GridAndGuides(),
    Labels(ELEMENT_KIND_SPACE, kFilterAll, true),
};

// Parapets go between the walls and the openings.
constexpr std::array kParapet{
    COMMON_WALLS,
    Here(ELEMENT_KIND_PARAPET, kNotSelected, black, black),
    Here(ELEMENT_KIND_PARAPET, kSelected, red, red),
    COMMON_OPENINGS,
    GridAndGuides(),
    Labels(ELEMENT_KIND_PARAPET),
};

// Eaves and other elements follow the same pattern as spaces, without names.
constexpr std::array kEaves{
    Here(ELEMENT_KIND_EAVES, kNotSelected, grey, grey),
    Here(ELEMENT_KIND_EAVES, kSelected, lightBlue, lightBlue),
    COMMON_WALLS,
    COMMON_OPENINGS,
    GridAndGuides(),
    Labels(ELEMENT_KIND_EAVES),
};

constexpr std::array kOther{
    Here(ELEMENT_KIND_OTHER, kNotSelected, grey, grey),
    Here(ELEMENT_KIND_OTHER, kSelected, lightBlue, lightBlue),
    COMMON_WALLS,
    COMMON_OPENINGS,
    GridAndGuides(),
    Labels(ELEMENT_KIND_OTHER),
};

// Guide lines are no elements: the tool shows the common layers and the guide lines only.
constexpr std::array kGuideLine{
    COMMON_WALLS,
    COMMON_OPENINGS,
    GridAndGuides(),
};

#undef COMMON_WALLS
#undef COMMON_OPENINGS
#undef OPENINGS_ON_WALLS_BY_SELECTION
#undef OPENINGS_ON

// Pairs a tool command id with its table; the span views a static array, so it stays valid.
struct ToolLayers {
    unsigned tool;
    std::span<const CPlanLayer> layers;
};

// Both space tools, rectangle and polygon, share one table.
constexpr std::array kToolLayers{
    ToolLayers{ID_TOOL_NONE, kNeutral},
    ToolLayers{ID_TOOL_WALL, kWall},
    ToolLayers{ID_TOOL_FLOOR, kFloor},
    ToolLayers{ID_TOOL_ROOF, kRoof},
    ToolLayers{ID_TOOL_DOOR_WALL, kDoorOnWall},
    ToolLayers{ID_TOOL_DOOR_FLOOR, kDoorOnFloor},
    ToolLayers{ID_TOOL_DOOR_ROOF, kDoorOnRoof},
    ToolLayers{ID_TOOL_WINDOW_WALL, kWindowOnWall},
    ToolLayers{ID_TOOL_WINDOW_FLOOR, kWindowOnFloor},
    ToolLayers{ID_TOOL_WINDOW_ROOF, kWindowOnRoof},
    ToolLayers{ID_TOOL_SPACE_RECT, kSpace},
    ToolLayers{ID_TOOL_SPACE_POLYGON, kSpace},
    ToolLayers{ID_TOOL_PARAPET, kParapet},
    ToolLayers{ID_TOOL_EAVES, kEaves},
    ToolLayers{ID_TOOL_OTHER, kOther},
    ToolLayers{ID_TOOL_GUIDE_LINE, kGuideLine},
};

}  // namespace

// A linear search that returns the first matching entry. Example: ID_TOOL_SPACE_POLYGON yields
// kSpace.
std::span<const CPlanLayer> PlanLayersFor(unsigned toolId) {
    for (const ToolLayers& entry : kToolLayers) {
        if (entry.tool == toolId)
            return entry.layers;
    }
    // An id not listed, including ID_TOOL_NONE's neighbours outside the table, falls back to the
    // neutral layers.
    return kNeutral;
}
