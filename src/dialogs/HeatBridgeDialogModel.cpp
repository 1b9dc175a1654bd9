/*
 * Holds the thermal-bridge dialog's state in a CFieldForm. The combos hold only display texts;
 * m_barCounts and m_masterNumbers keep the value behind each item at the same index, and Ok turns
 * a choice index into a value through them. The master combo is built for the current structure
 * and rebuilt by StructureChanged. Ok checks the fields in a fixed order and, if all pass, returns
 * a copy of the bridge with the chosen values.
 */
#include "dialogs/HeatBridgeDialogModel.h"

#include "dialogs/ElementDialogIds.h"
#include "support/DialogFields.h"
#include "support/StringFormat.h"

namespace {

constexpr int kFactorDecimals = 3;

// The structure combo's items: none, then the named structures.
constexpr std::int32_t kStructures[] = {HEAT_BRIDGE_STRUCTURE_NONE, HEAT_BRIDGE_STRUCTURE_RC,
                                        HEAT_BRIDGE_STRUCTURE_S};

// Any edge code other than kHorizontalBars gets "縦桟"; the constructor calls this only for bar
// bridges.
const char* BarName(std::int32_t edge) {
    return edge == CHeatBridge::kHorizontalBars ? "横桟" : "縦桟";
}

}  // namespace

CHeatBridgeDialogModel::CHeatBridgeDialogModel(const CHeatBridge& bridge,
                                               const CHeatBridgeMasterList& masters, int unitMode)
    : m_bridge(bridge), m_masters(masters), m_unit(unitMode) {
    if (bridge.IsBars()) {
        m_form.AddStatic(IDC_BRIDGE_EDGE_LABEL, "桟種類");
        m_form.AddStatic(IDC_BRIDGE_EDGE, BarName(bridge.m_nEdge));
    } else {
        m_form.AddStatic(IDC_BRIDGE_EDGE_LABEL, "辺番号");
        m_form.AddStatic(IDC_BRIDGE_EDGE, FormatString("%d", bridge.m_nEdge));
    }

    // Counts 1 to kMaxOfferedBars are always offered. A stored count above that is added at the
    // end so it can still be shown: 60 gives items 1…50 then 60, and choice 50.
    for (std::int32_t n = 1; n <= kMaxOfferedBars; ++n)
        m_barCounts.push_back(n);
    if (bridge.m_nBars > kMaxOfferedBars)
        m_barCounts.push_back(bridge.m_nBars);
    std::vector<std::string> counts;
    int countChoice = -1;
    for (std::int32_t n : m_barCounts) {
        // A count of zero or below, or between offered values, matches nothing and leaves the
        // choice at -1.
        if (n == bridge.m_nBars)
            countChoice = static_cast<int>(counts.size());
        counts.push_back(FormatString("%d", n));
    }
    // An edge bridge shows no count and the combo is disabled; Ok never touches its m_nBars.
    m_form.AddComboBox(IDC_BRIDGE_BARS, std::move(counts), bridge.IsBars() ? countChoice : -1);
    m_form.EnableControl(IDC_BRIDGE_BARS, bridge.IsBars());

    std::vector<std::string> structures;
    // A structure code not in kStructures falls back to item 0, none.
    int structureChoice = 0;
    for (std::int32_t code : kStructures) {
        if (code == bridge.m_nStructure)
            structureChoice = static_cast<int>(structures.size());
        structures.emplace_back(StructureName(code));
    }
    m_form.AddComboBox(IDC_BRIDGE_STRUCTURE, std::move(structures), structureChoice);
    // ChosenStructure reads the structure combo, so this must follow its AddComboBox.
    FillMasters(ChosenStructure(), bridge.m_nMasterNo);

    m_form.AddEdit(IDC_BRIDGE_FACTOR,
                   FormatFieldDouble(bridge.m_dLengthFactor, kFactorDecimals).value_or(""));
    m_form.AddStatic(IDC_BRIDGE_LENGTH, m_unit.Format(bridge.m_dLength));
    m_form.AddStatic(IDC_BRIDGE_LENGTH_UNIT, m_unit.Symbol());
}

