// The modeless progress window: a few centred status lines over the window that started a long
// pass (the check before saving, the workbook import and export).
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "framework/UiServices.h"

class QLabel;

class CProgressWnd : public QDialog {
public:
    static constexpr int kFirstLineId = 1000;

    // Opens the window over `owner` (null: centred on the screen): `width` pixels wide, with
    // `lineCount` lines (at most CProgressWindow::kMaxLines). With a positive `timerMs` the
    // window closes and deletes itself when that time has passed.
    CProgressWnd(QWidget* owner, int width, int lineCount, int timerMs = 0);
    ~CProgressWnd() override;

    // Replaces the text of line `index`; an index without a line (negative, above 9 or beyond
    // the lines made) or a missing text changes nothing. False then.
    bool SetLineText(int index, const char* text);

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    // The line with the control id 1000 + index, or null.
    QLabel* GetLine(int index) const;
    int GetLinePitch() const { return m_nPitch; }

private:
    std::vector<QLabel*> m_lines;
    int m_nPitch = 0;
    int m_nTimerId = 0;

    void timerEvent(QTimerEvent* event) override;
};

// A progress window as the program's logic holds it; destroying the handle closes the window
// unless its timer has closed it already.
class CQtProgressHandle : public CProgressWindow {
public:
    explicit CQtProgressHandle(CProgressWnd* window) : m_window(window) {}
    ~CQtProgressHandle() override;

    void SetLine(int index, const std::string& text) override;
    CProgressWnd* GetWindow() const { return m_window.data(); }

private:
    QPointer<CProgressWnd> m_window;
};
