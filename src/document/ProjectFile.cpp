// The project file (".tam"): the document's archive record, and opening and saving a project.
//
// The record starts with the class name "CTamselCadDoc" and the schema; schema 5 is written,
// 1 to 5 are read (older files lack the later fields, which keep their reset values).
#include "TamselCadDoc.h"

#include <strings.h>
#include <cerrno>
#include <exception>

#include "document/OwnedListArchive.h"
#include "document/ProjectWorkbookLink.h"
#include "document/RecentFiles.h"
#include "framework/Archive.h"
#include "framework/MainWindow.h"
#include "framework/ModuleInfo.h"
#include "framework/Report.h"
#include "support/ErrorText.h"
#include "support/FilePath.h"
#include "support/FileSystem.h"

namespace {

constexpr const char* kClassName = "CTamselCadDoc";
constexpr const char* kProjectExtension = ".tam";
// A project whose workbook chooser was cancelled (on New, or what a failed open left) has no
// workbook to export into.
constexpr const char* kNoWorkbookText =
    "外皮性能計算シートが選択されていません。\r\n今選択しますか？";
constexpr const char* kNoWorkbookCaption = "建物設計ファイルの保存";
constexpr const char* kCheckStepName = "保存前のチェック";

bool IsProjectExtension(const std::string& extension) {
    return ::strcasecmp(extension.c_str(), kProjectExtension) == 0;
}

// The text of a file that could not be written: the path and the system's reason.
std::string FileErrorText(const std::string& path, int error) {
    std::string reason;
    if (!FormatSystemMessage(error, reason, 512) && reason.empty())
        reason = "error " + std::to_string(error);
    return "\"" + path + "\"に書き込めません。\r\n" + reason;
}

}  // namespace

void CTamselCadDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        WriteRecord(ar);
    else
        ReadRecord(ar);
}

void CTamselCadDoc::WriteRecord(CArchive& ar) {
    ar.WriteClassHeader(kClassName, kSchema);
    ar << m_strText << m_dNorthAngle;
    m_grid.Serialize(ar);
    WriteOwnedList(ar, m_kindDefaults);
    WriteOwnedList(ar, m_levels);
    m_planOrigin.Serialize(ar);
    ar << m_planScale;
    m_sectionOrigin.Serialize(ar);
    ar << m_sectionScale << m_nUnitMode;
}

void CTamselCadDoc::ReadRecord(CArchive& ar) {
    const std::uint32_t schema = ar.ReadClassHeader(kClassName, 1, kSchema);
    ar >> m_strText;
    if (schema >= 3) {
        ar >> m_dNorthAngle;
        m_grid.Serialize(ar);
    }
    if (schema >= 2)
        ReadOwnedList(ar, m_kindDefaults, "an element default is missing");
    ReadOwnedList(ar, m_levels, "a level is missing");
    if (schema >= 4) {
        m_planOrigin.Serialize(ar);
        ar >> m_planScale;
        m_sectionOrigin.Serialize(ar);
        ar >> m_sectionScale;
    }
    if (schema >= 5)
        ar >> m_nUnitMode;
    RenumberLevels();
}

bool CTamselCadDoc::ReadProjectFile(const std::string& path) {
    const CPathParts parts = SplitPath(path);
    DeleteContents();
    SetModifiedFlag(true);
    if (!IsProjectExtension(parts.extension)) {
        ReportError(__FILE__, __LINE__, "拡張子\"%s\"のファイルを開くことはできません。",
                    parts.extension.c_str());
        return false;
    }
    try {
        std::string bytes;
        if (!ReadWholeFile(NativePath(path), bytes)) {
            ReportError(__FILE__, __LINE__, "\"%s%s\"をオープンできません", parts.title.c_str(),
                        parts.extension.c_str());
            return false;
        }
        CArchive ar(CArchive::load, bytes);
        ar.SetFileName(path);
        Serialize(ar);
        ResetEditHistory();
        return true;
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        DeleteContents();
        return false;
    }
}

bool CTamselCadDoc::WriteProjectFile(const std::string& path) {
    const CPathParts parts = SplitPath(path);
    if (!IsProjectExtension(parts.extension)) {
        ReportError(__FILE__, __LINE__, "拡張子\"%s\"のファイルを保存することはできません。",
                    parts.extension.c_str());
        return false;
    }
    std::string bytes;
    try {
        CArchive ar(CArchive::store, bytes);
        ar.SetFileName(path);
        Serialize(ar);
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        return false;
    }
    // The file is replaced only once the new one is complete, so a failed save (disk full, no
    // permission) leaves the previous project as it was.
    if (!ReplaceFileContents(NativePath(path), bytes)) {
        const int error = errno;
        ReportError(__FILE__, __LINE__, "%s", FileErrorText(path, error).c_str());
        return false;
    }
    return true;
}

