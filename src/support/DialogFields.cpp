/*
 * Reads and writes dialog fields through a CControlHost, so the same code serves real dialogs and
 * test tables. Numbers go through FormatFieldInt/FormatFieldDouble on the way in and
 * ParseFieldInt/ParseFieldDouble on the way out, and the field setters and getters wrap those
 * around the host's text calls. Text that is read back, and text placed in list cells, is cut to a
 * byte budget measured in its CP932 form. ReadFieldIntInRange and ReadFieldDoubleInRange add a
 * range check on top of the getters; on failure, FailField shows the message and then focuses the
 * field.
 */
#include "DialogFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "support/TextEncoding.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value of `c` as a digit of `base`, or -1.
int DigitValue(char c, int base) {
    // Letters count 10 to 35 in either case, and the final test turns any digit not below `base`
    // into -1: '9' in base 8 gives -1, as does 'g' in base 16.
    int digit = -1;
    if (c >= '0' && c <= '9')
        digit = c - '0';
    else if (c >= 'a' && c <= 'z')
        digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'Z')
        digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

bool Exists(const CControlHost& dlg, int id) {
    return dlg.GetControlKind(id) != ControlKind::none;
}

bool IsCheckable(ControlKind kind) {
    return kind == ControlKind::checkBox || kind == ControlKind::threeStateBox ||
           kind == ControlKind::radioButton;
}

std::string CutToCp932Bytes(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)  // a CP932 form is never longer than the UTF-8 one
        return text;
    return TruncateUtf8ToCp932Bytes(text, limit);
}

bool IsListView(const CControlHost& dlg, int id) {
    return dlg.GetControlKind(id) == ControlKind::listView;
}

}  // namespace

// Radixes outside 2 to 36 give no text, so every setter built on this one fails for them.
std::optional<std::string> FormatFieldInt(std::int32_t value, int radix) {
    if (radix < 2 || radix > 36)
        return std::nullopt;
    if (radix == 10)
        return std::to_string(value);
    // Other radixes print the value's 32-bit pattern, so -1 in radix 16 becomes "0xffffffff".
    // Thirty-two binary digits fit the buffer, and the "0" and "0x" prefixes added below are the
    // ones ParseFieldInt reads back.
    char digits[40];
    auto result =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(value), radix);
    std::string text(digits, result.ptr);
    if (radix == 8)
        return "0" + text;
    if (radix == 16)
        return "0x" + text;
    return text;
}

std::optional<std::string> FormatFieldDouble(double value, int decimals) {
    if (decimals > kMaxFieldDecimals)
        return std::nullopt;
    // A negative count of decimals means 6.
    if (decimals < 0)
        decimals = 6;
    // The largest double in fixed notation with 20 decimals takes 331 characters.
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Text longer than kFieldNumberLimit is cut to that many characters.
    if (text.size() > kFieldNumberLimit)
        text.resize(kFieldNumberLimit);
    return text;
}

// Returns the index just past the last digit (leading blanks included), or 0 on failure; text
// after the number is ignored. For example, "  -0x1F" gives -31 and returns 7.
std::size_t ParseFieldInt(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    // A leading 0 switches to octal. So "010" reads as 8, and "09" reads as 0 and returns 1,
    // because '9' is not an octal digit and ends the number.
    if (i < text.size() && text[i] == '0') {
        base = 8;
        // "0x" counts as a prefix only when a hexadecimal digit follows; otherwise the "0" is
        // the number.
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            DigitValue(text[i + 2], 16) >= 0) {
            base = 16;
            i += 2;
        }
    }
    // The bound allows -2147483648 but only +2147483647. Accumulation stops once the bound is
    // passed, so the 64-bit magnitude cannot wrap; the remaining digits are still consumed, and
    // the result is then failure.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    std::size_t digitsStart = i;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i], base);
        if (digit < 0)
            break;
        if (!overflow) {
            magnitude = magnitude * base + digit;
            overflow = magnitude > limit;
        }
    }
    if (i == digitsStart || overflow)
        return 0;
    // Negating in 64 bits lets a magnitude of 2^31 become INT32_MIN without overflowing.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return i;
}

// Unlike the integer parse, the text may hold nothing but trailing blanks after the number. The
// return value is the number's end, which excludes those blanks. Only decimal digits, one point
// and an exponent are scanned, so text such as "inf" or "nan" fails.
std::size_t ParseFieldDouble(std::string_view text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDecimalDigit(text[i]); ++i)
            ++digits;
    }
    // A bare sign, a lone "." or blank text fails here.
    if (digits == 0)
        return 0;
    // The exponent is consumed only when digits follow it; in "1e" the 'e' remains, and the check
    // below rejects it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDecimalDigit(text[exponent])) {
            while (exponent < text.size() && IsDecimalDigit(text[exponent]))
                ++exponent;
            i = exponent;
        }
    }
    const std::size_t numberEnd = i;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return 0;

    double magnitude = 0.0;
    auto result = std::from_chars(text.data() + numberStart, text.data() + numberEnd, magnitude,
                                  std::chars_format::general);
    // An exponent out of range, as in "1e400", makes from_chars report an error, and any result
    // that is not finite also fails. Either way `value` is left unchanged.
    if (result.ec != std::errc() || result.ptr != text.data() + numberEnd ||
        !std::isfinite(magnitude))
        return 0;
    value = negative ? -magnitude : magnitude;
    return numberEnd;
}

bool EnableField(CControlHost& dlg, int id, bool enable) {
    if (!Exists(dlg, id))
        return false;
    dlg.EnableControl(id, enable);
    return true;
}

