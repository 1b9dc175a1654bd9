// The program's one queue of posted messages and the window that is its main window.
//
// Logic below the windows (the document after a new or opened project, the File commands that
// end the program) posts commands and close requests to the main window without knowing what it
// is. The window side registers its frame here and pumps the queue from its event loop; without
// a main window, posts to it are dropped.
#pragma once

#include <functional>
#include <string>

#include "framework/MessageQueue.h"

CMessageQueue& GetMessageQueue();

// Registers the main window (null: none) and returns the one it replaces.
CMessageTarget* SetMainWindowTarget(CMessageTarget* window);
CMessageTarget* GetMainWindowTarget();

// Post a command (a menu command id) or a close request to the main window; false when there is
// none.
bool PostMainWindowCommand(unsigned commandId);
bool PostMainWindowClose();

// The recent-file list of the window side: a project saved under a new name enters it. Without a
// handler (batch runs) the call does nothing.
void SetRecentFileHandler(std::function<void(const std::string& path)> handler);
void AddToRecentFileList(const std::string& path);
