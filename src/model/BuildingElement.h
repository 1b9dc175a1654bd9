// The one record type of the building model: every space, wall or foundation, floor, ceiling,
// earth floor, roof, window, door, parapet, eaves or canopy and other structure that the user
// draws, told apart by its kind code.
//
// An element belongs to one level, carries its outline in metres, the links that tie it to other
// elements (its host, the spaces on its two sides, the element it was split from), a copy of its
// thermal spec and its thermal bridges. The element check fills the derived data below
// the stored fields; only the stored fields go into the project file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "framework/Object.h"
#include "geometry/3DLine.h"
#include "geometry/3DPlane.h"
#include "geometry/3DPoint.h"
#include "geometry/3DPolygon.h"
#include "geometry/3DPolygonEx.h"
#include "model/HeatBridge.h"
#include "model/ThermalTrans.h"

// Element kinds (m_nKind).
inline constexpr std::int32_t ELEMENT_KIND_NONE = 0;
inline constexpr std::int32_t ELEMENT_KIND_WALL = 100;   // wall or foundation
inline constexpr std::int32_t ELEMENT_KIND_FLOOR = 201;  // floor or ceiling
inline constexpr std::int32_t ELEMENT_KIND_ROOF = 202;
inline constexpr std::int32_t ELEMENT_KIND_EARTH_FLOOR = 300;
inline constexpr std::int32_t ELEMENT_KIND_WINDOW = 400;
inline constexpr std::int32_t ELEMENT_KIND_DOOR = 500;
inline constexpr std::int32_t ELEMENT_KIND_PARAPET = 601;
inline constexpr std::int32_t ELEMENT_KIND_EAVES = 602;  // eaves or canopy
inline constexpr std::int32_t ELEMENT_KIND_OTHER = 900;  // other structure
inline constexpr std::int32_t ELEMENT_KIND_SPACE = 1000;

// Types within a kind (m_nSubKind).
inline constexpr std::int32_t WALL_TYPE_WALL = 0;
inline constexpr std::int32_t WALL_TYPE_FOUNDATION = 1;
inline constexpr std::int32_t FLOOR_TYPE_FLOOR = 0;
inline constexpr std::int32_t FLOOR_TYPE_EARTH = 2;
inline constexpr std::int32_t FLOOR_TYPE_CEILING = 9;
inline constexpr std::int32_t SPACE_TYPE_INDOOR = 0;
inline constexpr std::int32_t SPACE_TYPE_ATTIC = 1;
inline constexpr std::int32_t SPACE_TYPE_UNDERFLOOR = 2;
inline constexpr std::int32_t SPACE_TYPE_DWELLING = 3;
inline constexpr std::int32_t SPACE_TYPE_MAIN_ROOM = 16;
inline constexpr std::int32_t SPACE_TYPE_OTHER_ROOM = 17;
inline constexpr std::int32_t SPACE_TYPE_NON_LIVING = 18;

// Bits of m_nSimFlags: the calculations that take the element.
inline constexpr std::int32_t ELEMENT_SIM_HEAT_LOAD = 1;  // "熱負荷"
inline constexpr std::int32_t ELEMENT_SIM_QUANTITY = 2;   // "積算"

// m_nEditState.
inline constexpr std::int32_t ELEMENT_EDIT_NEW = 0;
inline constexpr std::int32_t ELEMENT_EDIT_ESTABLISHED = 1;
inline constexpr std::int32_t ELEMENT_EDIT_WITHDRAWN = 2;

// m_nSplitState.
inline constexpr std::int32_t ELEMENT_SPLIT_NONE = 0;
inline constexpr std::int32_t ELEMENT_SPLIT_PARENT = 1;  // "分割親"
inline constexpr std::int32_t ELEMENT_SPLIT_CHILD = 2;   // "分割子"

class CBuildingElement : public CObject {
    DECLARE_SERIAL(CBuildingElement)
public:
    static constexpr std::uint32_t kSchema = 7;
    // How far a label is set off sideways from a wall's base line (metres).
    static constexpr double kLabelOffset = 0.3;
    // The bar count a bar bridge is measured with at most: a damaged count must not keep the
    // check laying bars for hours.
    static constexpr std::int32_t kMaxBars = 1000;

    // Stored fields, in the order of the record.
    std::int32_t m_nLevel = -1;  // the level holding the element (0 = lowest)
    std::int32_t m_nKind = ELEMENT_KIND_NONE;
    std::int32_t m_nId = 0;  // 1 to 9999, unique within the kind over all levels
    std::int32_t m_nSubKind = 0;
    std::string m_strName;
    C3DPoint m_textPoint;  // where the label is drawn ("テキスト表示座標")
    std::int32_t m_nSimFlags = 0;
    std::int32_t m_nReserved1 = 0;
    double m_dFacingAngle = 0.0;  // azimuth of the outward side, radians
    std::array<std::uint8_t, 8> m_reserved2{};
    std::array<std::uint8_t, 56> m_reserved3{};
    std::int32_t m_nDependKind = 0;  // the host's kind ("依存種別"); 0 = none
    std::int32_t m_nDependId = 0;    // the host's ID ("依存要素ＩＤ"); 0 = none
    std::int32_t m_nSpaceId1 = 0;    // space on the first side; 0 = outside
    std::int32_t m_nSpaceId2 = 0;    // space on the second side; 0 = outside
    std::int32_t m_nSplitState = ELEMENT_SPLIT_NONE;
    std::int32_t m_nSplitParentId = 0;
    std::array<std::uint8_t, 4> m_reserved4{};
    std::string m_strReserved;  // kept as the bytes read, never converted
    std::array<std::uint8_t, 64> m_reserved5{};
    double m_dCanopyY1 = 0.0;  // projection of a window's attached canopy ("付庇"); 0 = none
    double m_dCanopyZ = 0.0;   // that canopy's height
    std::array<std::uint8_t, 4> m_reserved6{};
    double m_dVolume = 0.0;         // a space's air volume ("気積"), m³
    std::int32_t m_bFloorArea = 0;  // counts in the total floor area
    std::int32_t m_nEditState = ELEMENT_EDIT_NEW;
    C3DPolygon m_polygon;     // the outline
    CThermalTrans m_thermal;  // copy of the assigned thermal spec
    std::int32_t m_bHasThermalSpec = 0;
    CHeatBridgeList m_heatBridges;

