// The picture of an element's outline in the thermal-bridge list: the outline seen square-on,
// scaled into a box of pixels, with each edge's number at the middle of the edge (edge i runs
// from vertex i to the next), as the bridges name their edges.
#pragma once

#include <string>
#include <vector>

class CBuildingElement;

struct CSketchPoint {
    double x = 0.0;
    double y = 0.0;  // downwards
};

struct CSketchLabel {
    CSketchPoint at;
    std::string text;
};

struct CElementSketch {
    std::vector<CSketchPoint> outline;  // closed: the last vertex joins the first
    std::vector<CSketchLabel> edges;
};

// An upright outline is seen from the side, its own horizontal along x and its height up;
// any other outline from above (north up). The drawing keeps its proportions and fills
// `width` x `height` pixels less `margin` on every side, centred. Nothing below two vertices or
// for an outline without extent.
CElementSketch SketchElement(const CBuildingElement& element, int width, int height, int margin);
