// The element dialogs of the desktop program: each request opens the Qt dialog of its model
// (the slope of a drawn roof, the parameters of a drawn door or window, the space dialog, or the
// property dialog of the element's kind) and answers whether it ended with OK.
#pragma once

#include <QPointer>
#include <QWidget>

#include "document/ElementEditor.h"

class CQtElementEditor : public CElementEditor {
public:
    // The dialogs belong to `parent`; without one, to the window active when they open.
    explicit CQtElementEditor(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParentWindow(QWidget* parent) { m_parent = parent; }

    bool EditElement(const CElementDialogRequest& request, CBuildingElement& element) override;

private:
    QPointer<QWidget> m_parent;
};
