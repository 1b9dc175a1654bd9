// UI services without windows, for batch runs and for the time before the main window exists:
// messages go to a stream (standard error), questions are answered with one fixed answer, file
// choosers are cancelled.
#pragma once

#include <cstdio>

#include "framework/UiServices.h"

class CConsoleUiServices : public CUiServices {
public:
    explicit CConsoleUiServices(std::FILE* stream = stderr, bool answerYes = false)
        : m_stream(stream), m_bAnswerYes(answerYes) {}

    void SetAnswerYes(bool answerYes) { m_bAnswerYes = answerYes; }

    MessageBoxResult MessageBox(const CMessageBoxRequest& request) override;
    std::optional<std::string> ChooseFile(const CFileDialogRequest& request) override;
    std::unique_ptr<CProgressWindow> OpenProgress(int widthPixels, int lineCount) override;
    void Pause(int /*milliseconds*/) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

private:
    std::FILE* m_stream;
    bool m_bAnswerYes;
};
