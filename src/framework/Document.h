// The document side of document/view: the data the user edits, its file, whether it has unsaved
// changes, and the views that show it.
#pragma once

#include <string>
#include <vector>

#include "framework/CommandTarget.h"

class CObject;

// What a view needs to hear from its document.
class CDocumentObserver {
public:
    virtual ~CDocumentObserver() = default;
    // `hint` says how much changed (the plan and section views: 0 draw again, 1 rebuild);
    // `sender` is the view that caused the change, if any.
    virtual void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) = 0;
};

class CDocument : public CCommandTarget {
public:
    CDocument() = default;
    ~CDocument() override = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const std::string& GetPathName() const { return m_strPathName; }
    // Also makes the file name the title.
    void SetPathName(const std::string& pathName);
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }

    void AddView(CDocumentObserver* view);
    void RemoveView(CDocumentObserver* view);
    const std::vector<CDocumentObserver*>& GetViews() const { return m_views; }

    // Tells every view but `sender`. Views may come or go while they are told; a view removed
    // meanwhile is not told, one added meanwhile waits for the next update.
    void UpdateAllViews(CDocumentObserver* sender, long hint = 0, CObject* hintObject = nullptr);

    // Empties the document's data; called before a new document and before an open.
    virtual void DeleteContents() {}
    // A fresh, unnamed, unmodified document.
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& pathName) = 0;
    virtual bool OnSaveDocument(const std::string& pathName) = 0;
    // Asked before the document is closed or replaced; false keeps it.
    virtual bool SaveModified() { return true; }
    // The document's last steps when the program closes it (writing settings it owns, say).
    virtual void OnCloseDocument() {}

private:
    bool m_bModified = false;
    std::string m_strPathName;
    std::string m_strTitle;
    std::vector<CDocumentObserver*> m_views;
};
