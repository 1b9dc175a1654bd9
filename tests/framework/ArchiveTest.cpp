// Byte-exact layout and round trips of the object archive.
#include <gtest/gtest.h>

#include <cstring>

#include "ArchiveTestClasses.h"
#include "ArchiveTestSupport.h"

namespace {

// Integers are written little-endian in two's complement, so -2 as int16 is FE FF. A double is
// written as its eight IEEE 754 bytes, which for 1.5 end in F8 3F.
TEST(ArchiveNumbers, AreLittleEndianAndRoundTrip) {
    std::string out;
    CArchive ar(CArchive::store, out);
    ar << std::uint8_t{0xAB} << std::int8_t{-2} << std::uint16_t{0x1234} << std::int16_t{-2}
       << std::uint32_t{0x12345678} << std::int32_t{-3} << 1.5;
    EXPECT_EQ(Hex(out), Hex(Bytes({0xAB, 0xFE, 0x34, 0x12, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12,
                                   0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F})));

    CArchive in(CArchive::load, out);
    std::uint8_t u8 = 0;
    std::int8_t i8 = 0;
    std::uint16_t u16 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    double d = 0;
    in >> u8 >> i8 >> u16 >> i16 >> u32 >> i32 >> d;
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x12345678u);
    EXPECT_EQ(i32, -3);
    EXPECT_EQ(d, 1.5);
    // Reading back must use up exactly what was written.
    EXPECT_TRUE(in.AtEnd());
}

struct StringLengthCase {
    std::size_t length;
    std::string prefix;
};

TEST(ArchiveStrings, LengthPrefixesUseEveryEscape) {
    // Lengths up to 254 take one byte. 0xFF escapes to a 16-bit length up to 0xFFFD, and 0xFFFF
    // there escapes again to 32 bits. 65534 needs the 32-bit form because 0xFFFE is the UTF-16
    // marker. 70000 is 0x11170, written as 70 11 01 00.
    const StringLengthCase cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {0xFFFD, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        std::string out;
        CArchive ar(CArchive::store, out);
        ar << text;
        // After the prefix comes exactly one byte per ASCII character, nothing more.
        ASSERT_EQ(out.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Hex(out.substr(0, c.prefix.size())), Hex(c.prefix));

        CArchive in(CArchive::load, out);
        std::string back;
        in >> back;
        EXPECT_EQ(back, text);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ArchiveStrings, JapaneseTextIsCp932OnDiskAndCountedInBytes) {
    std::string out;
    CArchive ar(CArchive::store, out);
    // Five characters take ten bytes in CP932, and the leading length 0x0A counts those bytes, not
    // the characters.
    ar << std::string("壁・基礎～");
    EXPECT_EQ(Hex(out), Hex(Bytes({0x0A, 0x95, 0xC7, 0x81, 0x45, 0x8A, 0xEE, 0x91, 0x62, 0x81,
                                   0x60})));
    CArchive in(CArchive::load, out);
    std::string back;
    in >> back;
    EXPECT_EQ(back, "壁・基礎～");
}

TEST(ArchiveStrings, Utf16MarkerReadsWideText) {
    // 0xFF, then 0xFFFE marks UTF-16; the length in characters follows with its own escapes.
    std::string shortForm = Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42, 0x30});
    std::string longForm = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01});
    for (int i = 0; i < 256; ++i) longForm += Bytes({0x42, 0x30});

    std::string back;
    CArchive a(CArchive::load, shortForm);
    a >> back;
    // UTF-16 text comes back as UTF-8.
    EXPECT_EQ(back, "Aあ");
    EXPECT_TRUE(a.AtEnd());

    CArchive b(CArchive::load, longForm);
    b >> back;
    std::string expected;
    for (int i = 0; i < 256; ++i) expected += "あ";
    EXPECT_EQ(back, expected);
    EXPECT_TRUE(b.AtEnd());
}

TEST(ArchiveStrings, TextWithoutCp932FormIsRefusedNotDropped) {
    std::string out;
    CArchive ar(CArchive::store, out);
    ar.SetFileName("house.tam");
    try {
        // The text has no CP932 form, so writing throws genericException with both the text and
        // the file name in its message.
        ar << std::string("room €1");
        FAIL() << "an unencodable text was written";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::genericException);
        EXPECT_NE(e.GetErrorMessage().find("room €1"), std::string::npos);
        EXPECT_NE(e.GetErrorMessage().find("house.tam"), std::string::npos);
    }
    // Not even the length prefix is written, so a refused string leaves the output as it was.
    EXPECT_TRUE(out.empty());
}

TEST(ArchiveStrings, RawStringsKeepTheirBytes) {
    std::string reserved = Bytes({0x81, 0x00, 0xFF, 0x85, 0x40});  // not valid CP932 text
    std::string out;
    CArchive ar(CArchive::store, out);
    // Raw strings skip the CP932 conversion, so bytes that are not valid text round-trip
    // unchanged.
    ar.WriteRawString(reserved);
    CArchive in(CArchive::load, out);
    EXPECT_EQ(Hex(in.ReadRawString()), Hex(reserved));
}

