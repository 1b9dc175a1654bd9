// Thermal transmittance specs: part codes, copies, the archive record and the legacy
// record name.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/ArchiveTestSupport.h"
#include "model/ThermalTrans.h"

namespace {

// A part 101 record whose part name matches the part table, with the other fields set apart from
// the defaults.
CThermalTrans WallRecord() {
    CThermalTrans record;
    record.m_nPart = 101;
    record.m_strPart = "外壁";
    record.m_nSpecNo = 12;
    record.m_dU = 0.53;
    record.m_dEta = 0.0;
    record.m_strText1 = "充填断熱";
    record.m_strText2 = "GW16K 100mm";
    return record;
}

// Compares the seven fields one by one, so a failure names the field that differs.
void ExpectSameRecord(const CThermalTrans& actual, const CThermalTrans& expected) {
    EXPECT_EQ(actual.m_nPart, expected.m_nPart);
    EXPECT_EQ(actual.m_strPart, expected.m_strPart);
    EXPECT_EQ(actual.m_nSpecNo, expected.m_nSpecNo);
    EXPECT_EQ(actual.m_dU, expected.m_dU);
    EXPECT_EQ(actual.m_dEta, expected.m_dEta);
    EXPECT_EQ(actual.m_strText1, expected.m_strText1);
    EXPECT_EQ(actual.m_strText2, expected.m_strText2);
}

// The fields after the part code, as every schema writes them.
std::string BodyAfterPart(const CThermalTrans& record) {
    // Legacy schema 1 has no part code, so this body serves as that whole record.
    return ArStr(record.m_strPart) + ArI32(record.m_nSpecNo) + ArF64(record.m_dU) +
           ArF64(record.m_dEta) + ArStr(record.m_strText1) + ArStr(record.m_strText2);
}

TEST(ThermalTransParts, NamesCodesAndAreaLabels) {
    struct Row {
        std::int32_t code;
        const char* name;
        const char* areaLabel;
    };
    const Row rows[] = {
        {101, "外壁", "外壁面積"},
        {102, "基礎", "基礎等"},
        {201, "床", "床面積"},
        {202, "屋根", "屋根面積"},
        {203, "天井", "天井面積"},
        {400, "窓", "開口部（窓）面積"},
        {500, "ドア", "開口部（ドア）面積"},
    };
    for (const Row& row : rows) {
        // Each row is checked both ways, name to code and code to name, along with the code's area
        // label.
        EXPECT_EQ(CThermalTrans::PartFromName(row.name), row.code) << row.name;
        EXPECT_EQ(CThermalTrans::PartName(row.code), row.name) << row.code;
        EXPECT_EQ(CThermalTrans::PartAreaLabel(row.code), row.areaLabel) << row.code;
    }
    // Exact comparison only: the element kind name of doors, padded names and area labels are
    // not part names.
    for (const char* name : {"扉", "", "外壁 ", " 外壁", "外壁面積", "ﾄﾞｱ"})
        EXPECT_EQ(CThermalTrans::PartFromName(name), 0) << name;
    // Codes that are not on the table, negative codes and the int32 minimum all give empty
    // strings.
    for (std::int32_t code : {0, 100, 300, 600, -101, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_TRUE(CThermalTrans::PartName(code).empty()) << code;
        EXPECT_TRUE(CThermalTrans::PartAreaLabel(code).empty()) << code;
    }
}

TEST(ThermalTransParts, PartThatAnElementMayTake) {
    struct Row {
        std::int32_t kind;
        std::int32_t subKind;
        std::int32_t part;
    };
    // Kinds 100, 201 and 300 depend on the sub-kind. For kind 100, sub-kind 0 gives 101, 1 gives
    // 102 and 2 gives 0. For kinds 201 and 300, sub-kind 0 gives 201, 9 gives 203 and the others
    // give 0. Kind 202 gives 202 with either sub-kind, 400 and 500 map to themselves, and every
    // other kind gives 0.
    const Row rows[] = {
        {100, 0, 101}, {100, 1, 102}, {100, 2, 0},   {201, 0, 201}, {201, 9, 203},
        {201, 2, 0},   {201, 1, 0},   {300, 0, 201}, {300, 9, 203}, {300, 2, 0},
        {202, 0, 202}, {202, 5, 202}, {400, 0, 400}, {500, 0, 500}, {601, 0, 0},
        {602, 0, 0},   {900, 0, 0},   {1000, 0, 0},  {0, 0, 0},     {123, 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CThermalTrans::PartForElement(row.kind, row.subKind), row.part)
            << row.kind << "/" << row.subKind;
    }
}

TEST(ThermalTrans, ResetCopyAndChoiceText) {
    CThermalTrans record = WallRecord();
    CThermalTrans copy;
    copy.CopyFrom(record);
    ExpectSameRecord(copy, record);
    // Copying a record onto itself keeps its values.
    copy.CopyFrom(copy);
    ExpectSameRecord(copy, record);

    copy.Reset();
    // Reset leaves the record the same as a default-constructed one.
    ExpectSameRecord(copy, CThermalTrans());
    EXPECT_EQ(copy.m_nPart, 0);
    EXPECT_EQ(copy.m_nSpecNo, 0);
    EXPECT_TRUE(copy.m_strPart.empty() && copy.m_strText1.empty() && copy.m_strText2.empty());
    EXPECT_EQ(copy.m_dU, 0.0);
    EXPECT_EQ(copy.m_dEta, 0.0);

    // For a wall part the text is spec number : U : text 1 : text 2.
    EXPECT_EQ(record.ChoiceText(), "12 : 0.53 : 充填断熱 : GW16K 100mm");
    CThermalTrans window;
    window.m_nPart = 400;
    window.m_nSpecNo = 3;
    window.m_dU = 2.33;
    window.m_dEta = 0.514;
    window.m_strText1 = "Low-E複層";
    window.m_strText2 = "unused";
    // For part 400 the eta value takes the place of text 2, rounded so that 0.514 shows as 0.51,
    // and text 2 is not shown at all.
    EXPECT_EQ(window.ChoiceText(), "3 : 2.33 : 0.51 : Low-E複層");
}

TEST(ThermalTrans, DeleteAllEmptiesTheList) {
    CThermalTransList list;
    list.push_back(std::make_unique<CThermalTrans>(WallRecord()));
    list.push_back(std::make_unique<CThermalTrans>());
    // Entries that are default-constructed are removed too.
    CThermalTrans::DeleteAll(list);
    EXPECT_TRUE(list.empty());
}

TEST(ThermalTransArchive, RecordIsByteExactAndRoundTrips) {
    CThermalTrans record = WallRecord();
    // The current record is the name "CThermalTrans", schema 1, the part code, then the body.
    std::string expected = ArStr("CThermalTrans") + ArU32(1) + ArI32(101) + BodyAfterPart(record);
    EXPECT_EQ(Hex(StoreRecord(record)), Hex(expected));
    // The part name goes out as CP932: 外壁 is 8A 4F 95 C7.
    EXPECT_NE(StoreRecord(record).find("\x04\x8A\x4F\x95\xC7"), std::string::npos);

    CThermalTrans read;
    // The 999 set before the load has to be overwritten by the stored 101.
    read.m_nPart = 999;
    LoadRecord(read, expected);
    ExpectSameRecord(read, record);

    CThermalTrans empty;
    CThermalTrans emptyRead = WallRecord();
    // Storing a default record and loading it over a filled one shows that empty strings and zero
    // values round-trip.
    LoadRecord(emptyRead, StoreRecord(empty));
    ExpectSameRecord(emptyRead, CThermalTrans());
}

TEST(ThermalTransArchive, ReadsTheLegacyRecordName) {
    CThermalTrans record = WallRecord();
    // Schema 1 of the old name had no part code: the record reads with none.
    CThermalTrans read = WallRecord();
    // The 500 set before the load has to become 0, because schema 1 of the old name carries no
    // part code.
    read.m_nPart = 500;
    LoadRecord(read, ArStr("CHeatParam") + ArU32(1) + BodyAfterPart(record));
    CThermalTrans expected = record;
    expected.m_nPart = 0;
    ExpectSameRecord(read, expected);

    for (std::uint32_t schema : {2u, 3u}) {
        CThermalTrans legacy;
        LoadRecord(legacy,
                   ArStr("CHeatParam") + ArU32(schema) + ArI32(203) + BodyAfterPart(record));
        expected.m_nPart = 203;
        ExpectSameRecord(legacy, expected);
        // Written back under the current name and schema.
        EXPECT_EQ(StoreRecord(legacy).substr(0, 18), ArStr("CThermalTrans") + ArU32(1));
    }
}

TEST(ThermalTransArchive, BadNamesSchemasAndShortRecords) {
    const std::string body = ArI32(101) + BodyAfterPart(WallRecord());
    struct Case {
        const char* what;
        std::string bytes;
        int cause;
        bool leftAsItWas;  // otherwise reset
    };
    // A name that is not recognised, or that is cut short, leaves the record as it was. Once the
    // name is accepted, any later failure, whether a schema outside 1 for the current name,
    // outside 1 to 3 for the legacy one, or a body that ends early, leaves the record reset.
    const std::vector<Case> cases = {
        {"unknown name", ArStr("CThermal") + ArU32(1) + body, CArchiveException::badClass, true},
        {"current name, schema 2", ArStr("CThermalTrans") + ArU32(2) + body,
         CArchiveException::badSchema, false},
        {"current name, schema 0", ArStr("CThermalTrans") + ArU32(0) + body,
         CArchiveException::badSchema, false},
        {"legacy name, schema 4", ArStr("CHeatParam") + ArU32(4) + body,
         CArchiveException::badSchema, false},
        {"legacy name, schema 0", ArStr("CHeatParam") + ArU32(0) + body,
         CArchiveException::badSchema, false},
        {"header only", ArStr("CThermalTrans") + ArU32(1), CArchiveException::endOfFile, false},
        {"name cut short",
         std::string("\x0D"
                     "CTherm"),
         CArchiveException::endOfFile, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CThermalTrans record = WallRecord();
        ExpectArchiveError(
            [&] {
                CArchive ar(CArchive::load, c.bytes);
                record.Serialize(ar);
            },
            c.cause);
        ExpectSameRecord(record, c.leftAsItWas ? WallRecord() : CThermalTrans());
    }
}

}  // namespace
