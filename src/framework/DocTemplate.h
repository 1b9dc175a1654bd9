// The single-document template: the one document of the program, its frame and the frame's first
// view, and the steps of a new document and an opened file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Document.h"

class CFrameWnd;
class CView;

class CSingleDocTemplate {
public:
    // The fields of the template's string, separated by "\n".
    enum DocStringIndex {
        windowTitle,
        docName,      // base of the title of a new document; empty: "無題"
        fileNewName,  // the type's name
        filterName,   // "TamselCAD Document (*.tam)"
        filterExt,    // ".tam"
        regFileTypeId,
        regFileTypeName,
    };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
    using ViewFactory = std::function<CView*()>;

    CSingleDocTemplate(std::string docStrings, DocumentFactory document, FrameFactory frame,
                       ViewFactory firstView);
    ~CSingleDocTemplate();
    CSingleDocTemplate(const CSingleDocTemplate&) = delete;
    CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

    std::string GetDocString(DocStringIndex index) const;

    // A new document (empty `path`) or the file at `path`. The document in place is asked to save
    // its changes first. The first time, the document, the frame and the first view are made; a
    // failure then leaves nothing behind. Null when the document was kept, or could not be made
    // or read; a failed open of another file leaves the document in place as it was, or empty
    // when the failed read had already changed it.
    CDocument* OpenDocumentFile(const std::string& path);

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }

    // Destroys the frame (with its views), then closes (OnCloseDocument) and destroys the
    // document.
    void CloseAllDocuments();

private:
    void SetDefaultTitle(CDocument& document) const;

    std::string m_strDocStrings;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeFirstView;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CFrameWnd> m_frame;
};
