#include "ExportRows.h"

#include <cmath>
#include <numbers>

#include "document/TamselCadDoc.h"
#include "model/BuildingElement.h"
#include "model/LevelCollection.h"
#include "model/ThermalTrans.h"

namespace {

// Each layout gives the sheet name, top-left cell, row capacity and column count. The bridge block
// holds 1000 rows, and the room summary is a single column of four cells.
constexpr std::array<CExportBlockLayout, kExportBlockCount> kLayouts = {{
    {"屋根面積", "A7", 100, 10},
    {"天井面積", "A7", 100, 10},
    {"外壁面積", "A7", 100, 9},
    {"開口部（窓）面積", "A7", 100, 14},
    {"開口部（ドア）面積", "A7", 100, 10},
    {"床面積", "A7", 100, 10},
    {"基礎等", "A7", 100, 9},
    {"熱橋長", "A7", 1000, 10},
    {"建物概要と計算結果", "B34", 4, 1},
}};

// The outer side of an element with no space beyond its envelope.
constexpr const char* kOutdoors = "外部";
// The face of a bridge on a roof or ceiling, and on any other floor.
constexpr const char* kUpperFace = "上面";
constexpr const char* kLowerFace = "下面";

constexpr double kMillimetresPerMetre = 1000.0;

CellValue Text(std::string_view text) {
    return std::string(text);
}

// A spec number, or an empty cell for none.
CellValue SpecNumber(const CBuildingElement& element) {
    // Spec number 0 means none, so the cell stays empty.
    if (element.m_thermal.m_nSpecNo == 0)
        return {};
    return std::int32_t{element.m_thermal.m_nSpecNo};
}

// A length of 2.5 m gives 2500.
CellValue Millimetres(double metres) {
    return metres * kMillimetresPerMetre;
}

bool IsCeiling(const CBuildingElement& element) {
    return element.m_nKind == ELEMENT_KIND_FLOOR && element.m_nSubKind == FLOOR_TYPE_CEILING;
}

// Where an element's area row goes; -1 for kinds without one.
int AreaBlockOf(const CBuildingElement& element) {
    switch (element.m_nKind) {
        case ELEMENT_KIND_ROOF:
            return kRoofBlock;
        case ELEMENT_KIND_FLOOR:
            return IsCeiling(element) ? kCeilingBlock : kFloorBlock;
        case ELEMENT_KIND_WALL:
            return element.m_nSubKind == WALL_TYPE_FOUNDATION ? kFoundationBlock : kWallBlock;
        case ELEMENT_KIND_WINDOW:
            return kWindowBlock;
        case ELEMENT_KIND_DOOR:
            return kDoorBlock;
        default:
            return -1;
    }
}

bool CarriesBridgeRows(const CBuildingElement& element) {
    return element.m_nKind == ELEMENT_KIND_ROOF || element.m_nKind == ELEMENT_KIND_FLOOR ||
           element.m_nKind == ELEMENT_KIND_WALL;
}

// Accumulates, so several floors of one room type sum into one cell.
void AddToCell(CellValue& cell, double value) {
    cell = VariantToDouble(cell) + value;
}

// Where an envelope element stands: whether it is one, the space beyond it (null: outdoors) and
// the element whose facing gives its compass direction.
struct CEnvelopeSide {
    bool bEnvelope = false;
    const CBuildingElement* pOutside = nullptr;
    const CBuildingElement* pFacing = nullptr;
};

CEnvelopeSide EnvelopeSideOf(const CTamselCadDoc& doc, const CBuildingElement& element) {
    CBuildingElement* inside = nullptr;
    CBuildingElement* outside = nullptr;
    CEnvelopeSide side;
    // Only the outer side is kept; the inside space is not used. The element faces for itself.
    side.bEnvelope = doc.GetEnvelopeSides(element, inside, outside) != 0;
    side.pOutside = outside;
    side.pFacing = &element;
    return side;
}

// A split parent may take no space references (its pieces do), and then its own sides say
// nothing about it. Its thermal bridges stay with it, though, as its pieces keep none: it then
// stands in the envelope, and faces, as its first piece in the envelope does, and stays out when
// none is.
CEnvelopeSide SplitParentSideOf(const CTamselCadDoc& doc, const CLevelCollection& level,
                                const CBuildingElement& parent) {
    CBuildingElement* a = nullptr;
    CBuildingElement* b = nullptr;
    doc.GetSpaces(parent, a, b);
    // A parent with any space reference of its own is judged like an ordinary element.
    if (a || b)
        return EnvelopeSideOf(doc, parent);
    // Pieces match on kind, child state and parent ID, skipping withdrawn ones. The first piece in
    // list order that lies in the envelope decides.
    for (const auto& piece : level.m_elements) {
        if (piece && piece->m_nEditState != ELEMENT_EDIT_WITHDRAWN &&
            piece->m_nKind == parent.m_nKind && piece->m_nSplitState == ELEMENT_SPLIT_CHILD &&
            piece->m_nSplitParentId == parent.m_nId) {
            CEnvelopeSide side = EnvelopeSideOf(doc, *piece);
            if (side.bEnvelope)
                return side;
        }
    }
    // No piece in the envelope: the parent adds no rows.
    return {};
}

class CRowCollector {
public:
    CRowCollector(const CTamselCadDoc& doc, CExportRows& rows, const ExportProgress& progress)
        : m_doc(doc), m_rows(rows), m_progress(progress) {}