std::int32_t CHeatBridgeDialogModel::ChosenStructure() const {
    const int choice = m_form.Choice(IDC_BRIDGE_STRUCTURE);
    // Any choice outside the list, including -1 for none chosen, counts as no structure, and Ok
    // then asks for no master.
    return choice >= 0 && choice < static_cast<int>(std::size(kStructures))
               ? kStructures[choice]
               : HEAT_BRIDGE_STRUCTURE_NONE;
}

void CHeatBridgeDialogModel::FillMasters(std::int32_t structure, std::int32_t current) {
    std::vector<std::string> items;
    // Cleared together with items, so an item's index is also its index in m_masterNumbers.
    m_masterNumbers.clear();
    int choice = -1;
    if (structure != HEAT_BRIDGE_STRUCTURE_NONE) {
        for (const auto& master : m_masters) {
            if (!master || master->m_nStructure != structure)
                continue;
            // If several masters share the current number, the first one listed is chosen.
            if (master->m_nNumber == current && choice < 0)
                choice = static_cast<int>(items.size());
            items.push_back(FormatString("%d : %.2f : %s : %s", master->m_nNumber,
                                         master->m_dBridgeValue, master->m_strText1.c_str(),
                                         master->m_strText2.c_str()));
            m_masterNumbers.push_back(master->m_nNumber);
        }
    }
    // A lone master is chosen even when its number is not the bridge's.
    if (items.size() == 1)
        choice = 0;
    m_form.AddComboBox(IDC_BRIDGE_MASTER, std::move(items), choice);
}

void CHeatBridgeDialogModel::StructureChanged() {
    FillMasters(ChosenStructure(), m_bridge.m_nMasterNo);
}

CDialogVerdict<CHeatBridge> CHeatBridgeDialogModel::Ok() {
    // Any failure recorded by an earlier OK is cleared first.
    m_form.ClearFailure();
    auto refuse = [](const char* text, int focusId) {
        return CDialogVerdict<CHeatBridge>::Refuse(
            {text, kCaption, MessageBoxIcon::exclamation, focusId});
    };
    CHeatBridge result(m_bridge);
    if (m_bridge.IsBars()) {
        const int choice = m_form.Choice(IDC_BRIDGE_BARS);
        // A choice outside the list refuses OK here, before the structure or the coefficient is
        // checked.
        if (choice < 0 || static_cast<std::size_t>(choice) >= m_barCounts.size())
            return refuse("桟の数を入力してください。", IDC_BRIDGE_BARS);
        result.m_nBars = m_barCounts[choice];
    }
    result.m_nStructure = ChosenStructure();
    // Reset, so a bridge whose structure is none keeps no master number.
    result.m_nMasterNo = 0;
    if (result.m_nStructure != HEAT_BRIDGE_STRUCTURE_NONE) {
        const int choice = m_form.Choice(IDC_BRIDGE_MASTER);
        if (choice < 0 || static_cast<std::size_t>(choice) >= m_masterNumbers.size())
            return refuse("仕様番号を選択してください。", IDC_BRIDGE_MASTER);
        result.m_nMasterNo = m_masterNumbers[choice];
    }
    // A bridge that goes to the workbook needs its coefficient; for any other bridge an empty
    // field leaves the coefficient as it was.
    double factor = 0.0;
    // IsComplete is asked of result, so it sees the structure and master just chosen.
    if (GetFieldDouble(m_form, IDC_BRIDGE_FACTOR, factor) != 0)
        result.m_dLengthFactor = factor;
    else if (result.IsComplete())
        return refuse("長さ係数を入力してください。", IDC_BRIDGE_FACTOR);
    // The length stays the one the element's check measured: the field only shows it.
    return CDialogVerdict<CHeatBridge>::Accept(result);
}
