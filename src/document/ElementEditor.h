// The element dialogs: those that the editing rules open while an element is being placed (a
// drawn roof asks for its slope, a door or window for its parameters, a space for its
// properties), and the property dialog that the views open on an element that stands on a level.
//
// The document and the views ask through this interface and never through a toolkit: the desktop
// program installs its dialogs, batch runs answer with the console's one answer, and tests answer
// from a script. Until something is installed every dialog is cancelled.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CBuildingElement;
class CTamselCadDoc;

// roof: the slope of a drawn roof; opening: the parameters of a drawn door or window; space: the
// properties of a drawn space; properties: the property dialog of the element's kind.
enum class ElementDialog { roof, opening, space, properties };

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

    // Lets the user edit `element`. For roof, opening and space it is a copy that the caller
    // applies only when this returns true (the dialog was confirmed). For properties it is the
    // element itself, on the request's level of the request's document: the dialog changes it,
    // and its split pieces through the document, only when it returns true.
    virtual bool EditElement(const CElementDialogRequest& request, CBuildingElement& element) = 0;
};

// Whether the property dialogs let the user edit the shape polygon: the value "Enable Polygon
// Edit" of section "Debug Section" in the program's settings file, 0 (no) when it is missing.
bool IsPolygonEditEnabled();

// Opens the property dialog of `element`, which stands on `level` of `document`, through the
// installed editor. On OK the element has taken the dialog's values (its split pieces too), its
// derived data is computed again and the document is marked modified; true. False when the user
// cancelled, and then nothing has changed.
bool EditElementProperties(CTamselCadDoc& document, int level, CBuildingElement& element);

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

// Answers from a script, in the order the dialogs come, and records every request. A confirmed
// answer applies its edit to the element the dialog was handed; a cancelled one leaves it alone.
// A dialog without an answer left is cancelled and noted as a mismatch.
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
