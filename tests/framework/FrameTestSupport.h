// A document and a view that write down what the framework does with them.
#pragma once

#include <string>
#include <vector>

#include "framework/Document.h"
#include "framework/UiServices.h"
#include "framework/View.h"

// Logs each call in m_calls, and its flags decide whether new and open succeed and whether a
// failed open leaves the document modified.
class CTestDocument : public CDocument {
public:
    bool m_bNewSucceeds = true;
    bool m_bOpenSucceeds = true;
    bool m_bFailedOpenTouches = false;  // a failed open has already changed the contents
    std::vector<std::string> m_calls;

    bool OnNewDocument() override {
        m_calls.push_back("new");
        // The base OnNewDocument runs only when m_bNewSucceeds is set, so a failing new leaves the
        // contents and flags as they were.
        return m_bNewSucceeds && CDocument::OnNewDocument();
    }
    bool OnOpenDocument(const std::string& pathName) override {
        m_calls.push_back("open " + pathName);
        // A failed open marks the document modified only when m_bFailedOpenTouches is set, and a
        // successful open clears the flag.
        if (!m_bOpenSucceeds && m_bFailedOpenTouches)
            SetModifiedFlag(true);
        if (m_bOpenSucceeds)
            SetModifiedFlag(false);
        return m_bOpenSucceeds;
    }
    bool OnSaveDocument(const std::string& pathName) override {
        m_calls.push_back("save " + pathName);
        SetModifiedFlag(false);
        return true;
    }
    // Asks the way the project document does: save, discard, or keep everything as it is.
    bool SaveModified() override {
        // An unmodified document returns true without asking.
        if (!IsModified())
            return true;
        switch (GetUiServices().AskYesNoCancel("変更を保存しますか？", "保存")) {
            case MessageBoxResult::yes:
                // Yes saves under the current path, No lets the caller go on with the changes
                // dropped, and Cancel or any other answer returns false to stop it.
                return OnSaveDocument(GetPathName());
            case MessageBoxResult::no:
                return true;
            default:
                return false;
        }
    }
};

class CTestView : public CView {
public:
    int m_nInitialUpdates = 0;
    std::vector<long> m_hints;
    std::vector<std::string> m_activations;
    std::vector<std::int64_t> m_userMessages;  // first parameter * 1000 + second

    void OnInitialUpdate() override {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
    }
    // Each override logs first and then calls the base, so the base behaviour still runs.
    void OnUpdate(CDocumentObserver* sender, long hint, CObject* hintObject) override {
        m_hints.push_back(hint);
        CView::OnUpdate(sender, hint, hintObject);
    }
    void OnActivateView(bool activate, CView*, CView*) override {
        m_activations.push_back(activate ? "activate" : "deactivate");
    }
    void OnUserMessage(CPostedMessage& message) override {
        // For example, wParam 3 and lParam 7 are logged as 3007.
        m_userMessages.push_back(message.wParam * 1000 + message.lParam);
    }
};
