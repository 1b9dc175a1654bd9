/*
 * Holds the single message queue, the registered main window and the recent-file handler, each a
 * function-local static built on first use. Posts to the main window read the registration when
 * they are made, and they are refused while none is set.
 */
#include "MainWindow.h"

namespace {

CMessageTarget*& MainWindow() {
    static CMessageTarget* window = nullptr;
    return window;
}

std::function<void(const std::string&)>& RecentFileHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

CMessageQueue& GetMessageQueue() {
    static CMessageQueue queue;
    return queue;
}

CMessageTarget* SetMainWindowTarget(CMessageTarget* window) {
    CMessageTarget* previous = MainWindow();
    MainWindow() = window;
    return previous;
}

CMessageTarget* GetMainWindowTarget() {
    return MainWindow();
}

bool PostMainWindowCommand(unsigned commandId) {
    CMessageTarget* window = MainWindow();
    if (window == nullptr)
        return false;
    GetMessageQueue().PostCommand(*window, commandId);
    return true;
}

bool PostMainWindowClose() {
    CMessageTarget* window = MainWindow();
    if (window == nullptr)
        return false;
    GetMessageQueue().PostMessage(*window, WM_CLOSE);
    return true;
}

void SetRecentFileHandler(std::function<void(const std::string& path)> handler) {
    RecentFileHandler() = std::move(handler);
}

void AddToRecentFileList(const std::string& path) {
    // An empty std::function is tested first, since calling it would throw std::bad_function_call.
    if (RecentFileHandler())
        RecentFileHandler()(path);
}
