/*
 * Builds a frameless, modeless status window sized from its line count and font height, gives it
 * one centred label per line, centres it over its owner's top-level window or the primary screen,
 * and shows it at once. CQtProgressHandle::SetLine passes text to SetLineText while its QPointer
 * still sees the window. With a timer, the window hides itself and schedules its own deletion, and
 * from then on the handle's calls do nothing.
 */
#include "ProgressWnd.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimerEvent>
#include <algorithm>

CProgressWnd::CProgressWnd(QWidget* owner, int width, int lineCount, int timerMs)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(false);
    const int lines = std::clamp(lineCount, 0, CProgressWindow::kMaxLines);
    const int textHeight = QFontMetrics(font()).height();
    // Each line takes the text height plus 10 pixels. With a 16-pixel font and 3 lines the window
    // is 3 * 26 + 30 = 108 pixels high, and the lines start at 20, 46 and 72.
    m_nPitch = textHeight + 10;
    const int windowWidth = std::max(width, 0);
    const int windowHeight = lines * m_nPitch + 30;
    setFixedSize(windowWidth, windowHeight);

    // A popup with a modal frame: a raised border drawn by the window itself.
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Panel | QFrame::Raised);
    border->setLineWidth(2);
    border->setGeometry(0, 0, windowWidth, windowHeight);

    for (int i = 0; i < lines; ++i) {
        const int top = 20 + i * m_nPitch;
        if (top + textHeight > windowHeight)
            break;
        auto* line = new QLabel(this);
        line->setAlignment(Qt::AlignCenter);
        line->setGeometry(10, top, std::max(windowWidth - 20, 0), textHeight);
        // The name is the line's id, index plus kFirstLineId, but GetLine looks lines up by index.
        line->setObjectName(QString::number(kFirstLineId + i));
        m_lines.push_back(line);
    }

    QRect area;
    if (owner != nullptr) {
        area = owner->window()->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid())
        move(area.center() - QPoint(windowWidth / 2, windowHeight / 2));

    if (timerMs > 0)
        m_nTimerId = startTimer(timerMs);
    show();
}

CProgressWnd::~CProgressWnd() {
    if (m_nTimerId != 0)
        killTimer(m_nTimerId);
}

QLabel* CProgressWnd::GetLine(int index) const {
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return nullptr;
    return m_lines[index];
}

bool CProgressWnd::SetLineText(int index, const char* text) {
    if (text == nullptr || index > CProgressWindow::kMaxLines - 1)
        return false;
    QLabel* line = GetLine(index);
    if (line == nullptr)
        return false;
    // Painted when the caller next lets the windows repaint (its pause after the line), with
    // whatever the other lines say by then.
    line->setText(QString::fromUtf8(text));
    return true;
}

void CProgressWnd::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_nTimerId) {
        QDialog::timerEvent(event);
        return;
    }
    // The timer is killed first so it fires only once, and the zero id keeps the destructor from
    // killing it again. deleteLater avoids destroying the window inside its own event.
    killTimer(m_nTimerId);
    m_nTimerId = 0;
    hide();
    deleteLater();
}

CQtProgressHandle::~CQtProgressHandle() {
    // The pointer is null once the window has deleted itself, and deleting null does nothing.
    delete m_window.data();
}

void CQtProgressHandle::SetLine(int index, const std::string& text) {
    if (m_window)
        m_window->SetLineText(index, text.c_str());
}