bool CTamselCadDoc::AttachWorkbook(const std::string& startPath) {
    m_paletteAndColorRefs.LoadPaletteAndColorRefs();
    return ChooseAndImportWorkbook(startPath);
}

bool CTamselCadDoc::ChooseAndImportWorkbook(const std::string& startPath) {
    CProjectWorkbookLink* link = GetProjectWorkbookLink();
    std::string workbookPath;
    if (link == nullptr || !link->Choose(startPath, *this, workbookPath))
        return false;
    m_strWorkbookPath = workbookPath;
    if (!link->Import(workbookPath, m_thermalSpecs, m_heatBridgeMasters, *this)) {
        ReportError(__FILE__, __LINE__, "\"%s\"をロード出来ませんでした。", workbookPath.c_str());
        return false;
    }
    RecalcPrintLayout();
    return true;
}

bool CTamselCadDoc::ExportToWorkbook(const std::string& projectPath) {
    CProjectWorkbookLink* link = GetProjectWorkbookLink();
    if (link != nullptr && m_strWorkbookPath.empty()) {
        // Rather than a failed export of a workbook that was never chosen: say so, and offer the
        // chooser, starting from the project just written. Declined, the project stays marked
        // as changed, as after a failed export.
        if (!GetUiServices().AskYesNo(kNoWorkbookText, kNoWorkbookCaption) ||
            !ChooseAndImportWorkbook(projectPath))
            return false;
    }
    if (link == nullptr || !link->Export(*this)) {
        ReportError(__FILE__, __LINE__, "\"%s\"をセーブ出来ませんでした。",
                    m_strWorkbookPath.c_str());
        return false;
    }
    return true;
}

bool CTamselCadDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    for (int i = 0; i < 3; ++i) {
        auto level = std::make_unique<CLevelCollection>();
        level->m_nNumber = i;
        level->m_dHeight = 1.0;
        level->m_bFloorArea = 0;
        m_levels.push_back(std::move(level));
    }
    m_grid.SetDefaults();
    ResetEditHistory();
    if (!AttachWorkbook({}))
        return false;
    if (GetMainWindowTarget() != nullptr) {
        PostMainWindowCommand(ID_VIEW_SECTION);
        UpdateAllViews(nullptr, kHintProjectLoaded);
    }
    return true;
}

bool CTamselCadDoc::OnOpenDocument(const std::string& pathName) {
    if (!ReadProjectFile(pathName))
        return false;
    try {
        AddRecentFile(kProjectRecentList, pathName);
        if (!AttachWorkbook(pathName))
            return false;
        SetModifiedFlag(false);
        if (GetMainWindowTarget() != nullptr) {
            PostMainWindowCommand(ID_VIEW_SECTION);
            UpdateAllViews(nullptr, kHintProjectLoaded);
        }
        return true;
    } catch (const std::exception& error) {
        ReportException(__FILE__, __LINE__, error);
        DeleteContents();
        return false;
    }
}

bool CTamselCadDoc::OnSaveDocument(const std::string& pathName) {
    // What the check corrected is one step, which can be taken back after the save.
    const int passed = CheckAndCorrectBuilding(MessageBoxOwner::mainWindow);
    CommitEdit(kCheckStepName);
    if (!passed)
        return false;
    if (!WriteProjectFile(pathName))
        return false;
    AddRecentFile(kProjectRecentList, pathName);
    // The project stays marked as changed until its quantities are in the workbook too, so that
    // closing after a failed export still asks to save.
    if (!ExportToWorkbook(pathName))
        return false;
    SetModifiedFlag(false);
    return true;
}

void CTamselCadDoc::OnCloseDocument() {
    m_paletteAndColorRefs.SavePaletteAndColorRefs();
    DeleteContents();
}

std::string CTamselCadDoc::GetRecentFile(const std::string& strList) {
    return GetRecentFileEntry(GetModuleInfo().moduleProfile, strList);
}

void CTamselCadDoc::AddRecentFile(const std::string& strList, const std::string& strPath) {
    AddRecentFileEntry(GetModuleInfo().moduleProfile, strList, strPath);
}
