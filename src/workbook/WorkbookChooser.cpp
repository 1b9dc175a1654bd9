#include "WorkbookChooser.h"

#include <filesystem>
#include <optional>

#include "document/WorkbookHost.h"
#include "framework/UiServices.h"
#include "support/FilePath.h"
#include "support/FileSystem.h"

namespace {

bool IsWorkbookExtension(const std::string& extension) {
    return extension.size() == 4 && extension[0] == '.' &&
           (extension[1] == 'x' || extension[1] == 'X') &&
           (extension[2] == 'l' || extension[2] == 'L') &&
           (extension[3] == 's' || extension[3] == 'S');
}

// The path with "/" separators, made absolute against the current folder: the chooser needs a
// folder to start in.
std::string FullPath(const std::string& path) {
    std::string native = NativePath(path);
    if (native.empty() || native.front() == '/')
        return native;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(native, error);
    return error ? native : absolute.string();
}

// The first workbook in `folder` (with or without its trailing separator), if any.
std::optional<std::string> FirstWorkbookIn(const std::string& folder) {
    std::string found;
    if (FileExists(TrimTrailingChars(folder, "/") + "/*.xls", &found))
        return found;
    return std::nullopt;
}

// A folder to start in when the path leads to no workbook: the folder of the most recent
// workbook, else the folder the start path names or lies in, else the user's home. Never
// nothing: the chooser would open in the current folder, which the program makes its own.
std::string FallbackFolder(const std::string& strStartPath, CWorkbookHost& host) {
    const std::string recent = host.GetRecentFile(kWorkbookRecentList);
    if (!recent.empty()) {
        const CPathParts parts = SplitPath(FullPath(recent));
        const std::string folder = parts.drive + parts.directory;
        if (!folder.empty() && DirectoryExists(folder))
            return folder;
    }
    if (!strStartPath.empty()) {
        const CPathParts parts = SplitPath(FullPath(strStartPath));
        const std::string named = parts.drive + parts.directory + parts.FileName();
        if (!parts.FileName().empty() && DirectoryExists(named))
            return TrimTrailingChars(named, "/") + "/";
        const std::string folder = parts.drive + parts.directory;
        if (!folder.empty() && DirectoryExists(folder))
            return folder;
    }
    return HomeDirectory();
}

// The start the path itself gives, as the chooser always took it; empty for none.
std::string StartFromPath(const std::string& start) {
    if (start.empty())
        return {};
    CPathParts parts = SplitPath(FullPath(start));
    std::string path = parts.drive + parts.directory + parts.FileName();

    // Letters may differ in case from the file's name on disk: propose the name as stored.
    std::string existing;
    if (!FileExists(path, &existing)) {
        if (DirectoryExists(path))
            return FirstWorkbookIn(path).value_or(std::string());
        return {};
    }
    if (IsWorkbookExtension(SplitPath(existing).extension))
        return existing;
    // Another file, typically the project itself: its folder's first workbook, or the folder.
    std::string folder = parts.drive + parts.directory;
    return FirstWorkbookIn(folder).value_or(folder);
}

}  // namespace

std::string WorkbookChooserStart(const std::string& strStartPath, CWorkbookHost& host) {
    std::string start = StartFromPath(strStartPath.empty() ? host.GetRecentFile(kWorkbookRecentList)
                                                           : strStartPath);
    return start.empty() ? FallbackFolder(strStartPath, host) : start;
}

bool ChooseWorkbook(const std::string& strStartPath, CWorkbookHost& host,
                    std::string& strWorkbookPath) {
    CFileDialogRequest request;
    request.mode = CFileDialogRequest::Mode::open;
    request.title = kWorkbookChooserTitle;
    request.defaultExtension = kWorkbookExtension;
    request.initialPath = WorkbookChooserStart(strStartPath, host);
    request.filter = kWorkbookChooserFilter;
    request.fileMustExist = true;
    request.hideReadOnly = true;

    std::optional<std::string> chosen = GetUiServices().ChooseFile(request);
    if (!chosen)
        return false;
    strWorkbookPath = *chosen;
    return true;
}
