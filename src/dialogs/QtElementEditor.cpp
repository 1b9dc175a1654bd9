/*
 * Builds the dialog model for the request and the element, runs that model's Qt dialog modally,
 * and reports whether it ended accepted.
 */
#include "dialogs/QtElementEditor.h"

#include <QApplication>
#include <memory>

#include "dialogs/ElementDialog.h"
#include "dialogs/ElementDialogModels.h"

bool CQtElementEditor::EditElement(const CElementDialogRequest& request,
                                   CBuildingElement& element) {
    std::unique_ptr<CElementFormModel> model = MakeElementDialogModel(request, element);
    // When the request has no model, no dialog opens and the answer is false.
    if (model == nullptr)
        return false;
    QWidget* parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    // The model is a local that outlives the dialog, which edits through it.
    CQtElementDialog dialog(*model, parent);
    return dialog.exec() == QDialog::Accepted;
}