TEST(ArchiveCounts, UseTheU32EscapeFrom0xFFFF) {
    // Counts are 16-bit, and 0xFFFF escapes to a 32-bit count. So 0xFFFF itself takes six bytes,
    // while 0xFFFE still fits in two.
    const std::pair<std::size_t, std::string> cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& [count, bytes] : cases) {
        SCOPED_TRACE(count);
        std::string out;
        CArchive ar(CArchive::store, out);
        ar.WriteCount(count);
        EXPECT_EQ(Hex(out), Hex(bytes));
        CArchive in(CArchive::load, out);
        EXPECT_EQ(in.ReadCount(0), count);
    }
}

// The bytes a CTestItem writes after its class record or class reference.
std::string ItemBody(const std::string& name, std::int32_t value, std::uint16_t children = 0) {
    // Follows CTestItem's stored form: its class header (name length 9, the name, schema 2), a
    // one-byte name length with the name, the 32-bit value and a 16-bit child count, the last two
    // copied from memory.
    std::string body = Bytes({9}) + "CTestItem" + Bytes({2, 0, 0, 0});
    body += static_cast<char>(name.size()) + name;
    body.append(reinterpret_cast<const char*>(&value), 4);
    body.append(reinterpret_cast<const char*>(&children), 2);
    return body;
}

TEST(ArchiveObjects, ClassRecordThenClassReferenceThenObjectReference) {
    CTestItem first;
    first.m_strName = "a";
    first.m_nValue = 1;
    CTestItem second;
    second.m_strName = "b";
    second.m_nValue = 2;

    std::string out;
    CArchive ar(CArchive::store, out);
    // The first write emits the class record and a body. The second writes the class reference
    // 0x8001 (class index 1 with the high bit set) before its body. The third writes only the
    // object reference 0x0002, and nullptr writes 0x0000.
    ar.WriteObject(&first);
    ar.WriteObject(&second);
    ar.WriteObject(&first);
    ar.WriteObject(nullptr);

    // Index 1 is the class, 2 the first object, 3 the second.
    std::string expected = Bytes({0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}) + "CTestItem" +
                           ItemBody("a", 1) + Bytes({0x01, 0x80}) + ItemBody("b", 2) +
                           Bytes({0x02, 0x00}) + Bytes({0x00, 0x00});
    EXPECT_EQ(Hex(out), Hex(expected));
}

TEST(ArchiveObjects, TreeRoundTripsWithDerivedClasses) {
    CTestItem root;
    root.m_strName = "屋根";
    root.m_nValue = 7;
    auto special = std::make_unique<CTestSpecialItem>();
    special->m_strName = "窓";
    special->m_dExtra = 0.25;
    special->m_children.push_back(std::make_unique<CTestItem>());
    root.m_children.push_back(std::move(special));
    root.m_children.push_back(std::make_unique<CTestItem>());

    std::string out;
    CArchive ar(CArchive::store, out);
    ar.WriteObject(&root);

    CArchive in(CArchive::load, out);
    auto back = in.ReadOwned<CTestItem>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back->m_strName, "屋根");
    EXPECT_EQ(back->m_nValue, 7);
    ASSERT_EQ(back->m_children.size(), 2u);
    auto* readSpecial = dynamic_cast<CTestSpecialItem*>(back->m_children[0].get());
    ASSERT_NE(readSpecial, nullptr);
    EXPECT_EQ(readSpecial->m_strName, "窓");
    EXPECT_EQ(readSpecial->m_dExtra, 0.25);
    EXPECT_EQ(readSpecial->m_children.size(), 1u);
    EXPECT_EQ(back->m_children[1]->GetRuntimeClass(), CTestItem::GetThisClass());

    std::string again;
    CArchive ar2(CArchive::store, again);
    ar2.WriteObject(back.get());
    // Writing the read tree again gives the same bytes, so a round trip loses nothing the writer
    // stores.
    EXPECT_EQ(Hex(again), Hex(out));
}