    // Derived data, filled by the element check and never stored.
    std::string m_strError;  // message of the last failed check
    double m_dArea = 0.0;
    double m_dProjectedArea = 0.0;
    double m_dPerimeter = 0.0;
    C3DPlane m_plane;
    C3DPoint m_centroid;
    double m_dAzimuth = 0.0;
    double m_dTilt = 0.0;
    C3DLine m_centreLine;  // the base line; a wall's centre line ("通り芯")
    C3DLine m_widthLine;
    C3DLine m_heightLine;
    double m_dAreaRatio = 0.0;
    C3DPolygonEx m_drawOutline;
    C3DPolygonEx m_drawOutline2;
    // The bars laid over the outline by the thermal-bridge pass, as line sets: each pair of
    // points is one line.
    C3DPolygon m_horizontalBars;  // "横桟"
    C3DPolygon m_verticalBars;    // "縦桟"
    // Selected in the plan view (1); held in memory only and not copied.
    std::int32_t m_nSelected = 0;

    // A reset element of kind 0.
    CBuildingElement();
    ~CBuildingElement() override;
    CBuildingElement(const CBuildingElement&) = delete;
    CBuildingElement& operator=(const CBuildingElement&) = delete;

    // Every field to zero, empty or its reset value; level -1.
    void Reset();
    // Resets, then sets level 0 and the kind with its name and defaults. 1 for a known kind; an
    // unknown one is kept under the name "不明な要素" and gives 0.
    int InitKind(std::int32_t kind);
    // Deep copy of every stored field, the drawing outlines and the bar line sets; the other
    // derived data stays. 0 for no element or the element itself.
    int CopyFrom(const CBuildingElement* other);

    // "壁・基礎(ID:3,LEVEL:1)": how every message names the element.
    std::string Describe() const;

    static bool IsKnownKind(std::int32_t kind);
    static std::string_view KindName(std::int32_t kind);
    static std::string_view WallTypeName(std::int32_t type);
    static std::string_view FloorTypeName(std::int32_t type);
    static std::string_view SpaceTypeName(std::int32_t type);
    std::string_view GetKindName() const { return KindName(m_nKind); }
    // A space of type 0, 16, 17 or 18.
    bool IsIndoorSpace() const;

    // Walls, parapets and openings on walls with at least two vertices: the first edge's line,
    // stretched along itself over every vertex; the end points carry no tag or label. 0 (and the
    // line unchanged) for any other element.
    int GetBaseLine(C3DLine& outLine) const;
    // Sets m_textPoint: beside the middle of the base line for the kinds that have one, at the
    // outline's centroid otherwise. 0 when the outline has no centroid.
    int PlaceLabel();
    // Lowest and highest z of the outline's vertices; (0, 0) without vertices.
    std::pair<double, double> GetHeightRange() const;
    // The point lies in the drawing outline (its boundary included); false for kind 0, an
    // unknown kind or no point.
    bool HitTest(const C3DPoint* point) const;

    // The element check: validates the element and fills the derived data. Implemented with
    // the element checks (BuildingElementCheck.cpp).
    int Validate();
    // The relation checks (ElementRelation.cpp): whether this element and another may stand as
    // they do; they also set the links a placement implies (space IDs, facing, an opening's
    // host). 0, a negative code or the +1 warning, with the message in this element.
    int CheckRelation(CBuildingElement& other);
    // The lighter check of a space against another element; -12 when this is no space.
    int CheckSpaceRelation(CBuildingElement& other);
    // What CheckRelation comes to for two elements whose plan extents lie apart, so that no
    // rule on their shapes can hold: both are validated, and a floor checked against a space
    // it is not tested for containment in is turned by its spaces (FaceFloorBySpaces). Only
    // for pairs of two kinds or two IDs with no withdrawn element: the others the check
    // itself must see.
    struct CApartRelation {
        bool faceThis = false;
        bool faceOther = false;
    };
    CApartRelation RelationApart(const CBuildingElement& other) const;
    // A floor with a space on its first side and none on its second faces down (tilt π).
    void FaceFloorBySpaces();

    // The thermal-bridge pass, in the two halves around the element's plane, which the element
    // check computes and orients in between.
    //
    // Only walls, floors and ceilings and roofs that are not split children keep bridges.
    bool KeepsHeatBridges() const;
    // First half: an element that keeps no bridges loses them all and false is returned (the
    // pass is done). Otherwise the list is brought into order: one bridge per edge in edge
    // order (new ones added where missing), then the first horizontal-bar and the first
    // vertical-bar bridge; every other entry is deleted. True.
    bool ArrangeHeatBridges();
    // Second half, given the oriented plane of the outline: lays the bar lines over the outline
    // and sets every bridge's length.
    void MeasureHeatBridges(const C3DPlane& plane);
    // Total length of a line set.
    static double LineSetLength(const C3DPolygon& lines);

    void Serialize(CArchive& ar) override;

private:
    void Load(CArchive& ar);
    void Store(CArchive& ar);
};
