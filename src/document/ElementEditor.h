// The element dialogs that the editing rules open while an element is being placed (a drawn
// roof asks for its slope, a door or window for its parameters, a space for its properties).
//
// The document asks through this interface and never through a toolkit: the desktop program
// installs its dialogs, batch runs answer with the console's one answer, and tests answer from a
// script. Until something is installed every dialog is cancelled.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CBuildingElement;
class CTamselCadDoc;

enum class ElementDialog { roof, opening, space };

const char* ToString(ElementDialog dialog);

struct CElementDialogRequest {
    ElementDialog dialog = ElementDialog::roof;
    CTamselCadDoc* document = nullptr;
    int level = 0;
    bool polygonEditEnabled = false;
};

class CElementEditor {
public:
    virtual ~CElementEditor() = default;

    // Lets the user edit `element`, a copy that the caller applies only when this returns true
    // (the dialog was confirmed).
    virtual bool EditElement(const CElementDialogRequest& request, CBuildingElement& element) = 0;
};

// Confirms every dialog unchanged, or cancels every one: the answer of a run without windows.
class CFixedAnswerElementEditor : public CElementEditor {
public:
    explicit CFixedAnswerElementEditor(bool confirm) : m_bConfirm(confirm) {}
    bool EditElement(const CElementDialogRequest&, CBuildingElement&) override {
        return m_bConfirm;
    }

private:
    bool m_bConfirm;
};

// Answers from a script, in the order the dialogs come, and records every request. A dialog
// without an answer left is cancelled and noted as a mismatch.
class CScriptedElementEditor : public CElementEditor {
public:
    using Edit = std::function<void(CBuildingElement&)>;
    struct Record {
        CElementDialogRequest request;
        bool confirmed = false;
    };

    void Answer(bool confirmed, Edit edit = {});
    bool EditElement(const CElementDialogRequest& request, CBuildingElement& element) override;

    const std::vector<Record>& Dialogs() const { return m_dialogs; }
    const std::vector<std::string>& Mismatches() const { return m_mismatches; }
    std::size_t UnusedAnswers() const { return m_script.size(); }

private:
    struct Scripted {
        bool confirmed = false;
        Edit edit;
    };
    std::deque<Scripted> m_script;
    std::vector<Record> m_dialogs;
    std::vector<std::string> m_mismatches;
};

// The editor the document currently asks; the cancelling default until one is installed.
CElementEditor& GetElementEditor();
// Installs `editor` (null: the default) and returns the one it replaces.
CElementEditor* SetElementEditor(CElementEditor* editor);

class CScopedElementEditor {
public:
    explicit CScopedElementEditor(CElementEditor& editor) : m_previous(SetElementEditor(&editor)) {}
    ~CScopedElementEditor() { SetElementEditor(m_previous); }
    CScopedElementEditor(const CScopedElementEditor&) = delete;
    CScopedElementEditor& operator=(const CScopedElementEditor&) = delete;

private:
    CElementEditor* m_previous;
};
