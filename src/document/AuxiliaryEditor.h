// The auxiliary dialogs that the views open on what is not a building element: the grid, a
// level, one vertex of a shape polygon, a guide line and the array copy of a guide line.
//
// Views and element dialogs ask through this interface and never through a toolkit: the desktop
// program installs its Qt dialogs, tests answer from a script. Until something is installed every
// dialog is cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "framework/ColorRef.h"

class C3DLine;
class C3DPoint;
class CGrid;
class CLevelCollection;

enum class AuxiliaryDialog { grid, level, coordinate, guideLine, arrayCopy };

const char* ToString(AuxiliaryDialog dialog);

// How the copies of a guide line are laid out: each copy is moved by the spacing along the
// direction, turned by m_dDirection from the guide line's own direction.
struct CArrayCopyParameters {
    double m_dDirection = std::numbers::pi / 2.0;  // radians, -pi ... pi
    double m_dSpacing = 0.455;                     // metres
    std::int32_t m_nCount = 1;                     // copies, 1 ... 99
};

class CAuxiliaryEditor {
public:
    virtual ~CAuxiliaryEditor() = default;

    // Each of these lets the user edit what it is handed, returns true when the user confirmed
    // the dialog, and changes what it is handed only then. `unitMode` is the document's: -3 takes
    // and shows lengths and coordinates in millimetres, anything else in metres.

    // The grid's colours are chosen among `palette`'s entries (the document's palette).
    virtual bool EditGrid(CGrid& grid, int unitMode, std::span<const COLORREF> palette) = 0;
    // The level at `index` of the document's array (new or existing); on OK it takes that index
    // as its number, with the name, height and floor-area flag entered.
    virtual bool EditLevel(CLevelCollection& level, int index, int unitMode) = 0;
    // One vertex of a shape polygon: its label and coordinates (its tag is shown, not changed).
    virtual bool EditCoordinate(C3DPoint& point, int unitMode) = 0;
    // A guide line: its label and the coordinates of its two ends (the tag is its ID, shown).
    virtual bool EditGuideLine(C3DLine& line, int unitMode) = 0;
    // The layout of an array copy; shows the parameters handed in first.
    virtual bool EditArrayCopy(CArrayCopyParameters& parameters, int unitMode) = 0;
};

// Cancels every dialog: the editor until a real one is installed.
class CCancellingAuxiliaryEditor : public CAuxiliaryEditor {
public:
    bool EditGrid(CGrid&, int, std::span<const COLORREF>) override { return false; }
    bool EditLevel(CLevelCollection&, int, int) override { return false; }
    bool EditCoordinate(C3DPoint&, int) override { return false; }
    bool EditGuideLine(C3DLine&, int) override { return false; }
    bool EditArrayCopy(CArrayCopyParameters&, int) override { return false; }
};

// Answers from a script, in the order the dialogs come, and records every request. A confirmed
// answer applies its edit to what the dialog was handed; a cancelled one leaves it alone. A
// dialog without an answer, or whose answer was written for another dialog, is cancelled and
// noted as a mismatch.
class CScriptedAuxiliaryEditor : public CAuxiliaryEditor {
public:
    struct Record {
        AuxiliaryDialog dialog = AuxiliaryDialog::grid;
        int unitMode = 0;
        int levelIndex = -1;          // the level dialog's index; -1 for the others
        std::size_t paletteSize = 0;  // the grid dialog's palette
        bool confirmed = false;
    };

    void AnswerGrid(bool confirmed, std::function<void(CGrid&)> edit = {});
    void AnswerLevel(bool confirmed, std::function<void(CLevelCollection&)> edit = {});
    void AnswerCoordinate(bool confirmed, std::function<void(C3DPoint&)> edit = {});
    void AnswerGuideLine(bool confirmed, std::function<void(C3DLine&)> edit = {});
    void AnswerArrayCopy(bool confirmed, std::function<void(CArrayCopyParameters&)> edit = {});

    bool EditGrid(CGrid& grid, int unitMode, std::span<const COLORREF> palette) override;
    bool EditLevel(CLevelCollection& level, int index, int unitMode) override;
    bool EditCoordinate(C3DPoint& point, int unitMode) override;
    bool EditGuideLine(C3DLine& line, int unitMode) override;
    bool EditArrayCopy(CArrayCopyParameters& parameters, int unitMode) override;

    const std::vector<Record>& Dialogs() const { return m_dialogs; }
    const std::vector<std::string>& Mismatches() const { return m_mismatches; }
    std::size_t UnusedAnswers() const { return m_script.size(); }

private:
    struct Scripted {
        AuxiliaryDialog dialog = AuxiliaryDialog::grid;
        bool confirmed = false;
        std::function<void(void*)> edit;  // applied to the object of `dialog`'s type
    };

    // Takes the next answer, records the request and applies a confirmed answer's edit to
    // `object`; the verdict.
    bool Answer(Record record, void* object);

    std::deque<Scripted> m_script;
    std::vector<Record> m_dialogs;
    std::vector<std::string> m_mismatches;
};

// The editor the views currently ask; the cancelling default until one is installed.
CAuxiliaryEditor& GetAuxiliaryEditor();
// Installs `editor` (null: the default) and returns the one it replaces.
CAuxiliaryEditor* SetAuxiliaryEditor(CAuxiliaryEditor* editor);

// Installs an editor for as long as it lives (the desktop program, tests).
class CScopedAuxiliaryEditor {
public:
    explicit CScopedAuxiliaryEditor(CAuxiliaryEditor& editor)
        : m_previous(SetAuxiliaryEditor(&editor)) {}
    ~CScopedAuxiliaryEditor() { SetAuxiliaryEditor(m_previous); }
    CScopedAuxiliaryEditor(const CScopedAuxiliaryEditor&) = delete;
    CScopedAuxiliaryEditor& operator=(const CScopedAuxiliaryEditor&) = delete;

private:
    CAuxiliaryEditor* m_previous;
};
