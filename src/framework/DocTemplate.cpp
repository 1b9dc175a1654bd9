/*
 * Owns the program's one document and its frame, makes them through the factories on first use,
 * and runs the new-document and open-file steps with cleanup on failure. OpenDocumentFile first
 * asks any existing document to save. It then makes whatever is missing, creates a new document or
 * reads the file, and finishes with InitialUpdateFrame. CloseAllDocuments destroys the frame
 * before it closes the document; the destructor calls it as well.
 */
#include "DocTemplate.h"

#include "framework/FrameWnd.h"
#include "framework/View.h"

CSingleDocTemplate::CSingleDocTemplate(std::string docStrings, DocumentFactory document,
                                       FrameFactory frame, ViewFactory firstView)
    : m_strDocStrings(std::move(docStrings)),
      m_makeDocument(std::move(document)),
      m_makeFrame(std::move(frame)),
      m_makeFirstView(std::move(firstView)) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    CloseAllDocuments();
}

std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
    std::size_t start = 0;
    // Skips `index` separators: "A\nB\nC" with index 1 starts at offset 2 and gives "B"; index 5
    // finds too few separators and gives an empty string.
    for (int i = 0; i < index; ++i) {
        start = m_strDocStrings.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = m_strDocStrings.find('\n', start);
    // The last field has no separator after it and runs to the end of the string.
    return m_strDocStrings.substr(start,
                                  end == std::string::npos ? std::string::npos : end - start);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument& document) const {
    std::string name = GetDocString(docName);
    document.SetTitle(name.empty() ? "無題" : name);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const std::string& path) {
    bool created = false;
    bool wasModified = false;
    if (m_document) {
        if (!m_document->SaveModified())
            return nullptr;
        // Saved because the flag is cleared before the read; it is restored if the read fails
        // without touching the document.
        wasModified = m_document->IsModified();
    } else {
        m_document = m_makeDocument ? m_makeDocument() : nullptr;
        if (!m_document)
            return nullptr;
        // A document made in this call counts as created, so a failure below destroys it again.
        created = true;
    }
    if (!m_frame) {
        m_frame = m_makeFrame ? m_makeFrame() : nullptr;
        CView* view = m_makeFirstView ? m_makeFirstView() : nullptr;
        // The view is still a raw pointer not owned by the frame, so it is deleted here when
        // either factory fails, and the template is reset.
        if (!m_frame || view == nullptr) {
            delete view;
            CloseAllDocuments();
            return nullptr;
        }
        // The view is linked to the document and placed in the frame before any new document or
        // read happens.
        view->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        view->SetDocument(m_document.get());
        m_frame->AddView(view);
        m_frame->SetDocument(m_document.get());
        created = true;
    }

    if (path.empty()) {
        // The base OnNewDocument clears the title, which is why the title is set again below when
        // no path was set.
        SetDefaultTitle(*m_document);
        if (!m_document->OnNewDocument()) {
            // A document or frame that existed before this call is kept when the new document
            // fails.
            if (created)
                CloseAllDocuments();
            return nullptr;
        }
        // A document without a name is titled by the template.
        if (m_document->GetPathName().empty())
            SetDefaultTitle(*m_document);
    } else {
        // Cleared for the read, so that a read which changes the document shows it.
        m_document->SetModifiedFlag(false);
        // On failure, one of three outcomes follows: a document made now is destroyed, an
        // untouched document gets its old flag back, or a changed one is emptied.
        if (!m_document->OnOpenDocument(path)) {
            if (created) {
                CloseAllDocuments();
            } else if (!m_document->IsModified()) {
                // The failed read did not touch the document in place.
                m_document->SetModifiedFlag(wasModified);
            } else {
                // The failed read has already changed it: an empty document is all that is left.
                m_document->OnNewDocument();
                SetDefaultTitle(*m_document);
                // The frame is refreshed to show the emptied document, even though null is
                // returned.
                m_frame->InitialUpdateFrame(m_document.get());
            }
            return nullptr;
        }
        // The path is recorded only after a successful read; this also makes the file name the
        // title.
        m_document->SetPathName(path);
    }
    m_frame->InitialUpdateFrame(m_document.get());
    return m_document.get();
}

void CSingleDocTemplate::CloseAllDocuments() {
    // The frame and its views go first, before the document they point at is closed and destroyed.
    m_frame.reset();
    if (m_document)
        m_document->OnCloseDocument();
    // After this, the next OpenDocumentFile makes a fresh document and frame.
    m_document.reset();
}
