/*
 * Holds the backend-independent parts of the workbook automation: error recording for
 * implementations, the sheet-name rules, generated sheet names and the factory switch.
 * IsValidSheetName measures length with Utf16Length, which also rejects malformed UTF-8.
 * CreateWorkbookAutomation uses the one installed factory that SetWorkbookAutomationFactory swaps,
 * and falls back to the UNO backend when none is installed.
 */
#include "WorkbookAutomation.h"

#include "support/spreadsheet/UnoWorkbookAutomation.h"

namespace {

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of `text` in UTF-16 code units (what an .xls sheet name is limited in), or -1 when
// the text is not valid UTF-8.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte fixes the sequence length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3 and
        // 11110xxx 4. A continuation byte, or a byte 0xF8 or above, in lead position gives 0 and
        // fails.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > text.size())
            return -1;
        // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For "é" (C3 A9): 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9,
        // which counts as one unit.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return -1;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range
        // and surrogate halves.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return -1;
        // Code points above 0xFFFF take a surrogate pair, so they count twice toward the 31-unit
        // limit.
        units += code > 0xFFFF ? 2 : 1;
        i += length;
    }
    return units;
}

WorkbookAutomationFactory& InstalledFactory() {
    static WorkbookAutomationFactory factory;
    return factory;
}

}  // namespace

bool CWorkbookAutomation::Fail(std::string strDetail, std::string strMessage) {
    m_strLastErrorDetail = std::move(strDetail);
    m_strLastError = std::move(strMessage);
    return false;
}

void CWorkbookAutomation::ClearError() {
    m_strLastError.clear();
    m_strLastErrorDetail.clear();
}

bool SheetNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

bool IsValidSheetName(std::string_view name) {
    int length = Utf16Length(name);
    if (length < 1 || length > 31)
        return false;
    if (name.front() == '\'' || name.back() == '\'')
        return false;
    return name.find_first_of(":\\/?*[]") == std::string_view::npos;
}

std::string NewSheetName(const std::vector<std::string>& existing) {
    // Starts at count + 1 and climbs past taken names. With Sheet1 and Sheet3 it tries Sheet3 and
    // then returns Sheet4. The loop ends because only finitely many names can be taken.
    for (std::size_t n = existing.size() + 1;; ++n) {
        std::string candidate = "Sheet" + std::to_string(n);
        bool taken = false;
        for (const auto& name : existing)
            taken = taken || SheetNamesEqual(name, candidate);
        if (!taken)
            return candidate;
    }
}

std::unique_ptr<CWorkbookAutomation> CreateWorkbookAutomation() {
    if (InstalledFactory())
        return InstalledFactory()();
    return std::make_unique<CUnoWorkbookAutomation>();
}

WorkbookAutomationFactory SetWorkbookAutomationFactory(WorkbookAutomationFactory factory) {
    WorkbookAutomationFactory previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(factory);
    return previous;
}
