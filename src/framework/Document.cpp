/*
 * Keeps the document's path, title, modified flag and observer list, and notifies observers from a
 * snapshot that rechecks each one's membership.
 */
#include "Document.h"

#include <algorithm>

#include "support/FilePath.h"

void CDocument::SetPathName(const std::string& pathName) {
    m_strPathName = pathName;
    m_strTitle = SplitPath(pathName).FileName();
}

void CDocument::AddView(CDocumentObserver* view) {
    // Null and duplicate views are ignored, so each view is told at most once per update.
    if (view != nullptr && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CDocument::RemoveView(CDocumentObserver* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void CDocument::UpdateAllViews(CDocumentObserver* sender, long hint, CObject* hintObject) {
    // The snapshot keeps the loop valid while views are added or removed; the membership check
    // below skips views removed meanwhile.
    const std::vector<CDocumentObserver*> views = m_views;
    for (CDocumentObserver* view : views) {
        if (view == sender)
            continue;
        if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            continue;
        view->OnUpdate(sender, hint, hintObject);
    }
}

bool CDocument::OnNewDocument() {
    // The data is emptied before the name and flag are reset; the base version always succeeds.
    DeleteContents();
    m_strPathName.clear();
    m_strTitle.clear();
    m_bModified = false;
    return true;
}
