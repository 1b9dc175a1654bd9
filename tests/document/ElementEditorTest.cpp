// The element editor the editing rules open their dialogs through: the default cancels, a script
// answers in order and edits the copy it is handed.
#include <gtest/gtest.h>

#include "document/ElementEditor.h"
#include "model/BuildingElement.h"

namespace {

TEST(ElementEditor, DefaultCancelsAndScriptAnswersInOrder) {
    CBuildingElement roof;
    CElementDialogRequest request;
    request.dialog = ElementDialog::roof;
    request.level = 2;
    EXPECT_FALSE(GetElementEditor().EditElement(request, roof));

    CScriptedElementEditor editor;
    editor.Answer(true, [](CBuildingElement& e) { e.m_strName = "屋根#0002"; });
    editor.Answer(false);
    {
        CScopedElementEditor scope(editor);
        EXPECT_TRUE(GetElementEditor().EditElement(request, roof));
        EXPECT_EQ(roof.m_strName, "屋根#0002");
        request.dialog = ElementDialog::opening;
        EXPECT_FALSE(GetElementEditor().EditElement(request, roof));
        request.dialog = ElementDialog::space;
        EXPECT_FALSE(GetElementEditor().EditElement(request, roof));  // not in the script
    }
    EXPECT_FALSE(GetElementEditor().EditElement(request, roof));  // the default again

    ASSERT_EQ(editor.Dialogs().size(), 3u);
    EXPECT_EQ(editor.Dialogs()[0].request.level, 2);
    EXPECT_TRUE(editor.Dialogs()[0].confirmed);
    EXPECT_EQ(editor.Dialogs()[1].request.dialog, ElementDialog::opening);
    EXPECT_FALSE(editor.Dialogs()[1].confirmed);
    ASSERT_EQ(editor.Mismatches().size(), 1u);
    EXPECT_EQ(editor.Mismatches()[0], "no answer in the script for the space dialog");
}

}  // namespace
