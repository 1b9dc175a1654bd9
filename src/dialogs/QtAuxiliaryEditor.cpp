/*
 * Opens the auxiliary dialogs as modal Qt dialogs. Each Edit method builds its dialog from the
 * value it is handed, runs it with exec, and writes the result back only when the dialog is
 * accepted, returning whether it did. Grid and array-copy results replace the whole value, while
 * level, coordinate and guide-line results are applied through ApplyTo.
 */
#include "dialogs/QtAuxiliaryEditor.h"

#include <QApplication>

#include "dialogs/ArrayCopyDialog.h"
#include "dialogs/CoordinateDialog.h"
#include "dialogs/GridDialog.h"
#include "dialogs/GuideLineDialog.h"
#include "dialogs/LevelDialog.h"

// The QPointer turns null once the given parent is destroyed. The dialogs then use whatever window
// is active at that moment.
QWidget* CQtAuxiliaryEditor::Parent() const {
    return m_parent ? m_parent.data() : QApplication::activeWindow();
}

bool CQtAuxiliaryEditor::EditGrid(CGrid& grid, int unitMode, std::span<const COLORREF> palette) {
    CGridDialog dialog(grid, unitMode, palette, Parent());
    // On cancel the passed grid is left untouched and false is returned.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    grid = dialog.Result();
    return true;
}

bool CQtAuxiliaryEditor::EditLevel(CLevelCollection& level, int index, int unitMode) {
    CLevelDialog dialog(level, index, unitMode, Parent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Result().ApplyTo(level);
    return true;
}

bool CQtAuxiliaryEditor::EditCoordinate(C3DPoint& point, int unitMode) {
    CCoordinateDialog dialog(point, unitMode, Parent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Result().ApplyTo(point);
    return true;
}

bool CQtAuxiliaryEditor::EditGuideLine(C3DLine& line, int unitMode) {
    CGuideLineDialog dialog(line, unitMode, Parent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Result().ApplyTo(line);
    return true;
}

bool CQtAuxiliaryEditor::EditArrayCopy(CArrayCopyParameters& parameters, int unitMode) {
    CArrayCopyDialog dialog(parameters, unitMode, Parent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    parameters = dialog.Result();
    return true;
}
