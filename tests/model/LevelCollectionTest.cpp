/*
 * Tests how a level holds its elements and guide lines: reset state, the label, the mark bit,
 * element renumbering, the archive record's exact bytes and round trip, reads of older schemas,
 * and failed reads. The helpers build checked walls and guide lines and fill a level with values
 * that differ from the reset ones, so a field that was read, kept or reset can be told apart.
 * ListBytes writes a list through a store archive, so expected records are built from the same
 * object encoding the level uses for its own lists. Failed reads must throw the given archive
 * cause and leave the level reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ElementTestSupport.h"
#include "framework/ArchiveTestSupport.h"
#include "framework/Report.h"
#include "model/LevelCollection.h"

namespace {

// Each wall gets its own id, which is how the round-trip checks tell the two walls apart.
std::unique_ptr<CBuildingElement> Wall(std::int32_t id) {
    auto wall = std::make_unique<CBuildingElement>();
    MakeWall(*wall, 2.0, 2.5);
    wall->m_nId = id;
    // Checked, as every element read from a file is: its edge bridges are in place.
    EXPECT_EQ(wall->Validate(), 0) << wall->m_strError;
    return wall;
}

std::unique_ptr<C3DLineEx> GuideLine(double x) {
    auto line = std::make_unique<C3DLineEx>();
    line->C3DLine::Set(x, 0, 0, x, 5, 0);
    return line;
}

// What the object list writes for its objects: the count, then each object with its class.
template <class T>
std::string ListBytes(const std::vector<std::unique_ptr<T>>& list) {
    std::string bytes;
    CArchive ar(CArchive::store, bytes);
    // The count comes first, so an empty list writes the count alone.
    ar.WriteCount(list.size());
    for (const auto& item : list)
        ar.WriteObject(item.get());
    return bytes;
}

// Every field that is stored gets a value that differs from the reset one: number 1 against 0,
// floor area 1 against 0, two walls (ids 3 and 4) and one guide line at x = 1.5.
void FillLevel(CLevelCollection& level) {
    level.m_nNumber = 1;
    level.m_strName = "2階";
    level.m_dHeight = 2.9;
    level.m_bFloorArea = 1;
    level.m_elements.push_back(Wall(3));
    level.m_elements.push_back(Wall(4));
    level.m_guideLines.push_back(GuideLine(1.5));
}

// Errors of the element reader go to the report sink; keep them off standard error.
class QuietReports {
public:
    // The lambda drops each report, and the sink stays in place only as long as this object lives.
    QuietReports() : m_sink([](const ErrorReport&) {}) {}

private:
    ScopedErrorReportSink m_sink;
};

}  // namespace

TEST(LevelCollection, ResetStateLabelMarksAndRenumbering) {
    CLevelCollection level;
    // The label is "層", then the number, then ":", then the name; with number 0 and no name this
    // gives "層0:".
    EXPECT_EQ(level.GetLabel(), "層0:");
    EXPECT_FALSE(level.IsMarked());

    FillLevel(level);
    EXPECT_EQ(level.GetLabel(), "層1:2階");
    level.SetMark(7);
    EXPECT_TRUE(level.IsMarked());
    // Bit 4 is set beside the mark, so clearing the mark with SetMark(0) shows that it touches
    // only its own bit.
    level.m_nFlags |= 4;
    level.SetMark(0);
    EXPECT_FALSE(level.IsMarked());
    EXPECT_EQ(level.m_nFlags, 4u);  // other bits stay

    level.m_nNumber = 5;
    // Copies m_nNumber into each element's m_nLevel; 5 is used because it differs from the 1 that
    // FillLevel set.
    level.SetElementsLevel();
    for (const auto& element : level.m_elements)
        EXPECT_EQ(element->m_nLevel, 5);

    level.Reset();
    EXPECT_EQ(level.m_nNumber, 0);
    EXPECT_TRUE(level.m_strName.empty());
    EXPECT_EQ(level.m_dHeight, 0.0);
    EXPECT_EQ(level.m_bFloorArea, 0);
    EXPECT_TRUE(level.m_elements.empty());
    EXPECT_TRUE(level.m_guideLines.empty());
    EXPECT_EQ(level.m_nFlags, 0u);
}

TEST(LevelCollection, RecordIsByteExactAndRoundTrips) {
    CLevelCollection level;
    FillLevel(level);
    level.SetMark(1);
    const std::string bytes = StoreRecord(level);
    // The expected prefix is: class name, schema 4, number, name, height, floor area, then the
    // element list. The guide lines follow it, so only the prefix is compared, and the record has
    // to be longer than that prefix.
    const std::string expected = ArStr("CLevelCollection") + ArU32(4) + ArI32(1) + ArStr("2階") +
                                 ArF64(2.9) + ArI32(1) + ListBytes(level.m_elements);
    ASSERT_GT(bytes.size(), expected.size());
    EXPECT_EQ(bytes.substr(0, expected.size()), expected);

    CLevelCollection read;
    LoadRecord(read, bytes);
    EXPECT_EQ(read.m_nNumber, 1);
    EXPECT_EQ(read.m_strName, "2階");
    EXPECT_EQ(read.m_dHeight, 2.9);
    EXPECT_EQ(read.m_bFloorArea, 1);
    EXPECT_FALSE(read.IsMarked());  // the mark is not stored
    ASSERT_EQ(read.m_elements.size(), 2u);
    EXPECT_EQ(read.m_elements[0]->m_nId, 3);
    EXPECT_EQ(read.m_elements[1]->m_nId, 4);
    // Four polygon points show that the wall's outline was read back along with its id.
    EXPECT_EQ(read.m_elements[1]->m_polygon.GetCount(), 4);
    ASSERT_EQ(read.m_guideLines.size(), 1u);
    EXPECT_EQ(read.m_guideLines[0]->m_start.x, 1.5);
    EXPECT_EQ(read.m_guideLines[0]->m_end.y, 5.0);
    // Written again, the record is the same.
    EXPECT_EQ(StoreRecord(read), bytes);
}

TEST(LevelCollection, OlderSchemasReadWhatTheyHold) {
    CBuildingElementList elements;
    elements.push_back(Wall(9));
    C3DLineExList guides;
    guides.push_back(GuideLine(2.0));
    const std::string elementBytes = ListBytes(elements);
    struct Case {
        std::uint32_t schema;
        std::string body;
        std::int32_t floorArea;
        std::size_t guideLines;
    };
    const Case cases[] = {
        {1, ArF64(3.25) + elementBytes, 0, 0},
        {2, ArF64(3.25) + ArI32(1) + elementBytes, 1, 0},
        {3, ArF64(3.25) + ArI32(1) + elementBytes + ListBytes(guides), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        CLevelCollection level;
        // The level is filled before the load, so any field that an older schema lacks has to come
        // back reset rather than keep its old value. For example, schema 1 turns floor area 1 into
        // 0 and one guide line into none.
        FillLevel(level);
        LoadRecord(level, ArStr("CLevelCollection") + ArU32(c.schema) + c.body);
        // Number and name come from the document's renumbering.
        EXPECT_EQ(level.m_nNumber, 0);
        EXPECT_TRUE(level.m_strName.empty());
        EXPECT_EQ(level.m_dHeight, 3.25);
        EXPECT_EQ(level.m_bFloorArea, c.floorArea);
        ASSERT_EQ(level.m_elements.size(), 1u);
        EXPECT_EQ(level.m_elements[0]->m_nId, 9);
        EXPECT_EQ(level.m_guideLines.size(), c.guideLines);
    }
}

TEST(LevelCollection, BadRecordsFailAndLeaveTheLevelReset) {
    const std::string body = ArI32(1) + ArStr("x") + ArF64(1.0) + ArI32(0) + ArU32(0).substr(0, 2) +
                             ArU32(0).substr(0, 2);
    CBuildingElementList elements;
    elements.push_back(Wall(9));
    // A whole schema 1 record with one wall; the "element cut short" case below drops its last 3
    // bytes, so the read runs out inside the wall's data.
    const std::string cut = ArStr("CLevelCollection") + ArU32(1) + ArF64(1.0) + ListBytes(elements);
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    };
    const Case cases[] = {
        {"other class", ArStr("CLevelCollectioN") + ArU32(4) + body, CArchiveException::badClass},
        {"schema 0", ArStr("CLevelCollection") + ArU32(0) + body, CArchiveException::badSchema},
        {"schema 5", ArStr("CLevelCollection") + ArU32(5) + body, CArchiveException::badSchema},
        {"element cut short", cut.substr(0, cut.size() - 3), CArchiveException::endOfFile},
    };
    // Errors stay off standard error for the whole loop.
    QuietReports quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLevelCollection level;
        FillLevel(level);
        ExpectArchiveError(
            [&] {
                CArchive ar(CArchive::load, c.bytes);
                level.Serialize(ar);
            },
            c.cause);
        // After a failed read the level is reset rather than left as FillLevel made it.
        EXPECT_EQ(level.m_nNumber, 0);
        EXPECT_EQ(level.m_dHeight, 0.0);
        EXPECT_TRUE(level.m_elements.empty());
        EXPECT_TRUE(level.m_guideLines.empty());
    }
}
