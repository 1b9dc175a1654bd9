// The questions before a project is closed or replaced, and the File commands of the document.
#include "TamselCadDoc.h"

#include "framework/MainWindow.h"
#include "framework/ModuleInfo.h"
#include "support/FilePath.h"
#include "support/FileSystem.h"

namespace {

constexpr const char* kChangedSaveText = "ファイル内容は変更されています。\r\n保存しますか？";
constexpr const char* kChangedDiscardText =
    "ファイル内容は変更されています。\r\n内容を放棄してもよろしいですか？";
constexpr const char* kUnchangedText =
    "ファイル内容は変更されていません。\r\n内容を更新してもよろしいですか？";
constexpr const char* kNewProjectText = "新規建物です。\r\n再読み込みできません。";
constexpr const char* kSaveCaption = "建物設計ファイルの保存";
constexpr const char* kReloadCaption = "建物設計ファイルの再読込";
constexpr const char* kDiscardCaption = "建物設計ファイルの放棄";
constexpr const char* kProjectFilter = "TamselCAD建物データ (*.tam)|*.tam|All Files (*.*)|*.*||";
constexpr const char* kNewProjectName = "新規建物.tam";

}  // namespace

// The folder of the newest recent project is used if it still exists. Otherwise the home directory
// is used, with trailing slashes cut to one, so "/u/a//" becomes "/u/a/". The new-project file
// name is then added.
std::string CTamselCadDoc::NewProjectPath() {
    const CPathParts recent = SplitPath(GetRecentFile(kProjectRecentList));
    std::string folder = recent.drive + recent.directory;
    if (folder.empty() || !DirectoryExists(folder))
        folder = TrimTrailingChars(HomeDirectory(), "/") + "/";
    return folder + kNewProjectName;
}

void CTamselCadDoc::RegisterFileCommands() {
    AddCommand(ID_FILE_RELOAD, [this] { OnFileReload(); });
    AddCommand(ID_FILE_DISCARD_EXIT, [this] { OnFileDiscardExit(); });
    AddCommand(ID_FILE_SAVE_EXIT, [this] { OnFileSaveExit(); });
    AddCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    AddCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // An unsaved new project has no path, so Reload and Save stay disabled until a path is chosen;
    // Save As gets no update handler here.
    auto needsPath = [this](CCmdUI& cmdUI) { cmdUI.Enable(!GetPathName().empty()); };
    AddUpdate(ID_FILE_RELOAD, needsPath);
    AddUpdate(ID_FILE_SAVE, needsPath);
    auto always = [](CCmdUI& cmdUI) { cmdUI.Enable(true); };
    AddUpdate(ID_FILE_DISCARD_EXIT, always);
    AddUpdate(ID_FILE_SAVE_EXIT, always);
}

std::string CTamselCadDoc::AskSavePath(const std::string& initialPath) {
    CFileDialogRequest request;
    request.mode = CFileDialogRequest::Mode::save;
    request.defaultExtension = "tam";
    request.initialPath = initialPath;
    request.filter = kProjectFilter;
    request.hideReadOnly = true;
    request.promptOverwrite = true;
    std::optional<std::string> chosen = GetUiServices().ChooseFile(request);
    // A cancelled or empty choice returns empty and leaves the document's path as it was.
    if (!chosen || chosen->empty())
        return {};
    // The path and the recent list change here, before any save, so they change even if the save
    // that follows fails.
    SetPathName(*chosen);
    AddToRecentFileList(*chosen);
    return *chosen;
}

bool CTamselCadDoc::ConfirmUnchangedSave() {
    // A modified project goes on at once; an unchanged one is saved only if the user agrees.
    return IsModified() || GetUiServices().AskYesNo(kUnchangedText, kSaveCaption);
}

// True lets the caller go on closing or replacing the project. No goes on without saving, while
// Cancel or any other answer stops.
bool CTamselCadDoc::SaveModified() {
    if (!IsModified())
        return true;
    switch (GetUiServices().AskYesNoCancel(kChangedSaveText, kSaveCaption)) {
        case MessageBoxResult::no:
            return true;
        case MessageBoxResult::yes:
            break;
        default:
            return false;
    }
    std::string path = GetPathName();
    // A new project without a path asks for one, starting at the new-project path; cancelling that
    // dialog stops the close as well.
    if (path.empty()) {
        path = AskSavePath(NewProjectPath());
        if (path.empty())
            return false;
    }
    return OnSaveDocument(path);
}

void CTamselCadDoc::OnFileReload() {
    if (GetPathName().empty()) {
        GetUiServices().ShowMessage(kNewProjectText, kReloadCaption);
        return;
    }
    if (IsModified()) {
        if (!GetUiServices().AskYesNo(kChangedDiscardText, kReloadCaption))
            return;
        SetModifiedFlag(false);
    }
    // When the file cannot be opened again, the flag is cleared before the close is posted, so the
    // project is not marked as holding unsaved changes.
    if (!OnOpenDocument(GetPathName())) {
        SetModifiedFlag(false);
        PostMainWindowClose();
    }
}

void CTamselCadDoc::OnFileDiscardExit() {
    if (IsModified()) {
        if (!GetUiServices().AskYesNo(kChangedDiscardText, kDiscardCaption))
            return;
        SetModifiedFlag(false);
    }
    PostMainWindowClose();
}

void CTamselCadDoc::OnFileSaveExit() {
    if (!ConfirmUnchangedSave())
        return;
    std::string path = GetPathName();
    if (path.empty()) {
        path = AskSavePath(NewProjectPath());
        if (path.empty())
            return;
    }
    // The window closes only after a successful save; a cancelled dialog or a failed save keeps it
    // open.
    if (OnSaveDocument(path))
        PostMainWindowClose();
}

void CTamselCadDoc::OnFileSave() {
    // With no path Save does nothing, matching the disabled state set in RegisterFileCommands.
    if (GetPathName().empty() || !ConfirmUnchangedSave())
        return;
    OnSaveDocument(GetPathName());
}

void CTamselCadDoc::OnFileSaveAs() {
    if (!ConfirmUnchangedSave())
        return;
    const CPathParts parts = SplitPath(GetPathName());
    // The suggestion keeps the drive, folder and title of the current path and gives it the .tam
    // extension; a new project starts from the new-project path.
    const std::string initial = GetPathName().empty()
                                    ? NewProjectPath()
                                    : parts.drive + parts.directory + parts.title + ".tam";
    const std::string path = AskSavePath(initial);
    if (path.empty())
        return;
    OnSaveDocument(path);
}
