// Drawn roofs and doors reaching the project through their parameter dialogs' models, and the
// one call that opens the property dialog of an element that stands on a level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogModels.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "document/ElementEditor.h"

namespace {

// An element editor that runs the dialogs' models as the Qt dialogs would: each request gets its
// model, the next step of the script fills the fields (or cancels), and OK decides.
class CModelElementEditor : public CElementEditor {
public:
    using Step = std::function<bool(CElementFormModel&)>;  // false: the user cancels

    // Keeps a reference to the shared questions, which must outlive this editor.
    explicit CModelElementEditor(CScriptedQuestions& questions) : m_questions(questions) {}

    // Steps are consumed one per dialog request, in the order they were added.
    void Then(Step step) { m_steps.push_back(std::move(step)); }

    // A request with no model or an empty script cancels without consuming a step. Otherwise the
    // caption is recorded before the step runs, so cancelled dialogs still appear in Captions.
    bool EditElement(const CElementDialogRequest& request, CBuildingElement& element) override {
        std::unique_ptr<CElementFormModel> model = MakeElementDialogModel(request, element);
        if (model == nullptr || m_steps.empty())
            return false;
        m_captions.push_back(model->Caption());
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        // A cancelling step returns before OK, so no message is recorded for it.
        if (!step(*model))
            return false;
        // Any yes/no question that OK raises is answered from the shared question script. The
        // message text is recorded whether OK accepts or refuses.
        CElementOutcome outcome = model->Ok(m_questions.Ask());
        m_messages.push_back(outcome.message.text);
        return outcome.IsAccepted();
    }

    const std::vector<std::string>& Captions() const { return m_captions; }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    CScriptedQuestions& m_questions;
    std::deque<Step> m_steps;
    std::vector<std::string> m_captions;
    std::vector<std::string> m_messages;
};

class Placement : public ElementDialogTest {
protected:
    // What the drawing tools do with an element the document accepts.
    bool Add(int level, std::unique_ptr<CBuildingElement> element) {
        // A zero result means the document refused the element. It is then freed with the
        // unique_ptr and never reaches the level.
        if (doc.CheckNewElement(level, element.get(), MessageBoxOwner::mainWindow) == 0)
            return false;
        element->Validate();
        // The level takes ownership of the validated element.
        Level(level).m_elements.push_back(std::move(element));
        return true;
    }

    // The editor is declared before its scope. The scope installs it for the whole test and, being
    // destroyed first, uninstalls it before the editor goes away.
    CModelElementEditor editor{questions};
    CScopedElementEditor editorScope{editor};
};

TEST_F(Placement, ADrawnRoofAsksForItsSlope) {
    auto roof = NewElement(doc, ELEMENT_KIND_ROOF);
    SetRectangle(*roof, 0.0, 0.0, 6.0, 4.0);
    // The step sets the start height, then presses a direction button, then sets the slope. Its
    // return of true lets OK decide.
    editor.Then([](CElementFormModel& model) {
        model.Form().SetText(IDC_ROOF_START_HEIGHT, "1.8");
        model.PressButton(8278);  // 180: falls to the south
        model.Form().SetText(IDC_ROOF_SLOPE, "2.5");
        return true;
    });
    // If this fails, the texts of the message boxes the scripted UI collected are printed.
    ASSERT_TRUE(Add(1, std::move(roof))) << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(editor.Captions(), (std::vector<std::string>{"屋根の傾斜パラメータ"}));
    const CBuildingElement& placed = *Level(1).m_elements.back();
    EXPECT_DOUBLE_EQ(placed.m_polygon.GetPoint(0)->z, 1.8);
    // With start height 1.8 and slope 2.5 falling to the south over the 4 m depth, point 3 is
    // expected 1.0 higher, at 2.8.
    EXPECT_NEAR(placed.m_polygon.GetPoint(3)->z, 2.8, 1e-12);
    EXPECT_EQ(placed.m_thermal.m_nPart, THERMAL_PART_ROOF);
    EXPECT_EQ(placed.m_strError, "");

    // Cancelled, or refused in its dialog: the roof stays out.
    auto cancelled = NewElement(doc, ELEMENT_KIND_ROOF);
    SetRectangle(*cancelled, 10.0, 0.0, 12.0, 2.0);
    editor.Then([](CElementFormModel&) { return false; });
    EXPECT_FALSE(Add(1, std::move(cancelled)));
    auto steep = NewElement(doc, ELEMENT_KIND_ROOF);
    SetRectangle(*steep, 10.0, 0.0, 12.0, 2.0);
    editor.Then([](CElementFormModel& model) {
        model.Form().SetText(IDC_ROOF_SLOPE, "100000");
        return true;
    });
    EXPECT_FALSE(Add(1, std::move(steep)));
    // 100000 lies above the slope's upper bound, so OK refuses and keeps the dialog open with its
    // range message.
    EXPECT_EQ(editor.Messages().back(), "傾斜量を正しく入力してください。\n(0.0～99999.0)");
    EXPECT_EQ(Level(1).m_elements.size(), 1u);
    // Refusals inside the dialog travel in the model's outcome, so the UI services show no message
    // box.
    EXPECT_TRUE(ui.MessageBoxes().empty());
}

TEST_F(Placement, ADrawnDoorAsksForItsParameters) {
    // Millimetre unit mode, so the "2000" typed for the height below means 2.0 m.
    doc.m_nUnitMode = -3;
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 6.0, 0.0);
    auto door = NewElement(doc, ELEMENT_KIND_DOOR);
    door->m_polygon.Reset();
    door->m_polygon.AddPoint(2.0, 0.0, 0.0);
    door->m_polygon.AddPoint(2.8, 0.0, 0.0);
    editor.Then([](CElementFormModel& model) {
        model.Form().SetText(IDC_OPENING_HEIGHT, "2000");
        model.Form().SetText(IDC_OPENING_EDGE, "2000");
        return true;
    });
    ASSERT_TRUE(Add(0, std::move(door))) << ::testing::PrintToString(BoxTexts(ui));
    EXPECT_EQ(editor.Captions(), (std::vector<std::string>{"扉（壁・基礎付）のパラメータ"}));
    const CBuildingElement& placed = *Level(0).m_elements.back();
    // The two-point door on the wall's line becomes four points, rising from z = 0 to the entered
    // 2.0 m. The door is tied to the wall it lies on through m_nDependId.
    ASSERT_EQ(placed.m_polygon.GetCount(), 4);
    EXPECT_DOUBLE_EQ(placed.m_polygon.GetPoint(1)->x, 2.8);
    EXPECT_DOUBLE_EQ(placed.m_polygon.GetPoint(2)->z, 2.0);
    EXPECT_DOUBLE_EQ(placed.m_polygon.GetPoint(0)->z, 0.0);
    EXPECT_EQ(placed.m_nDependId, wall.m_nId);
    EXPECT_EQ(placed.m_thermal.m_nPart, THERMAL_PART_DOOR);

