/*
 * Keeps the installed services behind a static pointer and falls back to a static console instance
 * while none is installed. Each convenience box becomes one MessageBox request: an ok box for
 * stops, exclamations and messages, yes/no or yes/no/cancel for questions, always owned by the
 * main window except where ShowStop is told otherwise.
 */
#include "UiServices.h"

#include "framework/ConsoleUiServices.h"

namespace {

CUiServices& DefaultServices() {
    static CConsoleUiServices services;
    return services;
}

// A function-local static that starts null, so GetUiServices answers with the default until
// SetUiServices installs something.
CUiServices*& CurrentServices() {
    static CUiServices* services = nullptr;
    return services;
}

}  // namespace

void CUiServices::ShowStop(const std::string& text, const std::string& caption,
                           MessageBoxOwner owner) {
    MessageBox({text, caption, MessageBoxButtons::ok, MessageBoxIcon::stop, owner});
}

void CUiServices::ShowExclamation(const std::string& text, const std::string& caption) {
    MessageBox({text, caption, MessageBoxButtons::ok, MessageBoxIcon::exclamation,
                MessageBoxOwner::mainWindow});
}

void CUiServices::ShowMessage(const std::string& text, const std::string& caption) {
    MessageBox(
        {text, caption, MessageBoxButtons::ok, MessageBoxIcon::none, MessageBoxOwner::mainWindow});
}

bool CUiServices::AskYesNo(const std::string& text, const std::string& caption,
                           MessageBoxIcon icon) {
    // Only Yes gives true; No, or any other result an implementation returns, gives false.
    return MessageBox({text, caption, MessageBoxButtons::yesNo, icon,
                       MessageBoxOwner::mainWindow}) == MessageBoxResult::yes;
}

MessageBoxResult CUiServices::AskYesNoCancel(const std::string& text, const std::string& caption,
                                             MessageBoxIcon icon) {
    return MessageBox(
        {text, caption, MessageBoxButtons::yesNoCancel, icon, MessageBoxOwner::mainWindow});
}

CUiServices& GetUiServices() {
    CUiServices* services = CurrentServices();
    return services != nullptr ? *services : DefaultServices();
}

CUiServices* SetUiServices(CUiServices* services) {
    CUiServices* previous = CurrentServices();
    // Only the pointer is stored, so the installed services must outlive their installation;
    // CScopedUiServices restores the returned one on leaving.
    CurrentServices() = services;
    return previous;
}
