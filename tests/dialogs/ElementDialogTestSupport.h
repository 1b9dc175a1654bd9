// A small project for the element dialogs' tests: two levels, a thermal-spec list with one part
// per envelope part (two exterior walls), thermal-bridge masters, the scripted UI services and
// auxiliary editor, and questions answered from a script.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "dialogs/ElementForm.h"
#include "dialogs/FieldForm.h"
#include "document/AuxiliaryEditor.h"
#include "document/EditingTestSupport.h"

// The part's name is derived from the part code, so callers give only the code. eta defaults to 0,
// and in the fixture only the window spec sets it.
inline void AddSpec(CTamselCadDoc& doc, std::int32_t part, std::int32_t number, double u,
                    const std::string& text1, const std::string& text2, double eta = 0.0) {
    auto spec = std::make_unique<CThermalTrans>();
    spec->m_nPart = part;
    spec->m_strPart = std::string(CThermalTrans::PartName(part));
    spec->m_nSpecNo = number;
    spec->m_dU = u;
    spec->m_dEta = eta;
    spec->m_strText1 = text1;
    spec->m_strText2 = text2;
    doc.m_thermalSpecs.push_back(std::move(spec));
}

// The structure's name is derived from its code, as with the specs.
inline void AddMaster(CTamselCadDoc& doc, std::int32_t structure, std::int32_t number, double value,
                      const std::string& text1, const std::string& text2) {
    auto master = std::make_unique<CHeatBridgeMaster>();
    master->m_nStructure = structure;
    master->m_strStructure = std::string(StructureName(structure));
    master->m_nNumber = number;
    master->m_dBridgeValue = value;
    master->m_strText1 = text1;
    master->m_strText2 = text2;
    doc.m_heatBridgeMasters.push_back(std::move(master));
}

// Yes/no answers in order; every question asked is kept. A question without an answer left is
// answered no.
class CScriptedQuestions {
public:
    void Answer(bool yes) { m_answers.push_back(yes); }
    // The returned callable captures this, so the CScriptedQuestions must outlive every use of it.
    // Each call records the text and caption before answering.
    DialogQuestion Ask() {
        return [this](const std::string& text, const std::string& caption) {
            m_asked.push_back(text);
            m_captions.push_back(caption);
            // Once the answers run out, every further question is answered no but still recorded.
            if (m_answers.empty())
                return false;
            const bool yes = m_answers.front();
            m_answers.pop_front();
            return yes;
        };
    }
    const std::vector<std::string>& Asked() const { return m_asked; }
    const std::vector<std::string>& Captions() const { return m_captions; }

private:
    std::deque<bool> m_answers;
    std::vector<std::string> m_asked;
    std::vector<std::string> m_captions;
};

class ElementDialogTest : public ::testing::Test {
protected:
    ElementDialogTest() {
        // Level heights 2.5 m and 2.8 m, and metre unit mode.
        AddLevel(doc, 2.5);
        AddLevel(doc, 2.8);
        doc.m_nUnitMode = 0;
        // Specs go into the list in this order, so list position differs from spec number. The
        // second exterior-wall spec, number 2, sits at index 2, after the foundation spec.
        AddSpec(doc, THERMAL_PART_EXTERIOR_WALL, 1, 0.53, "充填断熱", "GW16K 100");
        AddSpec(doc, THERMAL_PART_FOUNDATION, 1, 0.91, "基礎断熱", "XPS 50");
        AddSpec(doc, THERMAL_PART_EXTERIOR_WALL, 2, 0.35, "付加断熱", "GW16K 100+50");
        AddSpec(doc, THERMAL_PART_FLOOR, 1, 0.48, "床断熱", "XPS 65");
        AddSpec(doc, THERMAL_PART_CEILING, 1, 0.24, "天井断熱", "GW 200");
        AddSpec(doc, THERMAL_PART_ROOF, 1, 0.3, "屋根断熱", "PF 100");
        AddSpec(doc, THERMAL_PART_WINDOW, 1, 2.33, "樹脂サッシ", "", 0.51);
        AddSpec(doc, THERMAL_PART_DOOR, 1, 2.91, "断熱ドア", "");
        // Two RC masters and one S master, numbered within their structure.
        AddMaster(doc, HEAT_BRIDGE_STRUCTURE_RC, 1, 0.6, "RC 外断熱", "スラブ");
        AddMaster(doc, HEAT_BRIDGE_STRUCTURE_RC, 2, 0.9, "RC 内断熱", "スラブ");
        AddMaster(doc, HEAT_BRIDGE_STRUCTURE_S, 1, 0.35, "S 柱", "");
    }

    CLevelCollection& Level(int index = 0) { return *doc.GetLevel(index); }

    CTamselCadDoc doc;
    CScriptedUiServices ui;
    // Each scope follows its service, so it installs that service for the fixture's lifetime and
    // is destroyed before it.
    CScopedUiServices uiScope{ui};
    CScriptedAuxiliaryEditor aux;
    CScopedAuxiliaryEditor auxScope{aux};
    // Not installed anywhere: tests hand its Ask() callable to the dialog models' OK.
    CScriptedQuestions questions;
};

// The texts of a combo box of the form.
inline std::vector<std::string> Items(const CFieldForm& form, int id) {
    return form.At(id).items;
}

// Stayed open after a refusal with this message and focus.
inline void ExpectRefused(const CElementOutcome& outcome, const std::string& text,
                          const std::string& caption, int focus) {
    // stay means the dialog remains open for another try.
    EXPECT_EQ(outcome.result, CElementOutcome::Result::stay);
    EXPECT_EQ(outcome.message.text, text);
    EXPECT_EQ(outcome.message.caption, caption);
    EXPECT_EQ(outcome.message.icon, MessageBoxIcon::exclamation);
    EXPECT_EQ(outcome.message.focusId, focus);
}
