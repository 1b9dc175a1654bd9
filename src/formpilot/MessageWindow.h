// formpilot's message window: what a run has to tell the person at the display, in a window of
// its own whose font holds Japanese as well as Latin text.
//
// The run starts it as a detached process of its own ("formpilot --show-message TEXT", or
// --show-failure for a run that ends without a result), so that the run neither waits for the
// person nor depends on the window: the text is on standard error and in the exit status in any
// case. Only this process starts Qt.
#pragma once

#include <memory>
#include <string>

class QMessageBox;

// The options that make formpilot show a message window instead of running.
inline constexpr const char* kShowMessageOption = "--show-message";
inline constexpr const char* kShowFailureOption = "--show-failure";

// The window for the UTF-8 `text`: titled "formpilot", with an OK button, a warning icon for a
// failure and an information icon otherwise. A QApplication must exist.
std::unique_ptr<QMessageBox> CreateMessageWindow(const std::string& text, bool failure);

// Shows the window until the person closes it: 0. Without a display the text goes to standard
// error instead: 1.
int ShowMessageWindow(int argc, char** argv, const std::string& text, bool failure);