    void Collect() {
        for (const auto& level : m_doc.m_levels) {
            if (!level)
                continue;
            for (const auto& element : level->m_elements) {
                if (element && element->m_nEditState != ELEMENT_EDIT_WITHDRAWN &&
                    element->m_nKind != ELEMENT_KIND_SPACE)
                    CollectElement(*level, *element);
            }
        }
    }

private:
    void Show(int line, const std::string& text) const {
        if (m_progress)
            m_progress(line, text);
    }

    void CollectElement(const CLevelCollection& level, const CBuildingElement& element) {
        // Room area comes before the envelope test, so interior floors count as well.
        AddRoomArea(element);
        CEnvelopeSide side = element.m_nSplitState == ELEMENT_SPLIT_PARENT
                                 ? SplitParentSideOf(m_doc, level, element)
                                 : EnvelopeSideOf(m_doc, element);
        if (!side.bEnvelope)
            return;
        CellValue outerSide = side.pOutside
                                  ? Text(CBuildingElement::SpaceTypeName(side.pOutside->m_nSubKind))
                                  : Text(kOutdoors);
        // Split parents carry bridge rows, but their area rows are left to their pieces, which
        // reach this method on their own.
        if (CarriesBridgeRows(element))
            AddBridgeRows(level, element, *side.pFacing, outerSide);
        if (element.m_nSplitState != ELEMENT_SPLIT_PARENT)
            AddAreaRow(level, element, outerSide);
    }

    // Floors and earth-laid floors of a room count in the room areas by the room's type.
    void AddRoomArea(const CBuildingElement& element) {
        if (element.m_nKind != ELEMENT_KIND_FLOOR ||
            (element.m_nSubKind != FLOOR_TYPE_FLOOR && element.m_nSubKind != FLOOR_TYPE_EARTH))
            return;
        CBuildingElement* first = nullptr;
        CBuildingElement* second = nullptr;
        m_doc.GetSpaces(element, first, second);
        if (!first)
            return;
        // The first space's type picks the row; floors of any other space type add nothing.
        int row = first->m_nSubKind == SPACE_TYPE_MAIN_ROOM    ? kMainRoomArea
                  : first->m_nSubKind == SPACE_TYPE_OTHER_ROOM ? kOtherRoomArea
                  : first->m_nSubKind == SPACE_TYPE_NON_LIVING ? kNonLivingArea
                                                               : -1;
        if (row < 0)
            return;
        CCellBlock& summary = m_rows.Block(kSummaryBlock);
        AddToCell(summary.At(row, 0), element.m_dArea);
        // The total sums only the three room types above.
        AddToCell(summary.At(kTotalRoomArea, 0), element.m_dArea);
    }

    CellValue Direction(const CBuildingElement& element) const {
        // Measured from the project's north, so rotating the north angle rotates every compass
        // name.
        return Text(DirectionName(element.m_dFacingAngle - m_doc.m_dNorthAngle));
    }

    void AddBridgeRows(const CLevelCollection& level, const CBuildingElement& element,
                       const CBuildingElement& facing, const CellValue& outerSide) {
        // Walls take the compass name of the facing element (a piece, for a split parent). Roofs
        // and ceilings use the upper face; other floors use the lower face.
        CellValue face = element.m_nKind == ELEMENT_KIND_WALL ? Direction(facing)
                         : element.m_nKind == ELEMENT_KIND_ROOF || IsCeiling(element)
                             ? Text(kUpperFace)
                             : Text(kLowerFace);
        for (const auto& bridge : element.m_heatBridges) {
            if (!bridge || !bridge->IsComplete())
                continue;
            // The row is counted even when the block is full. The number is the 1-based count: the
            // third bridge gets row 2 and number 3.
            int row = m_rows.AddRow(kBridgeBlock);
            int number = m_rows.RowsNeeded(kBridgeBlock);
            Show(4, std::to_string(number));
            // Overflowing rows still advance the progress count but write no cells.
            if (row < 0)
                continue;
            Fill(kBridgeBlock, row, 0,
                 {std::int32_t{number}, face, level.m_strName, element.m_strName,
                  Text(StructureName(bridge->m_nStructure)), std::int32_t{bridge->m_nMasterNo},
                  bridge->m_dLengthFactor, Millimetres(bridge->m_dLength), outerSide});
        }
    }

