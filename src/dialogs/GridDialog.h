// The grid dialog ("グリッドプロパティ") on Qt: the grid's fields, the style choice that enables
// the radius, and the colour numbers with a colour chooser behind each "..." button.
#pragma once

#include <map>
#include <span>

#include "dialogs/GridDialogModel.h"
#include "dialogs/QtFieldDialog.h"

class CGridDialog : public CQtFieldDialog {
public:
    CGridDialog(const CGrid& grid, int unitMode, std::span<const COLORREF> palette,
                QWidget* parent = nullptr);

    CGridDialogModel& Model() { return m_model; }
    // After the dialog was accepted: the grid with the entered values.
    const CGrid& Result() const { return m_result; }

    // The colour chooser of colour field `id`, as its "..." button opens it: it starts from the
    // field's colour, and the colour chosen becomes the number of the nearest palette entry.
    void ChooseColor(int id);

private:
    bool OnOk() override;
    void FieldsLoaded() override;
    void ShowSwatch(int id);

    CGridDialogModel m_model;
    CGrid m_result;
    std::map<int, QWidget*> m_swatches;  // by colour field
};
