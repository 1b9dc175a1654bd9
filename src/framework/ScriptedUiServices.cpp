/*
 * Each request is turned into a line of text, answered from the front of a deque script, and then
 * logged. The log is the transcript plus a record of each kind, and both share the sequence number
 * that Record returns. A progress window holds a weak_ptr to a shared pointer back to these
 * services. A window that closes or writes after the services are destroyed therefore does
 * nothing. The wait cursor nests by a counter, and only the outermost begin and end are logged.
 */
#include "ScriptedUiServices.h"

#include <utility>

namespace {

// This is the fallback when the script gives nothing usable: OK for an OK box, No for a Yes/No
// box, and Cancel for any box with a Cancel button.
MessageBoxResult CautiousAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::ok:
            return MessageBoxResult::ok;
        case MessageBoxButtons::yesNo:
            return MessageBoxResult::no;
        case MessageBoxButtons::okCancel:
        case MessageBoxButtons::yesNoCancel:
            break;
    }
    return MessageBoxResult::cancel;
}

// Tells whether the box has a button for the answer. For Yes/No/Cancel, that means anything except
// OK.
bool Offers(MessageBoxButtons buttons, MessageBoxResult answer) {
    switch (buttons) {
        case MessageBoxButtons::ok:
            return answer == MessageBoxResult::ok;
        case MessageBoxButtons::okCancel:
            return answer == MessageBoxResult::ok || answer == MessageBoxResult::cancel;
        case MessageBoxButtons::yesNo:
            return answer == MessageBoxResult::yes || answer == MessageBoxResult::no;
        case MessageBoxButtons::yesNoCancel:
            return answer != MessageBoxResult::ok;
    }
    return false;
}

}  // namespace

const char* ToString(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::ok:
            return "ok";
        case MessageBoxButtons::okCancel:
            return "okcancel";
        case MessageBoxButtons::yesNo:
            return "yesno";
        case MessageBoxButtons::yesNoCancel:
            return "yesnocancel";
    }
    return "?";
}

const char* ToString(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::none:
            return "none";
        case MessageBoxIcon::stop:
            return "stop";
        case MessageBoxIcon::question:
            return "question";
        case MessageBoxIcon::warning:
            return "warning";
        case MessageBoxIcon::exclamation:
            return "exclamation";
        case MessageBoxIcon::information:
            return "information";
    }
    return "?";
}

const char* ToString(MessageBoxResult result) {
    switch (result) {
        case MessageBoxResult::ok:
            return "ok";
        case MessageBoxResult::cancel:
            return "cancel";
        case MessageBoxResult::yes:
            return "yes";
        case MessageBoxResult::no:
            return "no";
    }
    return "?";
}

class CScriptedUiServices::CRecordingProgressWindow : public CProgressWindow {
public:
    CRecordingProgressWindow(std::weak_ptr<CScriptedUiServices*> owner, int window)
        : m_owner(std::move(owner)), m_nWindow(window) {}
    ~CRecordingProgressWindow() override {
        // The close is logged only while the services' token still exists. A window that outlives
        // the services closes without a transcript line.
        if (auto owner = m_owner.lock())
            (*owner)->ProgressClosed(m_nWindow);
    }

    void SetLine(int index, const std::string& text) override {
        // An index below zero, or at kMaxLines or above, is dropped without a transcript line.
        if (index < 0 || index >= kMaxLines)
            return;
        auto owner = m_owner.lock();
        if (!owner)
            return;
        CScriptedUiServices& ui = **owner;
        int sequence = ui.Record("progress " + std::to_string(m_nWindow) + " line " +
                                 std::to_string(index) + ": " + text);
        ui.m_progressLines.push_back({sequence, m_nWindow, index, text});
    }

private:
    std::weak_ptr<CScriptedUiServices*> m_owner;
    int m_nWindow;
};

// Only this object owns m_self, and windows get weak copies of it. When the services are
// destroyed, the pointer expires and the windows stop calling back.
CScriptedUiServices::CScriptedUiServices() : m_self(std::make_shared<CScriptedUiServices*>(this)) {}

CScriptedUiServices::~CScriptedUiServices() = default;

void CScriptedUiServices::AnswerMessageBox(MessageBoxResult answer) {
    m_script.push_back({AnswerKind::messageBox, answer, std::nullopt});
}

void CScriptedUiServices::AnswerFileDialog(std::string path) {
    m_script.push_back({AnswerKind::fileDialog, MessageBoxResult::no, std::move(path)});
}