    auto cancelled = NewElement(doc, ELEMENT_KIND_DOOR);
    cancelled->m_polygon.Reset();
    cancelled->m_polygon.AddPoint(4.0, 0.0, 0.0);
    cancelled->m_polygon.AddPoint(4.8, 0.0, 0.0);
    editor.Then([](CElementFormModel&) { return false; });
    EXPECT_FALSE(Add(0, std::move(cancelled)));
    // The wall and the first door. The cancelled door was not added.
    EXPECT_EQ(Level(0).m_elements.size(), 2u);
}

TEST_F(Placement, PropertiesOpenWithOneCall) {
    CBuildingElement& wall = AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0);
    // The wall starts with the document's first thermal spec.
    wall.m_thermal.CopyFrom(*doc.m_thermalSpecs[0]);
    editor.Then([](CElementFormModel& model) {
        EXPECT_FALSE(model.ShowsVertices());  // no settings file: polygon editing is off
        // Choosing list item 1 stores spec number 2 after OK.
        model.Form().Choose(IDC_ELEMENT_SPEC, 1);
        return true;
    });
    ASSERT_TRUE(EditElementProperties(doc, 0, wall));
    EXPECT_EQ(editor.Captions(), (std::vector<std::string>{"壁・基礎のプロパティ"}));
    EXPECT_EQ(wall.m_thermal.m_nSpecNo, 2);
    EXPECT_TRUE(doc.IsModified());
    // 4 m of wall times level 0's height of 2.5 m gives the 10.0 area.
    EXPECT_DOUBLE_EQ(wall.m_dArea, 10.0);  // its derived data computed again

    // Clearing the flag first shows that a cancelled dialog leaves the document unmodified.
    doc.SetModifiedFlag(false);
    editor.Then([](CElementFormModel&) { return false; });
    EXPECT_FALSE(EditElementProperties(doc, 0, wall));
    EXPECT_FALSE(doc.IsModified());
}

TEST(ElementEditorSettings, PolygonEditingFollowsTheSettingsFile) {
    // A directory per process id, so test processes running at once do not share one settings
    // file.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tamsel-polygon-edit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    CScopedModuleFiles files(dir.string());
    EXPECT_FALSE(IsPolygonEditEnabled());  // no file
    {
        std::ofstream ini(files.Info().moduleProfile, std::ios::binary);
        // An INI profile with CRLF lines. The key set to 1 in the debug section turns polygon
        // editing on.
        ini << "[Debug Section]\r\nEnable Polygon Edit=1\r\n";
    }
    EXPECT_TRUE(IsPolygonEditEnabled());

    CTamselCadDoc doc;
    AddLevel(doc);
    CBuildingElement& space = AddElement(*doc.GetLevel(0), ELEMENT_KIND_SPACE, 1);
    CScriptedElementEditor editor;
    CScopedElementEditor scope(editor);
    // On a confirmed answer the scripted editor applies the edit to the element itself. The
    // recorded request holds the dialog kind, the polygon-edit flag and the document.
    editor.Answer(true, [](CBuildingElement& e) { e.m_strName = "LDK"; });
    ASSERT_TRUE(EditElementProperties(doc, 0, space));
    ASSERT_EQ(editor.Dialogs().size(), 1u);
    EXPECT_EQ(editor.Dialogs()[0].request.dialog, ElementDialog::properties);
    EXPECT_TRUE(editor.Dialogs()[0].request.polygonEditEnabled);
    EXPECT_EQ(editor.Dialogs()[0].request.document, &doc);
    EXPECT_EQ(space.m_strName, "LDK");
    // A cancelled answer leaves the element itself alone.
    editor.Answer(false, [](CBuildingElement& e) { e.m_strName = "cancelled"; });
    EXPECT_FALSE(EditElementProperties(doc, 0, space));
    EXPECT_EQ(space.m_strName, "LDK");
    std::filesystem::remove_all(dir);
}

}  // namespace
