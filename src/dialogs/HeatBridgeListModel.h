// The thermal-bridge list of an element ("<kind>の熱橋リスト") without its window: one row a
// bridge of a working copy of the element, the bridge dialog on a row, and OK that hands the copy
// to the document.
#pragma once

#include <string>
#include <vector>

#include "dialogs/ElementForm.h"
#include "model/BuildingElement.h"

class CTamselCadDoc;

struct CListColumn {
    const char* title;
    int width;
    bool leftAligned;
};

class CHeatBridgeListModel {
public:
    // "辺番号", "桟数", "係数", "長さ", "熱橋部位", "熱橋番号", "U値".
    static const std::vector<CListColumn>& Columns();

    CHeatBridgeListModel(CTamselCadDoc* doc, int level, CBuildingElement* element);

    std::string Caption() const;
    // "%s(ID:%d,LEVEL:%d)".
    std::string ElementLabel() const;
    const CBuildingElement& Working() const { return m_work; }
    CTamselCadDoc* Document() const { return m_doc; }
    int UnitMode() const;

    // One row a bridge of the working copy, in their order; seven texts a row.
    std::vector<std::vector<std::string>> Rows() const;

    // The row the bridge dialog opens on; -1 for none. Its command is enabled only with one.
    void Select(int row);
    int Selected() const { return m_nSelected; }
    bool CanEditSelected() const { return m_nSelected >= 0; }
    // The bridge of a row; null outside the list.
    const CHeatBridge* Bridge(int row) const;
    // The bridge dialog's OK on `row`: its values replace the row's bridge.
    bool Replace(int row, const CHeatBridge& bridge);

    // Clears every bridge's selection, gives the element the working copy and lets the document
    // pass it on to the element's split pieces.
    CElementOutcome Ok();

private:
    CTamselCadDoc* m_doc;
    int m_nLevel;
    CBuildingElement* m_element;
    CBuildingElement m_work;
    int m_nSelected = -1;
};