    void AddAreaRow(const CLevelCollection& level, const CBuildingElement& element,
                    const CellValue& outerSide) {
        int block = AreaBlockOf(element);
        if (block < 0)
            return;
        Show(3, ExportBlockLayouts()[block].sheet);
        int row = m_rows.AddRow(block);
        Show(4, std::to_string(m_rows.RowsNeeded(block)));
        if (row < 0)
            return;
        const CellValue id = std::int32_t{element.m_nId};
        const CellValue height = Millimetres(element.m_heightLine.Length());
        const CellValue width = Millimetres(element.m_widthLine.Length());
        switch (block) {
            case kRoofBlock:
            case kCeilingBlock:
                // The pitch goes in as rise per 10 of run: a tilt of 45° gives 10.
                Fill(block, row, 0,
                     {id, level.m_strName, element.m_strName, SpecNumber(element),
                      element.m_dAreaRatio, std::tan(element.m_dTilt) * 10.0, height, width,
                      outerSide});
                break;
            case kFloorBlock:
                Fill(block, row, 0,
                     {id, level.m_strName, element.m_strName,
                      Text(CBuildingElement::FloorTypeName(element.m_nSubKind)),
                      SpecNumber(element), element.m_dAreaRatio, height, width, outerSide});
                break;
            case kWallBlock:
            case kFoundationBlock:
                // Walls and foundations share one column order, with the direction coming first.
                Fill(block, row, 0,
                     {id, Direction(element), level.m_strName, element.m_strName,
                      SpecNumber(element), height, width, outerSide});
                break;
            case kWindowBlock:
            case kDoorBlock: {
                CellValue hostPart;
                CellValue hostId;
                // The host is looked up by its kind and ID; without a host, the part and ID cells
                // stay empty.
                if (const CBuildingElement* host =
                        m_doc.FindElementById(element.m_nDependKind, element.m_nDependId)) {
                    hostPart = Text(CThermalTrans::PartName(
                        CThermalTrans::PartForElement(host->m_nKind, host->m_nSubKind)));
                    hostId = std::int32_t{host->m_nId};
                }
                Fill(block, row, 0,
                     {id, level.m_strName, element.m_strName, hostPart, hostId, SpecNumber(element),
                      height, width, outerSide});
                if (block == kWindowBlock) {
                    // The canopy goes in twice: the workbook takes it for heating and for
                    // cooling.
                    const CellValue projection = Millimetres(element.m_dCanopyY1);
                    const CellValue canopyHeight = Millimetres(element.m_dCanopyZ);
                    // These four cells follow the nine written above, in columns 9 to 12.
                    Fill(block, row, 9, {projection, canopyHeight, projection, canopyHeight});
                }
                break;
            }
            default:
                break;
        }
    }

    // Sets the cells of `row` from `column` on.
    void Fill(int block, int row, int column, std::initializer_list<CellValue> values) {
        // Values are written left to right; callers must keep column plus count within the block's
        // columns.
        CCellBlock& cells = m_rows.Block(block);
        for (const CellValue& value : values)
            cells.At(row, column++) = value;
    }

    const CTamselCadDoc& m_doc;
    CExportRows& m_rows;
    const ExportProgress& m_progress;
};

}  // namespace

const std::array<CExportBlockLayout, kExportBlockCount>& ExportBlockLayouts() {
    return kLayouts;
}

std::string_view DirectionName(double angle) {
    // The angle is reduced to a fraction of a turn in [0, 1) and then scaled to sixteenths. Name k
    // covers sixteenths from 2k−1 up to 2k+1. For 100°: 0.278 turns gives 4.44 sixteenths, which
    // is below 5, so the name is east.
    double turns = angle / (2.0 * std::numbers::pi);
    turns -= std::floor(turns);
    if (turns < 0.0)
        turns += 1.0;
    const double sixteenths = (turns - std::floor(turns)) * 16.0;
    static constexpr const char* kNames[] = {"北", "北東", "東", "南東",
                                             "南", "南西", "西", "北西"};
    for (int k = 0; k < 8; ++k) {
        if (sixteenths < 2 * k + 1)
            return kNames[k];
    }
    // Sixteenths from 15 up to 16 (337.5° to 360°) wrap back to north.
    return kNames[0];
}

CExportRows::CExportRows() {
    for (int i = 0; i < kExportBlockCount; ++i)
        m_blocks[i] = CCellBlock(kLayouts[i].rows, kLayouts[i].columns);
}

int CExportRows::FirstOverfullBlock() const {
    for (int i = 0; i < kExportBlockCount; ++i) {
        // A block is overfull once it has needed more rows than its capacity.
        if (m_rowsNeeded[i] > m_blocks[i].Rows())
            return i;
    }
    return -1;
}

int CExportRows::AddRow(int index) {
    // Post-increment: on a 10-row block, the eleventh call returns -1 and leaves RowsNeeded at 11.
    int row = m_rowsNeeded[index]++;
    return row < m_blocks[index].Rows() ? row : -1;
}

void CollectExportRows(const CTamselCadDoc& doc, CExportRows& rows,
                       const ExportProgress& progress) {
    // The collector lives only for this call; the rows it finds accumulate in `rows`.
    CRowCollector(doc, rows, progress).Collect();
}
