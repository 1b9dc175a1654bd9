/*
 * Reads the screenshot request from the environment and runs it on the main frame. The listed
 * commands are posted at once, then either a fixed timer or a poll for the trigger file fires one
 * capture. The capture saves a PNG. It then either writes the project copy or clears the modified
 * flag, and closes the frame, so the program ends without asking about unsaved changes.
 */
#include "ScreenshotHarness.h"

#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "document/TamselCadDoc.h"
#include "framework/MainWindow.h"
#include "views/MainFrame.h"

namespace {

// How long, in milliseconds, the capture waits when no trigger file is named.
constexpr int kFixedDelayMs = 1500;
constexpr int kTriggerPollMs = 100;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Posts each command id of a comma-separated list to the frame; what is no number is skipped.
void PostCommandList(CMainFrame& frame, const std::string& list) {
    std::size_t start = 0;
    // With <=, a trailing comma gives a last empty item, which is skipped. Example: "12,,x,40"
    // posts 12 and 40.
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(start, end - start);
        char* rest = nullptr;
        const unsigned long id = std::strtoul(item.c_str(), &rest, 10);
        // Only decimal items from 1 to 65535 with no trailing text are posted. Example: "-5" wraps
        // to a huge value and is skipped.
        if (!item.empty() && rest != nullptr && *rest == '\0' && id > 0 && id <= 0xFFFF)
            GetMessageQueue().PostCommand(frame, static_cast<unsigned>(id));
        start = end + 1;
    }
}

// Paths that cannot be resolved count as the same file: no copy is better than an overwrite.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // equivalent fails when either file does not exist, so the weakly canonical forms are compared
    // next. These also match a copy path that has not been created yet.
    if (std::filesystem::equivalent(a, b, error))
        return true;
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
    if (error)
        return true;
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
    return error || first == second;
}

void TakePictureAndClose(CMainFrame& frame, const CScreenshotRequest& request) {
    QPixmap picture;
    // A grab from the screen is tried first. When it yields nothing, the widget renders itself
    // instead.
    if (QScreen* screen = frame.screen())
        picture = screen->grabWindow(frame.winId());
    if (picture.isNull())
        picture = frame.grab();
    picture.save(QString::fromLocal8Bit(request.picture.c_str()), "PNG");
    if (!request.projectCopy.empty())
        WriteProjectCopyAndDropChanges(frame, request.projectCopy);
    else if (CDocument* document = frame.GetActiveDocument())
        document->SetModifiedFlag(false);
    // The document was marked unchanged above, so closing the frame asks nothing.
    frame.close();
}

}  // namespace

std::optional<CScreenshotRequest> CScreenshotRequest::FromEnvironment(
    const std::string& startDirectory) {
    auto file = [&startDirectory](const char* name) {
        return CommandLine::PathFrom(Environment(name), startDirectory);
    };
    CScreenshotRequest request;
    request.picture = file("TAMSEL_SCREENSHOT");
    // Without a picture file, no other variable is read.
    if (request.picture.empty())
        return std::nullopt;
    request.commands = Environment("TAMSEL_SCREENSHOT_COMMANDS");
    request.trigger = file("TAMSEL_SCREENSHOT_WHEN");
    request.projectCopy = file("TAMSEL_SCREENSHOT_PROJECT");
    return request;
}

void ArmScreenshot(CMainFrame& frame, const CScreenshotRequest& request) {
    PostCommandList(frame, request.commands);
    CMainFrame* target = &frame;
    if (request.trigger.empty()) {
        // The frame is the context object, so the capture never runs if the frame is destroyed
        // first.
        QTimer::singleShot(kFixedDelayMs, target,
                           [target, request] { TakePictureAndClose(*target, request); });
        return;
    }
    // The timer is parented to the frame, so Qt deletes it with the frame. After the capture it is
    // only stopped.
    auto* poll = new QTimer(target);
    QObject::connect(poll, &QTimer::timeout, target, [target, poll, request] {
        std::error_code error;
        // An error while checking counts as not there yet, and polling goes on every 100 ms.
        if (!std::filesystem::exists(request.trigger, error))
            return;
        poll->stop();
        TakePictureAndClose(*target, request);
    });
    poll->start(kTriggerPollMs);
}

bool WriteProjectCopyAndDropChanges(CMainFrame& frame, const std::string& copyPath) {
    auto* project = dynamic_cast<CTamselCadDoc*>(frame.GetActiveDocument());
    if (project == nullptr)
        return false;
    bool written = false;
    // A project that has never been saved has no path, so any copy path is accepted.
    if (!project->GetPathName().empty() && SameFile(copyPath, project->GetPathName())) {
        std::fprintf(stderr, "%s is the project's own file: no copy written\n", copyPath.c_str());
    } else {
        written = project->WriteProjectFile(copyPath);
    }
    // The flag is cleared whether or not the copy was written.
    project->SetModifiedFlag(false);
    return written;
}
