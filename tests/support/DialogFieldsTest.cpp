// Numbers and texts in dialog fields: formatting, reading, range checks and the focus on a
// field that failed its check.
#include <gtest/gtest.h>

#include <limits>

#include "support/DialogFields.h"
#include "support/FakeControlHost.h"

namespace {

// kEdit is the one control most tests add; its number also appears in the expected "focus: 8209"
// event below, so the two must change together.
constexpr int kEdit = 8209;
// kMissing is never added to any fake host, so each call that uses it tests the path for a control
// the dialog does not have.
constexpr int kMissing = 9999;

// One row of the real-number formatting table. A decimals of -1 gives six places, as printf does
// by default, and 21 lies past the accepted count, where 20 still works.
struct DoubleFormatCase {
    double value;
    int decimals;
    const char* expected;  // null: nothing is written
};

TEST(DialogFieldsTest, FormatsRealNumbersWithTheGivenDecimals) {
    const DoubleFormatCase cases[] = {
        {1.5, 2, "1.50"},     {1.5, -1, "1.500000"},
        {1.5, 21, nullptr},   {1.5, 20, "1.50000000000000000000"},
        {2.5, 0, "2"},  // halves go to the even neighbour, as printf rounds
        {-0.125, 2, "-0.12"}, {1234.5678, 5, "1234.56780"},
        {-0.0, 1, "-0.0"},
    };
    for (const DoubleFormatCase& c : cases) {
        std::optional<std::string> text = FormatFieldDouble(c.value, c.decimals);
        if (c.expected == nullptr)
            EXPECT_FALSE(text) << c.value << " with " << c.decimals;
        else
            EXPECT_EQ(text.value_or("<none>"), c.expected) << c.value << " with " << c.decimals;
    }
    // A number wider than the field's buffer is cut to what the buffer held.
    std::optional<std::string> huge = FormatFieldDouble(1e300, -1);
    // ASSERT rather than EXPECT because the next two lines dereference the optional.
    ASSERT_TRUE(huge);
    // 1e300 printed in full needs 301 digits plus ".000000", far more than the field holds, so the
    // result is cut to exactly kFieldNumberLimit characters rather than refused.
    EXPECT_EQ(huge->size(), kFieldNumberLimit);
    EXPECT_EQ(huge->substr(0, 2), "10");
}

// A format that is refused returns false and leaves the old text in place; every setter,
// EnableField included, returns false for a control that is not there.
TEST(DialogFieldsTest, SetFieldDoubleLeavesTheFieldAloneWhenItCannotFormat) {
    CFakeControlHost dlg;
    dlg.Add(kEdit, ControlKind::edit, "before");
    EXPECT_FALSE(SetFieldDouble(dlg, kEdit, 1.5, 21));
    EXPECT_EQ(dlg.At(kEdit).text, "before");
    EXPECT_TRUE(SetFieldDouble(dlg, kEdit, 1.5, 2));
    EXPECT_EQ(dlg.At(kEdit).text, "1.50");
    EXPECT_FALSE(SetFieldDouble(dlg, kMissing, 1.5, 2));
    EXPECT_FALSE(SetFieldInt(dlg, kMissing, 1));
    EXPECT_FALSE(SetFieldText(dlg, kMissing, "x"));
    EXPECT_FALSE(EnableField(dlg, kMissing, false));
    EXPECT_TRUE(EnableField(dlg, kEdit, false));
    EXPECT_FALSE(dlg.At(kEdit).enabled);
}

// Radix 16 is written with a "0x" prefix and radix 8 with a leading "0", while radix 2 and 36 get
// none. A negative value in radix 16 shows its 32-bit two's complement (-1 gives "0xffffffff"),
// but in radix 10 it keeps its sign. Any radix outside 2 to 36 gives no text.
TEST(DialogFieldsTest, FormatsIntegersInTheirRadix) {
    struct Case {
        std::int32_t value;
        int radix;
        const char* expected;
    };
    const Case cases[] = {
        {16, 16, "0x10"}, {8, 8, "010"},    {-1, 16, "0xffffffff"}, {-5, 10, "-5"},
        {5, 2, "101"},    {35, 36, "z"},    {0, 16, "0x0"},         {INT32_MIN, 10, "-2147483648"},
        {5, 1, nullptr},  {5, 37, nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> text = FormatFieldInt(c.value, c.radix);
        if (c.expected == nullptr)
            EXPECT_FALSE(text) << c.value << " in radix " << c.radix;
        else
            EXPECT_EQ(text.value_or("<none>"), c.expected) << c.value << " in radix " << c.radix;
    }
}

// The reader takes the longest readable prefix and finds the base as strtol does with base 0. The
// result is the number of characters used, leading blanks included ("  -42" uses 5). A value that
// does not fit in int32 is refused, even "0xFFFFFFFF", which fits 32 unsigned bits.
TEST(DialogFieldsTest, ReadsIntegersWithBaseDetection) {
    struct Case {
        const char* text;
        std::size_t used;  // 0: not a number, value untouched
        std::int32_t value;
    };
    const Case cases[] = {
        {"0x10", 4, 16},
        {"12abc", 2, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"  -42", 5, -42},
        {"+7", 2, 7},
        {"010", 3, 8},
        {"08", 1, 0},  // 8 is no octal digit: the number is the 0
        {"0x", 1, 0},  // no hexadecimal digit: the 0 again
        {"-0x10", 5, -16},
        {"2147483647", 10, INT32_MAX},
        {"-2147483648", 11, INT32_MIN},
        {"2147483648", 0, 0},
        {"0xFFFFFFFF", 0, 0},
        {"99999999999999999999999", 0, 0},
    };
    for (const Case& c : cases) {
        // 12345 is a sentinel: after a refusal the value must still hold it.
        std::int32_t value = 12345;
        EXPECT_EQ(ParseFieldInt(c.text, value), c.used) << c.text;
        EXPECT_EQ(value, c.used == 0 ? 12345 : c.value) << c.text;
    }
}

// Unlike the integer reader, the real reader refuses text with anything left over except blanks,
// so "1.5abc" gives 0. Trailing blanks are accepted but not counted: " -2.5e3 " has 8 characters
// and reports 7. NaN, infinities, hexadecimal forms and values that overflow a double are all
// refused.
TEST(DialogFieldsTest, ReadsOnlyFiniteDecimalRealNumbers) {
    struct Case {
        const char* text;
        std::size_t used;  // 0: refused, value untouched
        double value;
    };
    const Case cases[] = {
        {"1.5", 3, 1.5},     {" -2.5e3 ", 7, -2500.0},
        {".5", 2, 0.5},      {"5.", 2, 5.0},
        {"+3", 2, 3.0},      {"1E-2", 4, 0.01},
        {"nan", 0, 0},       {"NaN", 0, 0},
        {"-nan", 0, 0},      {"inf", 0, 0},
        {"-Infinity", 0, 0}, {"0x1p3", 0, 0},
        {"0x10", 0, 0},      {"1e400", 0, 0},
        {"-1e400", 0, 0},    {"1.5abc", 0, 0},
        {"1,5", 0, 0},       {"1 2", 0, 0},
        {"1e", 0, 0},        {".", 0, 0},
        {"-", 0, 0},         {"", 0, 0},
        {"   ", 0, 0},       {"１２", 0, 0},  // full-width digits
    };
    for (const Case& c : cases) {
        // Sentinel for the untouched value after a refusal.
        double value = 12345.0;
        EXPECT_EQ(ParseFieldDouble(c.text, value), c.used) << c.text;
        EXPECT_EQ(value, c.used == 0 ? 12345.0 : c.value) << c.text;
    }
}

TEST(DialogFieldsTest, ReadsNumbersFromFields) {
    CFakeControlHost dlg;
    dlg.Add(kEdit, ControlKind::edit, "0x10");
    std::int32_t number = 0;
    // The count returned is the number of characters read, the four of "0x10".
    EXPECT_EQ(GetFieldInt(dlg, kEdit, number), 4u);
    EXPECT_EQ(number, 16);
    EXPECT_EQ(GetFieldInt(dlg, kMissing, number), 0u);

    double real = 0.0;
    dlg.At(kEdit).text = "1500";
    EXPECT_EQ(GetFieldDouble(dlg, kEdit, real), 4u);
    EXPECT_EQ(real, 1500.0);
    // Longer than the field's buffer: not a number, even when it would read as one.
    dlg.At(kEdit).text = "1" + std::string(kFieldNumberLimit, '0');
    EXPECT_EQ(GetFieldDouble(dlg, kEdit, real), 0u);
    EXPECT_EQ(GetFieldDouble(dlg, kMissing, real), 0u);
}

// The size passed includes the terminating byte. With 6, only 5 bytes fit, so the third two-byte
// character is dropped whole rather than split. A size of 0 or a missing control returns false and
// leaves the string as it was.
TEST(DialogFieldsTest, GetFieldTextCutsToTheBufferAtACharacterBoundary) {
    CFakeControlHost dlg;
    dlg.Add(kEdit, ControlKind::edit, "あいう");  // 6 bytes in CP932
    std::string text = "untouched";
    EXPECT_FALSE(GetFieldText(dlg, kEdit, text, 0));
    EXPECT_FALSE(GetFieldText(dlg, kMissing, text, 100));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(GetFieldText(dlg, kEdit, text, 6));  // room for 5 bytes
    EXPECT_EQ(text, "あい");
    EXPECT_TRUE(GetFieldText(dlg, kEdit, text, 7));
    EXPECT_EQ(text, "あいう");
}

// Only check boxes, three-state boxes and radio buttons take or give a check state. For the other
// kinds both calls return false, state stays -1, and the stored check keeps its default
// BST_UNCHECKED, so nothing was written.
TEST(DialogFieldsTest, ChecksOnlyCheckableControls) {
    struct Case {
        ControlKind kind;
        bool checkable;
    };
    const Case cases[] = {
        {ControlKind::checkBox, true},    {ControlKind::threeStateBox, true},
        {ControlKind::radioButton, true}, {ControlKind::edit, false},
        {ControlKind::pushButton, false}, {ControlKind::comboBox, false},
    };
    for (const Case& c : cases) {
        CFakeControlHost dlg;
        dlg.Add(1, c.kind);
        EXPECT_EQ(SetCheck(dlg, 1, BST_INDETERMINATE), c.checkable);
        int state = -1;
        EXPECT_EQ(GetCheck(dlg, 1, state), c.checkable);
        EXPECT_EQ(state, c.checkable ? BST_INDETERMINATE : -1);
        EXPECT_EQ(dlg.At(1).check, c.checkable ? BST_INDETERMINATE : BST_UNCHECKED);
    }
    // A host with no controls at all: both calls fail without touching state.
    CFakeControlHost empty;
    int state = -1;
    EXPECT_FALSE(GetCheck(empty, 1, state));
    EXPECT_FALSE(SetCheck(empty, 1, BST_CHECKED));
}

// A failed check shows its message and then hands the focus to the field; a passed one shows
// nothing and leaves the focus alone.
TEST(DialogFieldsTest, RangeChecksFocusTheFieldThatFailed) {
    // The message is passed on unchanged; the expected event compares its exact text.
    const std::string message = "層高さを正しく入力してください。\n(0.001000～100.000000)";
    struct Case {
        const char* text;
        bool accepted;
    };
    // Both bounds are inclusive: "100" and "0.001" pass, values just outside fail. Unreadable,
    // non-finite and empty texts fail in the same way, with the message and the focus.
    const Case cases[] = {
        {"100", true},  {"0.001", true}, {"100.0001", false}, {"0.0009", false}, {"nan", false},
        {"inf", false}, {"abc", false},  {"", false},         {"-1e400", false},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so m_events holds only this case's events.
        CFakeControlHost dlg;
        dlg.Add(kEdit, ControlKind::edit, c.text);
        double value = -7.0;
        EXPECT_EQ(ReadFieldDoubleInRange(dlg, kEdit, 0.001, 100.0, message, value), c.accepted)
            << c.text;
        if (c.accepted) {
            EXPECT_TRUE(dlg.m_events.empty()) << c.text;
            EXPECT_NE(value, -7.0) << c.text;
        } else {
            // The order matters: the message first, then the focus on the field.
            EXPECT_EQ(dlg.m_events,
                      (std::vector<std::string>{"message: " + message, "focus: 8209"}))
                << c.text;
            EXPECT_EQ(value, -7.0) << c.text;
        }
    }
}

TEST(DialogFieldsTest, IntegerRangeChecksIncludeBothBounds) {
    const std::string message = "複写本数を正しく入力してください。\n(1～99)";
    struct Case {
        const char* text;
        bool accepted;
    };
    // "0x63" passes because the integer reader detects hexadecimal, and 0x63 is 99, the upper
    // bound itself.
    const Case cases[] = {{"1", true},    {"99", true}, {"0", false},
                          {"100", false}, {"x", false}, {"0x63", true}};
    for (const Case& c : cases) {
        CFakeControlHost dlg;
        dlg.Add(kEdit, ControlKind::edit, c.text);
        std::int32_t value = -7;
        EXPECT_EQ(ReadFieldIntInRange(dlg, kEdit, 1, 99, message, value), c.accepted) << c.text;
        // A failure always records exactly two events, the message and the focus.
        EXPECT_EQ(dlg.m_events.size(), c.accepted ? 0u : 2u) << c.text;
    }
}

TEST(DialogFieldsTest, ListCellsHoldNumbersAndCutLongTexts) {
    constexpr int kList = 8235;
    CFakeControlHost dlg;
    dlg.Add(kList, ControlKind::listView);
    dlg.Add(kEdit, ControlKind::edit);

    // The insert functions return the index of the row they created.
    EXPECT_EQ(InsertListItemInt(dlg, kList, 0, 1), 0);
    EXPECT_EQ(InsertListItem(dlg, kList, 1, "2"), 1);
    EXPECT_TRUE(SetListItemDouble(dlg, kList, 0, 1, 1.5, 5));
    // Refused because 21 decimals cannot be formatted. The row-0 expectation below shows that no
    // third cell was created.
    EXPECT_FALSE(SetListItemDouble(dlg, kList, 0, 2, 1.5, 21));
    // 255 in radix 16 is written as "0xff", the same form the field formatter uses.
    EXPECT_TRUE(SetListItemInt(dlg, kList, 1, 1, 255, 16));
    EXPECT_EQ(dlg.At(kList).rows,
              (std::vector<std::vector<std::string>>{{"1", "1.50000"}, {"2", "0xff"}}));

    std::int32_t value = 0;
    EXPECT_TRUE(GetListItemInt(dlg, kList, 1, 1, value));
    EXPECT_EQ(value, 255);
    // Column 6 does not exist in row 0, so the read fails.
    EXPECT_FALSE(GetListItemInt(dlg, kList, 0, 1 + 5, value));  // no such cell
    EXPECT_TRUE(SetListItemText(dlg, kList, 1, 2, "abc"));
    // The cell holds "abc", which is no number, so the read fails.
    EXPECT_FALSE(GetListItemInt(dlg, kList, 1, 2, value));

    // Cells hold at most 1,023 bytes in CP932, cut before a character that would not fit.
    std::string text(kListCellLimit - 1, 'a');
    EXPECT_TRUE(SetListItemText(dlg, kList, 0, 0, text + "あ"));
    EXPECT_EQ(dlg.At(kList).rows[0][0], text);
    std::string cell;
    // A buffer of 4 leaves room for 3 bytes after the terminator.
    EXPECT_TRUE(GetListItemText(dlg, kList, 0, 0, cell, 4));
    EXPECT_EQ(cell, "aaa");

    // Only list views have cells.
    EXPECT_EQ(InsertListItem(dlg, kEdit, 0, "x"), -1);
    EXPECT_FALSE(SetListItemText(dlg, kEdit, 0, 0, "x"));
    EXPECT_FALSE(GetListItemText(dlg, kMissing, 0, 0, cell, 10));
}

}  // namespace
