// The auxiliary dialogs of the desktop program: each request opens its Qt dialog modally and,
// on OK, writes the accepted values into what it was handed.
#pragma once

#include <QPointer>
#include <QWidget>

#include "document/AuxiliaryEditor.h"

class CQtAuxiliaryEditor : public CAuxiliaryEditor {
public:
    // The dialogs belong to `parent`; without one, to the window active when they open.
    explicit CQtAuxiliaryEditor(QWidget* parent = nullptr) : m_parent(parent) {}

    void SetParentWindow(QWidget* parent) { m_parent = parent; }

    bool EditGrid(CGrid& grid, int unitMode, std::span<const COLORREF> palette) override;
    bool EditLevel(CLevelCollection& level, int index, int unitMode) override;
    bool EditCoordinate(C3DPoint& point, int unitMode) override;
    bool EditGuideLine(C3DLine& line, int unitMode) override;
    bool EditArrayCopy(CArrayCopyParameters& parameters, int unitMode) override;

private:
    QWidget* Parent() const;

    QPointer<QWidget> m_parent;
};
