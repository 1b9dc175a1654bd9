// The UI services of the desktop program: Qt message boxes with Japanese button texts, Qt file
// choosers, the progress window, the wait cursor.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "framework/UiServices.h"

class QFileDialog;
class QMessageBox;

class CQtUiServices : public CUiServices {
public:
    CQtUiServices() = default;
    ~CQtUiServices() override;

    // The window that owns the boxes and choosers asked for with the main window as owner.
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* GetMainWindow() const { return m_mainWindow.data(); }

    MessageBoxResult MessageBox(const CMessageBoxRequest& request) override;
    std::optional<std::string> ChooseFile(const CFileDialogRequest& request) override;
    std::unique_ptr<CProgressWindow> OpenProgress(int widthPixels, int lineCount) override;
    // Processes what is pending, for at most `milliseconds`, and returns at once when nothing
    // is; at the screen's pace: within a frame of the last pause that did so, it leaves the
    // repaint to a later one.
    void Pause(int milliseconds) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

    // The box for `request`, not yet shown: icon, caption, text, buttons with their Japanese
    // texts, the first button the default. The caller owns it.
    std::unique_ptr<QMessageBox> CreateMessageBox(const CMessageBoxRequest& request) const;
    // The chooser for `request`, not yet shown.
    std::unique_ptr<QFileDialog> CreateFileDialog(const CFileDialogRequest& request) const;

    int GetWaitCursorDepth() const { return m_nWaitDepth; }

private:
    QWidget* OwnerFor(MessageBoxOwner owner) const;

    QPointer<QWidget> m_mainWindow;
    int m_nWaitDepth = 0;
    QElapsedTimer m_sinceRepaint;  // since the last pause processed the windows' events
};

// The caption of a box that names none: "エラー" for boxes with the stop icon (the error reports),
// the application's name otherwise.
QString DefaultMessageBoxCaption(MessageBoxIcon icon);

// A file filter of the Windows kind, "Text (*.txt)|*.txt|All Files (*.*)|*.*||", as Qt name
// filters: "Text (*.txt)" and "All Files (*.*)". A description without the patterns in
// parentheses gets them appended; several patterns separated by ";" become a blank-separated list.
QStringList FileFilterToNameFilters(const std::string& filter);