TEST(ArchiveObjects, IndicesPast0x7FFEUseBigTags) {
    // 0x7FFF items (indices 2 .. 0x8000 after the class at 1) push the next indices past the
    // 16-bit range: the second class lands at 0x8001.
    const std::size_t itemCount = 0x7FFF;
    std::vector<std::unique_ptr<CTestItem>> items;
    for (std::size_t i = 0; i < itemCount; ++i) items.push_back(std::make_unique<CTestItem>());
    CTestOther other1;
    other1.m_wCode = 11;
    CTestOther other2;
    other2.m_wCode = 22;

    std::string out;
    CArchive ar(CArchive::store, out);
    for (const auto& item : items) ar.WriteObject(item.get());
    std::size_t itemsEnd = out.size();
    ar.WriteObject(&other1);  // new class record (always the 0xFFFF tag), class 0x8001, object 0x8002
    std::size_t otherEnd = out.size();
    ar.WriteObject(&other2);  // big class reference, object 0x8003
    std::size_t other2End = out.size();
    ar.WriteObject(&other1);  // big object reference

    // A new class is still introduced with FF FF, then schema 1 and the name length 10.
    EXPECT_EQ(Hex(out.substr(itemsEnd, 6)), Hex(Bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00})));
    // Past 0x7FFE a reference uses the escape 0x7FFF and a 32-bit value. For a class that value is
    // 0x80008001: index 0x8001 with the top bit marking a class.
    EXPECT_EQ(Hex(out.substr(otherEnd, 6)), Hex(Bytes({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80})));
    // An escaped object reference is the bare index, here 0x00008002 for other1.
    EXPECT_EQ(Hex(out.substr(other2End)), Hex(Bytes({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x00})));

    // Reading back: the owned objects come back; the trailing reference is refused as owned.
    CArchive in(CArchive::load, out);
    for (std::size_t i = 0; i < itemCount; ++i) ASSERT_TRUE(in.ReadOwned<CTestItem>());
    auto back1 = in.ReadOwned<CTestOther>();
    auto back2 = in.ReadOwned<CTestOther>();
    ASSERT_TRUE(back1 && back2);
    EXPECT_EQ(back1->m_wCode, 11);
    EXPECT_EQ(back2->m_wCode, 22);
    // The last entry refers to an object already read, and ReadOwned refuses it with badIndex.
    ExpectArchiveError([&] { in.ReadOwned<CTestOther>(); }, CArchiveException::badIndex);
}

// ReadClassHeader accepts only the exact expected name, case included, and a schema from the
// lowest to the highest given, here 1 to 2. It returns the schema it read.
TEST(ArchiveClassHeader, NamesAndSchemasAreChecked) {
    struct Case {
        const char* what;
        std::string name;
        std::uint32_t schema;
        int expectedCause;  // 0: reads
        const char* messagePart;
    };
    const Case cases[] = {
        {"current schema", "CTestItem", 2, 0, ""},
        {"older schema", "CTestItem", 1, 0, ""},
        {"other class", "CTestOther", 2, CArchiveException::badClass, "種類"},
        {"case differs", "CTESTITEM", 2, CArchiveException::badClass, "種類"},
        {"newer schema", "CTestItem", 3, CArchiveException::badSchema, "新しいバージョン"},
        {"schema zero", "CTestItem", 0, CArchiveException::badSchema, "対応していない"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string data;
        CArchive ar(CArchive::store, data);
        ar.WriteClassHeader(c.name, VERSIONABLE_SCHEMA | c.schema);
        // Only the plain schema is stored; the VERSIONABLE_SCHEMA flag is not part of the four
        // bytes.
        EXPECT_EQ(Hex(data.substr(data.size() - 4)),
                  Hex(Bytes({static_cast<int>(c.schema), 0, 0, 0})));
        CArchive in(CArchive::load, data);
        in.SetFileName("plan.tam");
        if (c.expectedCause == 0) {
            EXPECT_EQ(in.ReadClassHeader("CTestItem", 1, 2), c.schema);
            continue;
        }
        try {
            in.ReadClassHeader("CTestItem", 1, 2);
            ADD_FAILURE() << "header was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.cause(), c.expectedCause);
            EXPECT_NE(e.GetErrorMessage().find(c.messagePart), std::string::npos)
                << e.GetErrorMessage();
            // Every refusal message names the file in double quotes.
            EXPECT_NE(e.GetErrorMessage().find("\"plan.tam\""), std::string::npos);
        }
    }
}

TEST(ArchiveObjects, OlderSchemaKeepsResetValues) {
    // A schema 1 item holds a name and a child count but no value, so the reader leaves m_nValue
    // at its reset value of -1.
    std::string data = Bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + "CTestItem" + Bytes({9}) +
                       "CTestItem" + Bytes({1, 0, 0, 0, 1}) + "z" + Bytes({0, 0});
    CArchive in(CArchive::load, data);
    auto item = in.ReadOwned<CTestItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_strName, "z");
    EXPECT_EQ(item->m_nValue, -1);
    EXPECT_TRUE(in.AtEnd());
}

TEST(ArchiveModes, WrongDirectionIsAnError) {
    std::string data;
    CArchive out(CArchive::store, data);
    std::uint8_t byte = 0;
    // A storing archive refuses reads with writeOnly, and a loading archive refuses writes with
    // readOnly.
    ExpectArchiveError([&] { out >> byte; }, CArchiveException::writeOnly);
    CArchive in(CArchive::load, std::string_view("\x01"));
    ExpectArchiveError([&] { in << byte; }, CArchiveException::readOnly);
}

}  // namespace