bool SetFieldText(CControlHost& dlg, int id, const std::string& text) {
    if (!Exists(dlg, id))
        return false;
    dlg.SetControlText(id, text);
    return true;
}

bool SetFieldInt(CControlHost& dlg, int id, std::int32_t value, int radix) {
    std::optional<std::string> text = FormatFieldInt(value, radix);
    return text && SetFieldText(dlg, id, *text);
}

bool SetFieldDouble(CControlHost& dlg, int id, double value, int decimals) {
    std::optional<std::string> text = FormatFieldDouble(value, decimals);
    return text && SetFieldText(dlg, id, *text);
}

// `size` counts a terminator, as with a C buffer, so at most size - 1 bytes of the CP932 form are
// kept, and a size of 0 fails.
bool GetFieldText(CControlHost& dlg, int id, std::string& text, std::size_t size) {
    if (size == 0 || !Exists(dlg, id))
        return false;
    text = CutToCp932Bytes(dlg.GetControlText(id), size - 1);
    return true;
}

std::size_t GetFieldInt(CControlHost& dlg, int id, std::int32_t& value) {
    if (!Exists(dlg, id))
        return 0;
    std::string text = dlg.GetControlText(id);
    // Only the first kFieldNumberLimit characters are parsed, and text after the number is
    // ignored; the double getter below instead rejects both.
    return ParseFieldInt(std::string_view(text).substr(0, kFieldNumberLimit), value);
}

std::size_t GetFieldDouble(CControlHost& dlg, int id, double& value) {
    if (!Exists(dlg, id))
        return 0;
    std::string text = dlg.GetControlText(id);
    // No number takes more room than the field's buffer; a longer text is not a number.
    if (text.size() > kFieldNumberLimit)
        return 0;
    return ParseFieldDouble(text, value);
}

bool GetCheck(CControlHost& dlg, int id, int& state) {
    // None of the checkable kinds is none, so this test also covers a missing control.
    if (!IsCheckable(dlg.GetControlKind(id)))
        return false;
    state = dlg.GetCheckState(id);
    return true;
}

bool SetCheck(CControlHost& dlg, int id, int state) {
    if (!IsCheckable(dlg.GetControlKind(id)))
        return false;
    dlg.SetCheckState(id, state);
    return true;
}

// Always returns false, so that a check can end with `return FailField(...)`.
bool FailField(CControlHost& dlg, int id, const std::string& message) {
    // The box first: it takes the focus while it is open, and the field has to have it after.
    dlg.ShowFieldMessage(message);
    if (Exists(dlg, id))
        dlg.FocusControl(id);
    return false;
}

bool ReadFieldDoubleInRange(CControlHost& dlg, int id, double minimum, double maximum,
                            const std::string& message, double& value) {
    double read = 0.0;
    // Both bounds are inclusive. On any failure `value` keeps its old contents.
    if (GetFieldDouble(dlg, id, read) == 0 || !(read >= minimum && read <= maximum))
        return FailField(dlg, id, message);
    value = read;
    return true;
}

bool ReadFieldIntInRange(CControlHost& dlg, int id, std::int32_t minimum, std::int32_t maximum,
                         const std::string& message, std::int32_t& value) {
    std::int32_t read = 0;
    if (GetFieldInt(dlg, id, read) == 0 || read < minimum || read > maximum)
        return FailField(dlg, id, message);
    value = read;
    return true;
}

int InsertListItem(CControlHost& dlg, int id, int row, const std::string& text) {
    if (!IsListView(dlg, id))
        return -1;
    // Inserted text is cut to kListCellLimit bytes in its CP932 form.
    return dlg.InsertListRow(id, row, CutToCp932Bytes(text, kListCellLimit));
}

int InsertListItemInt(CControlHost& dlg, int id, int row, std::int32_t value, int radix) {
    std::optional<std::string> text = FormatFieldInt(value, radix);
    return text ? InsertListItem(dlg, id, row, *text) : -1;
}

bool SetListItemText(CControlHost& dlg, int id, int row, int column, const std::string& text) {
    if (!IsListView(dlg, id))
        return false;
    return dlg.SetListCellText(id, row, column, CutToCp932Bytes(text, kListCellLimit));
}

bool SetListItemInt(CControlHost& dlg, int id, int row, int column, std::int32_t value, int radix) {
    std::optional<std::string> text = FormatFieldInt(value, radix);
    return text && SetListItemText(dlg, id, row, column, *text);
}

bool SetListItemDouble(CControlHost& dlg, int id, int row, int column, double value, int decimals) {
    std::optional<std::string> text = FormatFieldDouble(value, decimals);
    return text && SetListItemText(dlg, id, row, column, *text);
}

bool GetListItemText(CControlHost& dlg, int id, int row, int column, std::string& text,
                     std::size_t size) {
    if (size == 0 || !IsListView(dlg, id))
        return false;
    std::string cell;
    if (!dlg.GetListCellText(id, row, column, cell))
        return false;
    // The text is cut to the smaller of the caller's room and the cell limit.
    text = CutToCp932Bytes(cell, std::min(size - 1, kListCellLimit));
    return true;
}

bool GetListItemInt(CControlHost& dlg, int id, int row, int column, std::int32_t& value) {
    std::string cell;
    // A size of kListCellLimit + 1 leaves room for a whole cell. Success only needs a number at
    // the start of the cell, since anything after it is ignored.
    if (!GetListItemText(dlg, id, row, column, cell, kListCellLimit + 1))
        return false;
    return ParseFieldInt(cell, value) > 0;
}
