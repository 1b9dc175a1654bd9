// Damaged archives end in an archive error: never a crash, a hang or an allocation beyond the data.
#include <gtest/gtest.h>

#include "ArchiveTestClasses.h"
#include "ArchiveTestSupport.h"

namespace {

// Builds a new-class record: the FF FF tag, a 16-bit schema, then the name's length as two bytes,
// low byte first, and the name.
std::string ClassRecord(const std::string& name, int schema = 2) {
    return Bytes({0xFF, 0xFF, schema, 0x00, static_cast<int>(name.size()), 0x00}) + name;
}

// Builds the header an item writes at the start of its own data: a one-byte name length, the name
// and a 32-bit schema.
std::string ItemHeader(int schema = 2) { return Bytes({9}) + "CTestItem" + Bytes({schema, 0, 0, 0}); }

// A valid archive: a small tree of items with texts and a derived class.
std::string SampleArchive() {
    CTestItem root;
    root.m_strName = "外壁";
    root.m_nValue = 3;
    // Three derived children, each with a plain grandchild, give the archive class records, class
    // references and nested objects to damage.
    for (int i = 0; i < 3; ++i) {
        auto child = std::make_unique<CTestSpecialItem>();
        child->m_strName = "child" + std::to_string(i);
        child->m_children.push_back(std::make_unique<CTestItem>());
        root.m_children.push_back(std::move(child));
    }
    std::string out;
    CArchive ar(CArchive::store, out);
    ar.WriteObject(&root);
    return out;
}

// Reads an archive the way a document would: one owned root item, then nothing left over.
void ReadRoot(std::string_view data) {
    CArchive in(CArchive::load, data);
    auto root = in.ReadOwned<CTestItem>();
    // A missing root is turned into an archive error, so every failed read ends the same way.
    if (!root) in.Fail(CArchiveException::genericException, "no root");
}

TEST(ArchiveDamage, EveryTruncationIsAnArchiveError) {
    std::string data = SampleArchive();
    // The whole archive must read without error first. Each proper prefix, down to empty, must
    // then fail as endOfFile.
    ReadRoot(data);
    for (std::size_t length = 0; length < data.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectArchiveError([&] { ReadRoot(std::string_view(data).substr(0, length)); },
                           CArchiveException::endOfFile);
    }
}

TEST(ArchiveDamage, EveryOverwrittenByteReadsOrFailsCleanly) {
    // Any outcome but an archive error or a clean read (a crash, another exception, a sanitizer
    // report) fails the test.
    const std::string data = SampleArchive();
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Six values per byte cover zero, both sides of the sign boundary and all-ones. An archive
        // error counts as an acceptable outcome.
        for (int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            std::string damaged = data;
            damaged[i] = static_cast<char>(value);
            try {
                ReadRoot(damaged);
            } catch (const CArchiveException&) {
            }
        }
    }
}

struct DamageCase {
    const char* what;
    std::string data;
    CArchiveException::Cause cause;
};

TEST(ArchiveDamage, TableOfDamagedInputs) {
    const std::string item = ClassRecord("CTestItem");
    std::string deep;
    // Each link after the first refers back to class 1 with a class reference, has an empty name
    // and a value of 0, and claims one child, which is the next link. The chain runs five levels
    // past nMaxObjectDepth, so the depth limit must stop it.
    for (int i = 0; i < CArchive::nMaxObjectDepth + 5; ++i) {
        deep += (i == 0 ? item : Bytes({0x01, 0x80})) + ItemHeader() + Bytes({0, 0, 0, 0, 0, 1, 0});
    }
    // The lengths and counts of about four billion must end as endOfFile once the data runs out,
    // not as an attempt to allocate that much.
    const DamageCase cases[] = {
        {"empty file", "", CArchiveException::endOfFile},
        {"unknown class", ClassRecord("CNoSuchClass"), CArchiveException::badClass},
        {"class name too long", ClassRecord(std::string(200, 'C')), CArchiveException::badClass},
        {"non-serializable class name", ClassRecord("CObject"), CArchiveException::badClass},
        {"unrelated class where an item belongs",
         ClassRecord("CTestOther") + Bytes({10}) + "CTestOther" + Bytes({1, 0, 0, 0, 0, 0}),
         CArchiveException::badClass},
        {"class reference before any class", Bytes({0x05, 0x80}), CArchiveException::badIndex},
        {"class reference to an object",
         item + ItemHeader() + Bytes({0, 0, 0, 0, 0, 1, 0}) + Bytes({0x02, 0x80}),
         CArchiveException::badIndex},
        {"reference where an owned object belongs", Bytes({0x01, 0x00}),
         CArchiveException::badIndex},
        {"big class reference out of range", Bytes({0xFF, 0x7F, 0x00, 0x00, 0x00, 0xFF}),
         CArchiveException::badIndex},
        {"big class reference zero", Bytes({0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80}),
         CArchiveException::badIndex},
        {"string of 4 GiB", item + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         CArchiveException::endOfFile},
        {"UTF-16 string of 4 GiB characters",
         item + Bytes({9}) + "CTestItem" + Bytes({2, 0, 0, 0}) +
             Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         CArchiveException::endOfFile},
        {"count of 4 G children",
         item + ItemHeader() + Bytes({0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         CArchiveException::endOfFile},
        {"name not CP932", item + ItemHeader() + Bytes({2, 0x85, 0x40, 0, 0, 0, 0, 0, 0}),
         CArchiveException::genericException},
        {"name UTF-16 with a lone surrogate",
         item + ItemHeader() + Bytes({0xFF, 0xFE, 0xFF, 1, 0x00, 0xD8, 0, 0, 0, 0, 0, 0}),
         CArchiveException::genericException},
        {"header of another class", item + Bytes({10}) + "CTestOther" + Bytes({2, 0, 0, 0}),
         CArchiveException::badClass},
        {"header schema from the future", item + ItemHeader(9), CArchiveException::badSchema},
        {"null child", item + ItemHeader() + Bytes({0, 0, 0, 0, 0, 1, 0, 0, 0}),
         CArchiveException::badIndex},
        {"objects nested too deep", deep, CArchiveException::genericException},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectArchiveError([&] { ReadRoot(c.data); }, c.cause);
    }
}

TEST(ArchiveDamage, MessagesNameTheFileAndSayWhatHappened) {
    std::string data = ClassRecord("CTestItem");
    CArchive in(CArchive::load, data);
    // The file name set here must reach the exception and its message. The read stops right after
    // the class record, where the item's data is missing.
    in.SetFileName("/home/user/家.tam");
    try {
        in.ReadOwned<CTestItem>();
        FAIL() << "no error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.cause(), CArchiveException::endOfFile);
        EXPECT_EQ(e.fileName(), "/home/user/家.tam");
        EXPECT_NE(e.GetErrorMessage().find("途中で終わって"), std::string::npos);
    }
}

}  // namespace
