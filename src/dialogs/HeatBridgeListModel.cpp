/*
 * Lets the thermal-bridge list edit a working copy of an element, so changes stay off the
 * document's element until OK. Rows turns each bridge of the copy into seven display texts. Select
 * and Replace act on the copy by row index, with Bridge checking the range. Ok clears the
 * selection flags, copies the working copy into the element, then has the document update the
 * element's split pieces.
 */
#include "dialogs/HeatBridgeListModel.h"

#include "dialogs/LengthUnit.h"
#include "document/TamselCadDoc.h"
#include "support/StringFormat.h"

namespace {

constexpr const char* kCaptionSuffix = "の熱橋リスト";

}  // namespace

const std::vector<CListColumn>& CHeatBridgeListModel::Columns() {
    // Built once on first call. The widths are applied as table column widths; only the structure
    // column is left-aligned.
    static const std::vector<CListColumn> columns = {
        {"辺番号", 60, false},  {"桟数", 50, false},     {"係数", 50, false}, {"長さ", 60, false},
        {"熱橋部位", 80, true}, {"熱橋番号", 80, false}, {"U値", 100, false},
    };
    return columns;
}

CHeatBridgeListModel::CHeatBridgeListModel(CTamselCadDoc* doc, int level, CBuildingElement* element)
    : m_doc(doc), m_nLevel(level), m_element(element) {
    // With no element the copy stays default-built, and Ok refuses without a message.
    if (element != nullptr)
        m_work.CopyFrom(element);
}

std::string CHeatBridgeListModel::Caption() const {
    return std::string(m_work.GetKindName()) + kCaptionSuffix;
}

std::string CHeatBridgeListModel::ElementLabel() const {
    return FormatString("%s(ID:%d,LEVEL:%d)", std::string(m_work.GetKindName()).c_str(),
                        m_work.m_nId, m_nLevel);
}

int CHeatBridgeListModel::UnitMode() const {
    // Without a document, mode 0 is used, which CLengthUnit reads as metres.
    return m_doc != nullptr ? m_doc->m_nUnitMode : 0;
}

std::vector<std::vector<std::string>> CHeatBridgeListModel::Rows() const {
    const CLengthUnit unit(UnitMode());
    std::vector<std::vector<std::string>> rows;
    for (const auto& bridge : m_work.m_heatBridges) {
        std::vector<std::string> row(Columns().size());
        if (bridge->m_nEdge == CHeatBridge::kHorizontalBars)
            row[0] = "横桟";
        else if (bridge->m_nEdge == CHeatBridge::kVerticalBars)
            row[0] = "縦桟";
        else
            row[0] = FormatString("%d", bridge->m_nEdge);
        // Edge bridges leave the bar-count column empty.
        if (bridge->IsBars())
            row[1] = FormatString("%d", bridge->m_nBars);
        row[2] = FormatString("%.3f", bridge->m_dLengthFactor);
        // For example, 2.8 m shows as "2800.00" in millimetre mode and as "2.80000" otherwise.
        row[3] = unit.IsMillimetres() ? FormatString("%.2f", bridge->m_dLength * 1000.0)
                                      : FormatString("%.5f", bridge->m_dLength);
        const CHeatBridgeMaster* master =
            m_doc != nullptr
                ? m_doc->FindHeatBridgeMaster(bridge->m_nStructure, bridge->m_nMasterNo)
                : nullptr;
        // If no master matches the bridge's structure and number, the last three columns stay
        // empty.
        if (master != nullptr) {
            row[4] = std::string(StructureName(bridge->m_nStructure));
            row[5] = FormatString("%d", master->m_nNumber);
            row[6] = FormatString("%.2f", master->m_dBridgeValue);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void CHeatBridgeListModel::Select(int row) {
    // A row outside the list becomes -1. Each bridge's m_bSelected is set so that only the chosen
    // one is true.
    m_nSelected = Bridge(row) != nullptr ? row : -1;
    for (std::size_t i = 0; i < m_work.m_heatBridges.size(); ++i)
        m_work.m_heatBridges[i]->m_bSelected = static_cast<int>(i) == m_nSelected;
}

const CHeatBridge* CHeatBridgeListModel::Bridge(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= m_work.m_heatBridges.size())
        return nullptr;
    return m_work.m_heatBridges[row].get();
}

bool CHeatBridgeListModel::Replace(int row, const CHeatBridge& bridge) {
    if (Bridge(row) == nullptr)
        return false;
    m_work.m_heatBridges[row]->CopyFrom(bridge);
    return true;
}

CElementOutcome CHeatBridgeListModel::Ok() {
    const std::string caption = Caption();
    if (m_doc == nullptr || m_doc->GetLevel(m_nLevel) == nullptr || m_element == nullptr)
        return CElementOutcome::Stay();
    // Flags are cleared on the copy before it goes to the element, so no bridge is stored as
    // selected.
    for (auto& bridge : m_work.m_heatBridges)
        bridge->m_bSelected = false;
    // A return of 0 from CopyFrom is treated as failure.
    if (m_element->CopyFrom(&m_work) == 0)
        return CElementOutcome::Stay(
            {"データの更新に失敗しました。", caption, MessageBoxIcon::exclamation, 0});
    // A negative result is treated as failure. The element has already taken the copy by then, so
    // this refusal does not undo it.
    if (m_doc->PropagateToSplitPieces(m_nLevel, m_element, MessageBoxOwner::mainWindow) < 0)
        return CElementOutcome::Stay(
            {"分割子要素の更新に失敗しました。", caption, MessageBoxIcon::exclamation, 0});
    return CElementOutcome::Accepted();
}
