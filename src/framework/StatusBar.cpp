/*
 * SetIndicators makes one QLabel per id and keeps each id with its label in m_panes. An index into
 * m_panes serves GetItemID, GetPane and the pane text calls. The message pane is added with
 * stretch. Indicators are added as permanent widgets, which Qt places on the right.
 */
#include "StatusBar.h"

#include <QLabel>

#include "framework/StringTable.h"

CStatusBar::CStatusBar(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(true);
}

bool CStatusBar::SetIndicators(std::span<const unsigned> ids) {
    // Labels from an earlier call are deleted first, so a second call replaces the panes instead
    // of adding to them.
    for (Pane& pane : m_panes)
        delete pane.label;
    m_panes.clear();
    bool ok = true;
    for (unsigned id : ids) {
        auto* label = new QLabel(this);
        if (id == ID_SEPARATOR) {
            label->setTextFormat(Qt::PlainText);
            addWidget(label, 1);
        } else {
            const std::string text = LoadStringResource(id);
            // Once ok is false it stays false. Every id still gets a label, and an id with no
            // string leaves an empty indicator.
            ok = ok && !text.empty();
            label->setText(QString::fromStdString(text));
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The minimum width is the text's size hint plus 8 pixels, so the indicator fits its
            // string.
            label->setMinimumWidth(label->sizeHint().width() + 8);
            // The key states behind the indicators are not known here: the texts stay grey.
            label->setEnabled(false);
            addPermanentWidget(label);
        }
        m_panes.push_back({id, label});
    }
    return ok;
}

unsigned CStatusBar::GetItemID(int index) const {
    if (index < 0 || index >= GetCount())
        return static_cast<unsigned>(-1);
    return m_panes[index].id;
}

QLabel* CStatusBar::GetPane(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_panes[index].label;
}

std::string CStatusBar::GetPaneText(int index) const {
    QLabel* pane = GetPane(index);
    // An index out of range gives an empty string, the same as an empty pane.
    return pane != nullptr ? pane->text().toStdString() : std::string();
}

bool CStatusBar::SetPaneText(int index, const std::string& text) {
    QLabel* pane = GetPane(index);
    if (pane == nullptr)
        return false;
    pane->setText(QString::fromStdString(text));
    return true;
}
