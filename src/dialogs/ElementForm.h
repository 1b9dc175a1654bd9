// What the element dialogs and the parameter dialogs have in common on the window side: a model
// that holds the fields, says how they are laid out, reacts to the user's choices and buttons and
// decides OK; one Qt dialog shows any of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DialogVerdict.h"
#include "dialogs/FieldForm.h"

class CBuildingElement;
class CTamselCadDoc;

// Asks the user a yes/no question (question icon) in the middle of OK's checks; true for yes.
using DialogQuestion = std::function<bool(const std::string& text, const std::string& caption)>;

// What pressing OK came to.
struct CElementOutcome {
    enum class Result {
        accepted,   // the dialog closes with OK
        stay,       // the dialog stays open
        cancelled,  // the dialog closes as cancelled
    };
    Result result = Result::stay;
    // Shown before the dialog stays open (then the focus goes into its control) or is cancelled.
    // Its text is empty when nothing is to be shown: the document has shown its own message, or
    // the user answered a question with no and the focus only goes back to the field.
    CDialogRefusal message;

    static CElementOutcome Accepted() { return {Result::accepted, {}}; }
    static CElementOutcome Stay(CDialogRefusal message = {}) {
        return {Result::stay, std::move(message)};
    }
    static CElementOutcome Cancelled(CDialogRefusal message) {
        return {Result::cancelled, std::move(message)};
    }
    bool IsAccepted() const { return result == Result::accepted; }
};

// One line of a dialog: a label, the controls beside it (a check box shows its caption), a unit.
struct CLayoutControl {
    CLayoutControl(int controlId, std::string text = {}, int width = 10)
        : id(controlId), caption(std::move(text)), widthChars(width) {}

    int id = 0;
    std::string caption;  // check boxes and push buttons
    int widthChars = 10;  // edits
};

struct CLayoutRow {
    std::string label;
    std::vector<CLayoutControl> controls;
    std::string unit;
};

struct CElementFormLayout {
    std::vector<CLayoutRow> rows;
    // The eight direction buttons go below the row that holds this control; 0 for none.
    int compassBelow = 0;
    // The shape polygon's label and vertex list close the dialog.
    bool vertexList = false;
};

// The element the thermal-bridge button opens the bridge list on.
struct CHeatBridgeTarget {
    CTamselCadDoc* document = nullptr;
    int level = 0;
    CBuildingElement* element = nullptr;
};

class CElementFormModel {
public:
    virtual ~CElementFormModel() = default;

    const std::string& Caption() const { return m_strCaption; }
    CFieldForm& Form() { return m_form; }
    const CFieldForm& Form() const { return m_form; }
    const CElementFormLayout& Layout() const { return m_layout; }

    // The user chose another item of combo box `id` (the form holds the new choice).
    virtual void ChoiceChanged(int /*id*/) {}
    // A push button other than OK and cancel; false for one the model has no use for.
    virtual bool PressButton(int /*id*/) { return false; }
    // OK's checks, in order; questions go to `ask`.
    virtual CElementOutcome Ok(const DialogQuestion& ask) = 0;

    // The vertex list: shown only while polygon editing is enabled.
    virtual bool ShowsVertices() const { return false; }
    // One row a vertex: "番号", X, Y, Z.
    virtual std::vector<std::vector<std::string>> VertexRows() const { return {}; }
    // A command of the vertex list's menu for the selected row (-1 for none); true when the
    // polygon changed.
    virtual bool VertexCommand(int /*command*/, int /*row*/) { return false; }

    // The thermal-bridge button's element; nothing for a dialog without the button.
    virtual std::optional<CHeatBridgeTarget> HeatBridgeTarget() const { return std::nullopt; }
    // The bridge list wrote the element back: the working copy takes its new bridges.
    virtual void HeatBridgesEdited() {}

protected:
    std::string m_strCaption;
    CFieldForm m_form;
    CElementFormLayout m_layout;
};
