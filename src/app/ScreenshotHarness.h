// The picture the display tests take of the running program. With TAMSEL_SCREENSHOT set to a
// file name the program saves a picture of its main window there and then closes:
//   TAMSEL_SCREENSHOT_COMMANDS  command ids (comma-separated) run first, as from the menu;
//   TAMSEL_SCREENSHOT_WHEN      a file: the picture waits until it exists (a test drives the
//                               mouse first and then makes the file), instead of a fixed moment;
//   TAMSEL_SCREENSHOT_PROJECT   a project file the project is written to after the picture, as
//                               it is then; never the file the project was opened from.
// Relative file names are taken from the folder the program was started in. The program then
// ends without asking about unsaved changes: they are dropped, so that a test
// run never blocks on the question and never writes over the project it opened.
#pragma once

#include <optional>
#include <string>

class CMainFrame;

struct CScreenshotRequest {
    std::string picture;
    std::string commands;
    std::string trigger;
    std::string projectCopy;

    // Empty unless TAMSEL_SCREENSHOT names a file.
    static std::optional<CScreenshotRequest> FromEnvironment(const std::string& startDirectory);
};

// Posts the commands and sets up the picture, the copy and the end on the frame's event loop.
void ArmScreenshot(CMainFrame& frame, const CScreenshotRequest& request);

// Writes the frame's project to `copyPath` unless that is the file the project was opened from;
// then marks the project unchanged. False when nothing was written.
bool WriteProjectCopyAndDropChanges(CMainFrame& frame, const std::string& copyPath);
