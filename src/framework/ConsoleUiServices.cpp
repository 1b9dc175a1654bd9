/*
 * Implements the UI services for a run without windows. MessageBox picks its answer from the fixed
 * yes/no setting and the button set, then prints a notice and the answer to the stream. File
 * choosers always report a cancel, and progress windows discard their lines. When the stream is
 * null nothing is printed, but answers are still returned.
 */
#include "ConsoleUiServices.h"

#include <string_view>

namespace {

// A progress window that ignores every line it is given.
class CSilentProgressWindow : public CProgressWindow {
public:
    void SetLine(int /*index*/, const std::string& /*text*/) override {}
};

// The label printed before each message; information and none both fall through to "message".
std::string_view IconLabel(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::stop:
            return "error";
        case MessageBoxIcon::question:
            return "question";
        case MessageBoxIcon::warning:
        case MessageBoxIcon::exclamation:
            return "warning";
        case MessageBoxIcon::information:
        case MessageBoxIcon::none:
            break;
    }
    return "message";
}

// Message texts carry Windows line breaks.
std::string WithoutCarriageReturns(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    // Only carriage returns are dropped; line feeds stay, so a multi-line text prints on several
    // lines.
    for (char c : text) {
        if (c != '\r')
            plain += c;
    }
    return plain;
}

}  // namespace

MessageBoxResult CConsoleUiServices::MessageBox(const CMessageBoxRequest& request) {
    // An OK-only box answers ok whatever the yes setting is.
    MessageBoxResult answer = MessageBoxResult::ok;
    switch (request.buttons) {
        case MessageBoxButtons::ok:
            break;
        case MessageBoxButtons::okCancel:
            answer = m_bAnswerYes ? MessageBoxResult::ok : MessageBoxResult::cancel;
            break;
        case MessageBoxButtons::yesNo:
        case MessageBoxButtons::yesNoCancel:
            // Yes/No/Cancel is never answered with cancel; the answer is no when the yes setting
            // is off.
            answer = m_bAnswerYes ? MessageBoxResult::yes : MessageBoxResult::no;
            break;
    }
    if (m_stream != nullptr) {
        // For example, icon warning, caption "Save" and text "A\r\nB" print "warning: Save: A" and
        // then "B" on the next line.
        std::string caption = request.caption.empty() ? "" : request.caption + ": ";
        // The label comes from a string_view with no guaranteed terminator, so it is passed with
        // an explicit length through "%.*s".
        std::fprintf(m_stream, "%.*s: %s%s\n", static_cast<int>(IconLabel(request.icon).size()),
                     IconLabel(request.icon).data(), caption.c_str(),
                     WithoutCarriageReturns(request.text).c_str());
        // An OK-only box prints no answer line, since it offered no choice.
        if (request.buttons != MessageBoxButtons::ok) {
            const char* said = answer == MessageBoxResult::yes  ? "Yes"
                               : answer == MessageBoxResult::no ? "No"
                               : answer == MessageBoxResult::ok ? "OK"
                                                                : "Cancel";
            std::fprintf(m_stream, "  (answered %s)\n", said);
        }
    }
    return answer;
}

std::optional<std::string> CConsoleUiServices::ChooseFile(const CFileDialogRequest& request) {
    if (m_stream != nullptr) {
        std::fprintf(m_stream, "file chooser not available, cancelled: %s\n",
                     request.title.c_str());
    }
    // Always empty, which callers see as the user cancelling.
    return std::nullopt;
}

std::unique_ptr<CProgressWindow> CConsoleUiServices::OpenProgress(int /*widthPixels*/,
                                                                  int /*lineCount*/) {
    return std::make_unique<CSilentProgressWindow>();
}
