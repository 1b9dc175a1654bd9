// Settings files that are created whole or not at all, and never over an existing file.
#include <gtest/gtest.h>

#include "support/NewFile.h"
#include "support/TempDirectory.h"

namespace {

TEST(NewFileTest, CreatesTheFileWhole) {
    CTempDirectory dir;
    const std::string path = dir / "TPalette.bin";
    // The bytes contain NULs, so the length is passed explicitly; building from the literal alone
    // would stop at the first NUL.
    std::string bytes(
        "\x0b"
        "CDibPalette\0\0",
        14);
    ASSERT_TRUE(CreateNewFile(path, bytes));
    EXPECT_EQ(ReadBytes(path), bytes);
    // Only the final file is left, so no temporary file survives a successful create.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"TPalette.bin"}));  // no temporary left
}

TEST(NewFileTest, NeverChangesAnExistingFile) {
    CTempDirectory dir;
    const std::string path = dir / "TColorRef.bin";
    WriteBytes(path, "damaged");
    // An existing file makes the create fail with its bytes unchanged.
    EXPECT_FALSE(CreateNewFile(path, "new contents"));
    EXPECT_EQ(ReadBytes(path), "damaged");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"TColorRef.bin"}));
}

TEST(NewFileTest, FailsWithoutLeavingAnything) {
    CTempDirectory dir;
    EXPECT_FALSE(CreateNewFile(dir / "missing/TPalette.bin", "x"));
    // An empty path fails as well, and neither call leaves an entry.
    EXPECT_FALSE(CreateNewFile("", "x"));
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
