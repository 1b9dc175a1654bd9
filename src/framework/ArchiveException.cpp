/*
 * Builds the exception's what() text from the cause's name and the detail, and turns cause, reason
 * and file name into the Japanese message shown to the user. The what() text is fixed at
 * construction, so setFileName changes only what GetErrorMessage returns. BadSchema and
 * UnencodableText construct an ordinary exception and then set the private reason. GetErrorMessage
 * checks that reason before it looks at the cause.
 */
#include "ArchiveException.h"

#include <string_view>

namespace {

std::string_view CauseName(CArchiveException::Cause cause) {
    switch (cause) {
        case CArchiveException::none: return "none";
        case CArchiveException::genericException: return "generic";
        case CArchiveException::readOnly: return "read only";
        case CArchiveException::endOfFile: return "end of file";
        case CArchiveException::writeOnly: return "write only";
        case CArchiveException::badIndex: return "bad index";
        case CArchiveException::badClass: return "bad class";
        case CArchiveException::badSchema: return "bad schema";
    }
    // A Cause holding an int that matches no enumerator falls through the switch and is named
    // "unknown".
    return "unknown";
}

std::string WhatText(CArchiveException::Cause cause, const std::string& detail) {
    std::string text = "archive error (";
    text += CauseName(cause);
    text += ")";
    // For example, badSchema with detail "Wall schema 9" gives "archive error (bad schema): Wall
    // schema 9"; an empty detail ends the text at the closing parenthesis.
    if (!detail.empty()) text += ": " + detail;
    return text;
}

}  // namespace

CArchiveException::CArchiveException(Cause cause, std::string detail)
    : std::runtime_error(WhatText(cause, detail)), m_cause(cause), m_detail(std::move(detail)) {}

CArchiveException CArchiveException::BadSchema(const std::string& className, std::uint32_t schema,
                                               std::uint32_t highestKnown) {
    CArchiveException error(badSchema, className + " schema " + std::to_string(schema));
    // Schema 5 with highestKnown 3 marks a newer version; a schema at or below highestKnown stays
    // ordinary, so the message suggests damage instead.
    if (schema > highestKnown) error.m_reason = Reason::newerVersion;
    return error;
}

CArchiveException CArchiveException::UnencodableText(const std::string& text) {
    // The offending text becomes the detail, which the message lists after its explanation.
    CArchiveException error(genericException, text);
    error.m_reason = Reason::unencodableText;
    return error;
}

std::string CArchiveException::GetErrorMessage() const {
    // The subject is the quoted file name, or a generic word for the file when no name was set.
    const std::string subject = m_fileName.empty() ? "ファイル" : "\"" + m_fileName + "\"";
    // Checked before the cause because UnencodableText uses genericException, which would
    // otherwise be reported as a damaged file.
    if (m_reason == Reason::unencodableText) {
        return subject + "に書き込めない文字が含まれています。次の文字列を確認してください。\n" + m_detail;
    }
    std::string text;
    switch (m_cause) {
        case endOfFile:
            text = subject + "は途中で終わっています。ファイルが壊れているか、書き込みが完了していません。";
            break;
        case badClass:
            text = subject + "は種類の分からないファイルか、このプログラムでは読めないデータを含んでいます。";
            break;
        case badSchema:
            text = m_reason == Reason::newerVersion
                       ? subject + "はこのプログラムより新しいバージョンで保存されているため、読み込めません。"
                       : subject + "は対応していない形式のデータを含んでいます。ファイルが壊れている可能性があります。";
            break;
        case badIndex:
        case genericException:
        case none:
            text = subject + "は壊れています。";
            break;
        case readOnly:
        case writeOnly:
            text = subject + "の読み書きで内部エラーが発生しました。";
            break;
    }
    // The detail goes on its own line in parentheses; the unencodable case has already returned
    // with its detail shown.
    if (!m_detail.empty()) text += "\n(" + m_detail + ")";
    return text;
}
