// The QApplication of a GUI test program (made once for the whole program, on Qt's off-screen
// platform unless the environment names another) and helpers to answer modal windows.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <functional>

// Runs `answer` on the next modal window that appears within `timeoutMs` (a message box, a
// dialog), from the event loop that window runs.
void WhenModalShown(std::function<void(QWidget& modal)> answer, int timeoutMs = 5000);

// Clicks the button with `text` of the next modal window.
void ClickButtonWhenShown(const QString& text);

// Processes events until `done` holds or `timeoutMs` has passed; the result of `done`.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000);
