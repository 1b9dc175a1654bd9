// UI services for tests: every question is answered from a script written beforehand, and every
// box, chooser, progress line, pause and cursor change is recorded in order.
//
// Boxes with only an OK button need no answer in the script. A question the script does not
// answer (or answers with the wrong kind of answer) gets the cautious answer - No, Cancel,
// nothing chosen - and is listed in Mismatches().
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "framework/UiServices.h"

class CScriptedUiServices : public CUiServices {
public:
    struct MessageBoxRecord {
        int sequence = 0;
        CMessageBoxRequest request;
        MessageBoxResult answer = MessageBoxResult::ok;
    };
    struct FileDialogRecord {
        int sequence = 0;
        CFileDialogRequest request;
        std::optional<std::string> answer;
    };
    struct ProgressLineRecord {
        int sequence = 0;
        int window = 0;  // 1 for the first window opened, 2 for the next ...
        int line = 0;
        std::string text;
    };

    CScriptedUiServices();
    ~CScriptedUiServices() override;

    // The script, in the order the questions will come.
    void AnswerMessageBox(MessageBoxResult answer);
    void AnswerFileDialog(std::string path);
    void CancelFileDialog();

    MessageBoxResult MessageBox(const CMessageBoxRequest& request) override;
    std::optional<std::string> ChooseFile(const CFileDialogRequest& request) override;
    std::unique_ptr<CProgressWindow> OpenProgress(int widthPixels, int lineCount) override;
    void Pause(int milliseconds) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    const std::vector<MessageBoxRecord>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<FileDialogRecord>& FileDialogs() const { return m_fileDialogs; }
    const std::vector<ProgressLineRecord>& ProgressLines() const { return m_progressLines; }

    // Everything that happened, one readable line an event, for order checks and test output:
    // "box stop ok [caption] text -> ok", "file open [title] -> /path", "progress 1 open 400x4",
    // "progress 1 line 0: text", "progress 1 close", "pause 10", "cursor wait", "cursor normal".
    const std::vector<std::string>& Transcript() const { return m_transcript; }

    const std::vector<std::string>& Mismatches() const { return m_mismatches; }
    std::size_t UnusedAnswers() const { return m_script.size(); }
    int WaitCursorDepth() const { return m_nWaitDepth; }
    int OpenProgressWindows() const { return m_nOpenProgress; }
    int PausedMilliseconds() const { return m_nPausedMs; }

private:
    class CRecordingProgressWindow;

    enum class AnswerKind { messageBox, fileDialog };
    struct Answer {
        AnswerKind kind;
        MessageBoxResult messageBox = MessageBoxResult::no;
        std::optional<std::string> file;
    };

    // The next answer when it is of `kind`; otherwise records the mismatch and gives nothing.
    std::optional<Answer> NextAnswer(AnswerKind kind, const std::string& question);
    int Record(std::string line);
    void ProgressClosed(int window);

    std::deque<Answer> m_script;
    std::vector<MessageBoxRecord> m_messageBoxes;
    std::vector<FileDialogRecord> m_fileDialogs;
    std::vector<ProgressLineRecord> m_progressLines;
    std::vector<std::string> m_transcript;
    std::vector<std::string> m_mismatches;
    int m_nWaitDepth = 0;
    int m_nOpenProgress = 0;
    int m_nProgressWindows = 0;
    int m_nPausedMs = 0;
    // Progress windows may outlive these services; they check this token before reporting back.
    std::shared_ptr<CScriptedUiServices*> m_self;
};

const char* ToString(MessageBoxButtons buttons);
const char* ToString(MessageBoxIcon icon);
const char* ToString(MessageBoxResult result);