void CScriptedUiServices::CancelFileDialog() {
    // An answer with no path tells ChooseFile to return nothing, which is the same as cancelling
    // the chooser.
    m_script.push_back({AnswerKind::fileDialog, MessageBoxResult::no, std::nullopt});
}

int CScriptedUiServices::Record(std::string line) {
    m_transcript.push_back(std::move(line));
    // Returns the transcript size after the push. Sequences therefore start at 1 and equal the
    // line's 1-based position in Transcript().
    return static_cast<int>(m_transcript.size());
}

std::optional<CScriptedUiServices::Answer> CScriptedUiServices::NextAnswer(
    AnswerKind kind, const std::string& question) {
    if (m_script.empty()) {
        m_mismatches.push_back("no answer in the script for: " + question);
        return std::nullopt;
    }
    // An answer of the wrong kind is not used up. It stays at the front of the script for the next
    // question of its own kind.
    if (m_script.front().kind != kind) {
        m_mismatches.push_back("the script's next answer is for another kind of question: " +
                               question);
        return std::nullopt;
    }
    Answer answer = std::move(m_script.front());
    m_script.pop_front();
    return answer;
}

MessageBoxResult CScriptedUiServices::MessageBox(const CMessageBoxRequest& request) {
    std::string description = std::string("box ") + ToString(request.icon) + " " +
                              ToString(request.buttons) + " [" + request.caption + "] " +
                              request.text;
    MessageBoxResult answer = MessageBoxResult::ok;
    // A box with only an OK button takes no script answer and always returns ok.
    if (request.buttons != MessageBoxButtons::ok) {
        // The cautious answer is set first, so a missing, wrong-kind or unoffered answer falls
        // back to it. For example, a scripted cancel for a Yes/No box is used up, logged as a
        // mismatch, and the box returns no.
        answer = CautiousAnswer(request.buttons);
        if (auto scripted = NextAnswer(AnswerKind::messageBox, description)) {
            if (Offers(request.buttons, scripted->messageBox)) {
                answer = scripted->messageBox;
            } else {
                m_mismatches.push_back(std::string("the box offers no ") +
                                       ToString(scripted->messageBox) + ": " + description);
            }
        }
    }
    // The line is logged after the answer is settled, so it ends with the answer actually
    // returned.
    int sequence = Record(description + " -> " + ToString(answer));
    m_messageBoxes.push_back({sequence, request, answer});
    return answer;
}

std::optional<std::string> CScriptedUiServices::ChooseFile(const CFileDialogRequest& request) {
    std::string description = std::string("file ") +
                              (request.mode == CFileDialogRequest::Mode::open ? "open" : "save") +
                              " [" + request.title + "]";
    std::optional<std::string> answer;
    if (auto scripted = NextAnswer(AnswerKind::fileDialog, description))
        answer = scripted->file;
    // A missing answer and a cancelled one both return nothing and are logged as "cancel".
    int sequence = Record(description + " -> " + (answer ? *answer : std::string("cancel")));
    m_fileDialogs.push_back({sequence, request, answer});
    return answer;
}

std::unique_ptr<CProgressWindow> CScriptedUiServices::OpenProgress(int widthPixels, int lineCount) {
    // Window numbers start at 1 and are never reused. m_nOpenProgress counts the windows that have
    // not been destroyed yet.
    int window = ++m_nProgressWindows;
    ++m_nOpenProgress;
    Record("progress " + std::to_string(window) + " open " + std::to_string(widthPixels) + "x" +
           std::to_string(lineCount));
    return std::make_unique<CRecordingProgressWindow>(m_self, window);
}

void CScriptedUiServices::ProgressClosed(int window) {
    --m_nOpenProgress;
    Record("progress " + std::to_string(window) + " close");
}

void CScriptedUiServices::Pause(int milliseconds) {
    // Pauses are only added up; nothing waits.
    m_nPausedMs += milliseconds;
    Record("pause " + std::to_string(milliseconds));
}

void CScriptedUiServices::BeginWaitCursor() {
    // Only the step up from zero is logged. For example, begin, begin, end, end logs "cursor wait"
    // and "cursor normal" once each.
    if (m_nWaitDepth++ == 0)
        Record("cursor wait");
}

void CScriptedUiServices::EndWaitCursor() {
    // An end with no matching begin is listed as a mismatch, and the depth stays at zero.
    if (m_nWaitDepth == 0) {
        m_mismatches.push_back("wait cursor ended more often than it began");
        return;
    }
    if (--m_nWaitDepth == 0)
        Record("cursor normal");
}
