// The building element's archive record: the 30 fields of schema 7, the older schemas it still
// reads, the thermal-spec flag, and damaged records.
#include <gtest/gtest.h>

#include <vector>

#include "ElementTestSupport.h"
#include "framework/ArchiveTestSupport.h"
#include "framework/Report.h"
#include "model/BuildingElement.h"

namespace {

// The bridges at the end of a record: the first with its class record, the next with a class
// reference; each record is 48 bytes.
constexpr std::size_t kFirstBridgeBytes = 17 + 48;
constexpr std::size_t kNextBridgeBytes = 2 + 48;

// The element as a reader of `schema` sees it: the fields the schema lacks at their reset
// values (level -1, no type, no reserved bytes, no canopy, ...).
void KeepOnlyFieldsOf(CBuildingElement& e, std::uint32_t schema) {
    if (schema < 5) {
        e.m_nLevel = -1;
        e.m_nSubKind = 0;
    }
    if (schema < 2) {
        e.m_nReserved1 = 0;
        e.m_dFacingAngle = 0.0;
        e.m_reserved2.fill(0);
        e.m_reserved3.fill(0);
        e.m_reserved4.fill(0);
        e.m_strReserved.clear();
        e.m_reserved5.fill(0);
        e.m_reserved6.fill(0);
        e.m_dVolume = 0.0;
    }
    if (schema < 6) {
        e.m_dCanopyY1 = 0.0;
        e.m_dCanopyZ = 0.0;
    }
    if (schema < 3)
        e.m_bFloorArea = 0;
    if (schema < 4) {
        e.m_thermal.Reset();
        e.m_bHasThermalSpec = 0;
    }
    if (schema < 7)
        e.m_heatBridges.clear();
}

// Reports go to a list for the test to look at instead of standard error.
class RecordedReports {
public:
    RecordedReports()
        : m_sink([this](const ErrorReport& report) { m_reports.push_back(report); }) {}
    const std::vector<ErrorReport>& reports() const { return m_reports; }

private:
    std::vector<ErrorReport> m_reports;
    ScopedErrorReportSink m_sink;
};

TEST(BuildingElementArchive, RecordOfSchema7IsByteExactAndRoundTrips) {
    CBuildingElement element;
    FillEveryField(element);
    const std::string expected = ElementRecordWriter().Write(element, 7);
    EXPECT_EQ(Hex(StoreRecord(element)), Hex(expected));

    CBuildingElement read;
    read.InitKind(ELEMENT_KIND_ROOF);
    read.m_heatBridges.push_back(Bridge(5));
    LoadRecord(read, expected);
    // Reading checks the element, and the check clears the air volume for the document to
    // compute again.
    element.m_dVolume = 0.0;
    ExpectSameStoredFields(read, element);
    EXPECT_EQ(Hex(StoreRecord(read)), Hex(ElementRecordWriter().Write(element, 7)));
}

TEST(BuildingElementArchive, EverySchemaReadsItsFieldsAndIsWrittenBackAsSchema7) {
    for (std::uint32_t schema = 1; schema <= 7; ++schema) {
        SCOPED_TRACE(schema);
        CBuildingElement stored;
        FillEveryField(stored);
        const std::string bytes = ElementRecordWriter().Write(stored, schema);

        CBuildingElement read;
        FillEveryField(read);  // the reader must not keep anything the record lacks
        read.m_heatBridges.push_back(Bridge(1002));
        LoadRecord(read, bytes);

        CBuildingElement expected;
        FillEveryField(expected);
        KeepOnlyFieldsOf(expected, schema);
        expected.m_dVolume = 0.0;  // cleared by the check that follows reading
        ExpectSameStoredFields(read, expected);

        // Written back: the current schema with all 30 fields, absent ones at their reset
        // values.
        EXPECT_EQ(Hex(StoreRecord(read)), Hex(ElementRecordWriter().Write(expected, 7)));
    }
}

TEST(BuildingElementArchive, Schema1ElementHasTheResetValuesOfWhatItLacks) {
    CBuildingElement stored;
    FillEveryField(stored);
    CBuildingElement read;
    LoadRecord(read, ElementRecordWriter().Write(stored, 1));
    EXPECT_EQ(read.m_nLevel, -1);
    EXPECT_EQ(read.m_nSubKind, 0);
    EXPECT_EQ(read.m_dFacingAngle, 0.0);
    EXPECT_EQ(read.m_reserved3, (std::array<std::uint8_t, 56>{}));
    EXPECT_EQ(read.m_reserved5, (std::array<std::uint8_t, 64>{}));
    EXPECT_EQ(read.m_bFloorArea, 0);
    EXPECT_EQ(read.m_thermal.m_nPart, 0);
    EXPECT_EQ(read.m_bHasThermalSpec, 0);
    EXPECT_TRUE(read.m_heatBridges.empty());
    // What schema 1 has arrives.
    EXPECT_EQ(read.m_nId, 37);
    EXPECT_EQ(read.m_strName, "窓#0037");
    EXPECT_EQ(read.m_nSplitParentId, 11);
    EXPECT_EQ(read.m_polygon.GetCount(), 3);
}

TEST(BuildingElementArchive, ThermalSpecFlagFollowsTheSpecification) {
    struct Row {
        std::int32_t part;
        std::int32_t specNo;
        std::int32_t storedFlag;
        std::int32_t readFlag;
    };
    const Row rows[] = {
        {400, 3, 5, 1},  // more than 1 becomes 1
        {400, 0, 1, 0},  // no spec number
        {0, 3, 1, 0},    // no part
        {400, 3, 0, 1},  // a spec without the flag gets it
        {400, 3, -2, 1}, {0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.part << "/" << row.specNo << "/" << row.storedFlag);
        CBuildingElement stored;
        FillEveryField(stored);
        stored.m_thermal.m_nPart = row.part;
        stored.m_thermal.m_nSpecNo = row.specNo;
        stored.m_bHasThermalSpec = row.storedFlag;
        CBuildingElement read;
        LoadRecord(read, ElementRecordWriter().Write(stored, 7));
        EXPECT_EQ(read.m_bHasThermalSpec, row.readFlag);
    }

    // Whatever the flag holds in memory, it is written as at most 1.
    const std::size_t flagFromEnd = 2 + kFirstBridgeBytes + kNextBridgeBytes + 4;
    for (auto [flag, written] : {std::pair{5, 1}, {1, 1}, {0, 0}}) {
        CBuildingElement element;
        FillEveryField(element);
        element.m_bHasThermalSpec = flag;
        const std::string bytes = StoreRecord(element);
        EXPECT_EQ(bytes.substr(bytes.size() - flagFromEnd, 4), ArI32(written)) << flag;
    }
}

TEST(BuildingElementArchive, NameAndSchemaErrors) {
    CBuildingElement stored;
    FillEveryField(stored);
    const std::string body = ElementRecordWriter().Write(stored, 7).substr(21);
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
        bool reset;  // otherwise left as it was
    };
    const std::vector<Case> cases = {
        {"other class", ArStr("CBuildingElemenT") + ArU32(7) + body, CArchiveException::badClass,
         false},
        {"schema 0", ArStr("CBuildingElement") + ArU32(0) + body, CArchiveException::badSchema,
         true},
        {"schema 8", ArStr("CBuildingElement") + ArU32(8) + body, CArchiveException::badSchema,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedReports reports;
        CBuildingElement element;
        FillEveryField(element);
        ExpectArchiveError(
            [&] {
                CArchive ar(CArchive::load, c.bytes);
                element.Serialize(ar);
            },
            c.cause);
        EXPECT_EQ(element.m_nId, c.reset ? 0 : 37);
        EXPECT_EQ(element.m_nLevel, c.reset ? -1 : 2);
        // The failure is reported from the element's unit and passed on.
        ASSERT_EQ(reports.reports().size(), 1u);
        EXPECT_NE(reports.reports()[0].sourceFile.find("BuildingElement"), std::string::npos);
    }
}

TEST(BuildingElementArchive, DamagedRecordsEndInAnArchiveError) {
    CBuildingElement stored;
    FillEveryField(stored);
    const std::string good = ElementRecordWriter().Write(stored, 7);
    RecordedReports reports;

    // Every cut short record fails cleanly.
    for (std::size_t length = 0; length < good.size(); ++length) {
        CBuildingElement element;
        bool failed = false;
        try {
            CArchive ar(CArchive::load, std::string_view(good).substr(0, length));
            element.Serialize(ar);
        } catch (const CArchiveException&) {
            failed = true;
        }
        EXPECT_TRUE(failed) << "cut at " << length;
    }

    // The bridge list: a huge count, a missing bridge, an object of another class.
    const std::size_t listAt = good.size() - 2 - kFirstBridgeBytes - kNextBridgeBytes;
    const std::string head = good.substr(0, listAt);
    const std::string firstBridge = good.substr(listAt + 2, kFirstBridgeBytes);
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
    };
    const std::vector<Case> cases = {
        {"count beyond the data", head + ArU16(0xFFFF) + ArU32(0xFFFFFFF0u),
         CArchiveException::endOfFile},
        {"null bridge",
         head + ArU16(2) + firstBridge + ArU16(0) +
             std::string(48, '\0'),
         CArchiveException::genericException},
        {"a point where a bridge belongs",
         head + ArU16(1) + ArU16(0x8001) +
             ElementRecordWriter::PointRecord(C3DPoint(1, 2, 3)),
         CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuildingElement element;
        ExpectArchiveError(
            [&] {
                CArchive ar(CArchive::load, c.bytes);
                element.Serialize(ar);
            },
            c.cause);
    }
    EXPECT_EQ(reports.reports().size(), good.size() + cases.size());
}

TEST(BuildingElementArchive, NameThatCodePage932CannotHoldIsNotWritten) {
    RecordedReports reports;
    CBuildingElement element;
    FillEveryField(element);
    element.m_strName = "壁\U0001F600";
    std::string sink;
    ExpectArchiveError(
        [&] {
            CArchive ar(CArchive::store, sink);
            element.Serialize(ar);
        },
        CArchiveException::genericException);
    EXPECT_EQ(reports.reports().size(), 1u);
}

}  // namespace
