// How the program's logic talks to the user: message boxes, file choosers, the progress window
// and the wait cursor.
//
// Document, editing rules and workbook exchange ask every question through this interface, never
// through a toolkit. The desktop program installs an implementation on its windows; batch runs
// use the console one; tests use the scripted one, which answers from a script and records every
// text, caption and icon. Button texts are the implementation's business; here they are enums.
#pragma once

#include <memory>
#include <optional>
#include <string>

enum class MessageBoxButtons { ok, okCancel, yesNo, yesNoCancel };

// The Windows program distinguished "warning" (level changes) and "exclamation" (dialog
// validation) in its sources although both showed the same icon; both are kept so that callers
// say what they meant.
enum class MessageBoxIcon { none, stop, question, warning, exclamation, information };

enum class MessageBoxResult { ok, cancel, yes, no };

// Whose window the box belongs to: the main window, or no window at all (the workbook exchange).
enum class MessageBoxOwner { mainWindow, none };

struct CMessageBoxRequest {
    std::string text;
    std::string caption;  // empty: the system's default caption
    MessageBoxButtons buttons = MessageBoxButtons::ok;
    MessageBoxIcon icon = MessageBoxIcon::none;
    MessageBoxOwner owner = MessageBoxOwner::mainWindow;
};

struct CFileDialogRequest {
    enum class Mode { open, save };

    Mode mode = Mode::open;
    std::string title;             // empty: the chooser's own title
    std::string defaultExtension;  // without the dot, added to a typed name that has none
    std::string initialPath;       // the folder to start in, with the proposed file name
    std::string filter;            // "Description (*.ext)|*.ext|All Files (*.*)|*.*||"
    bool fileMustExist = false;
    bool hideReadOnly = false;
    bool promptOverwrite = false;
};

// A modeless window of up to ten centred status lines, shown during long passes. It closes when
// it is destroyed.
class CProgressWindow {
public:
    static constexpr int kMaxLines = 10;

    virtual ~CProgressWindow() = default;
    // Replaces line `index` (0 ... kMaxLines - 1); other indices change nothing.
    virtual void SetLine(int index, const std::string& text) = 0;
};

class CUiServices {
public:
    virtual ~CUiServices() = default;

    virtual MessageBoxResult MessageBox(const CMessageBoxRequest& request) = 0;

    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseFile(const CFileDialogRequest& request) = 0;

    virtual std::unique_ptr<CProgressWindow> OpenProgress(int widthPixels, int lineCount) = 0;

    // Lets the windows repaint after a status line (long passes pause after each): what is
    // pending is processed for at most `milliseconds`; with nothing pending it returns at once.
    virtual void Pause(int milliseconds) = 0;

    // Calls nest; the cursor is normal again after as many ends as begins.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    // The kinds of box the program uses.
    void ShowStop(const std::string& text, const std::string& caption = {},
                  MessageBoxOwner owner = MessageBoxOwner::mainWindow);
    void ShowExclamation(const std::string& text, const std::string& caption = {});
    void ShowMessage(const std::string& text, const std::string& caption = {});
    bool AskYesNo(const std::string& text, const std::string& caption = {},
                  MessageBoxIcon icon = MessageBoxIcon::question);
    MessageBoxResult AskYesNoCancel(const std::string& text, const std::string& caption = {},
                                    MessageBoxIcon icon = MessageBoxIcon::question);
};

// Shows the wait cursor for as long as it lives.
class CWaitCursor {
public:
    explicit CWaitCursor(CUiServices& ui) : m_ui(ui) { m_ui.BeginWaitCursor(); }
    ~CWaitCursor() { m_ui.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CUiServices& m_ui;
};

// The services the program currently talks through. Until something is installed, the console
// services answer every question with No.
CUiServices& GetUiServices();

// Installs `services` (null: the console default) and returns the one it replaces.
CUiServices* SetUiServices(CUiServices* services);

// Installs services for as long as it lives (tests, batch runs).
class CScopedUiServices {
public:
    explicit CScopedUiServices(CUiServices& services) : m_previous(SetUiServices(&services)) {}
    ~CScopedUiServices() { SetUiServices(m_previous); }
    CScopedUiServices(const CScopedUiServices&) = delete;
    CScopedUiServices& operator=(const CScopedUiServices&) = delete;

private:
    CUiServices* m_previous;
};
