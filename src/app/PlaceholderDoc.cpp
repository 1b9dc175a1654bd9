/*
 * A document with three unnamed levels. It opens as new, but opening or saving a file reports an
 * error and fails.
 */
#include "PlaceholderDoc.h"

#include "app/LevelMenu.h"
#include "framework/MainWindow.h"
#include "framework/Report.h"

bool CPlaceholderDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    // As the project document will: the section view first, then every view starts over.
    PostMainWindowCommand(ID_VIEW_SECTION);
    // Hint 1 with no sender goes to every view once the section-view command has been queued.
    UpdateAllViews(nullptr, 1);
    return true;
}

bool CPlaceholderDoc::OnOpenDocument(const std::string& pathName) {
    ReportError(__FILE__, __LINE__,
                "\"%s\"を開けませんでした。\nこの版はまだ建物ファイルを読み込めません。",
                pathName.c_str());
    return false;
}

bool CPlaceholderDoc::OnSaveDocument(const std::string& pathName) {
    ReportError(__FILE__, __LINE__,
                "\"%s\"に保存できませんでした。\nこの版はまだ建物ファイルを書き込めません。",
                pathName.c_str());
    return false;
}
