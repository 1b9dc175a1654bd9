// The Qt dialogs over their models: a refused OK shows the exclamation box with the dialog's
// caption, keeps the dialog open and puts the focus into the offending field with its text
// selected; an accepted OK closes it with the values; the Qt editor writes them only on OK.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <numbers>
#include <vector>

#include "dialogs/ArrayCopyDialog.h"
#include "dialogs/CoordinateDialog.h"
#include "dialogs/GridDialog.h"
#include "dialogs/GuideLineDialog.h"
#include "dialogs/LevelDialog.h"
#include "dialogs/PlanPalette.h"
#include "dialogs/QtAuxiliaryEditor.h"
#include "document/TamselCadDoc.h"
#include "framework/QtTestApplication.h"
#include "geometry/3DLine.h"
#include "geometry/3DPoint.h"
#include "model/LevelCollection.h"

namespace {

// The grid tests rely on entry 1 being red and on entry 3 being the grey (192,192,192) that a
// default grid's colour chooser opens on.
const std::vector<COLORREF> kPalette = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255),
                                        RGB(192, 192, 192)};

// Records the one message box a press brought up. shown stays false when no box came, and
// ExpectRefusedAt asserts on that first.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Looks up a control by id as a line edit. If that fails it records a test failure and still
// returns null.
QLineEdit* Edit(CQtFieldDialog& dialog, int id) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(id));
    EXPECT_NE(edit, nullptr) << id;
    return edit;
}

QPushButton* Button(CQtFieldDialog& dialog, int id) {
    auto* button = qobject_cast<QPushButton*>(dialog.Control(id));
    EXPECT_NE(button, nullptr) << id;
    return button;
}

// Waits until the dialog is the active window, so that the later focus checks have a window to
// land in. A failed ASSERT here ends only this helper, not the calling test.
void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Presses OK, answers the box that comes up with its OK button, and tells what the box showed.
SeenBox PressOkAndAnswerTheBox(CQtFieldDialog& dialog) {
    SeenBox seen;
    // The handler is registered before the click because the box comes up and is answered while
    // the click is still running. seen is filled there and read after the click returns.
    WhenModalShown([&seen](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box";
            return;
        }
        seen = {true, box->windowTitle(), box->text(), box->icon()};
        // Clicking the button whose text is OK closes the box, which lets the click return.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("OK"))
                button->click();
        }
    });
    dialog.OkButton()->click();
    return seen;
}

// Checks everything a refusal must leave behind: the box with the dialog's caption, its text and
// the warning icon, a dialog that is still open and not accepted, and the offending field holding
// the focus with all of its text selected.
void ExpectRefusedAt(CQtFieldDialog& dialog, const SeenBox& box, const QString& caption,
                     const QString& text, int field) {
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, caption);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    QLineEdit* edit = Edit(dialog, field);
    ASSERT_NE(edit, nullptr);
    // Focus arrives through queued events, so events are processed until the field has it. On
    // failure the message names the class of the widget that has the focus instead.
    EXPECT_TRUE(ProcessEventsUntil([edit] { return edit->hasFocus(); }))
        << "focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    EXPECT_FALSE(edit->text().isEmpty());
    // The whole non-empty text must be selected, so that typing replaces it.
    EXPECT_EQ(edit->selectedText(), edit->text());
}

TEST(QtGridDialog, RefusesAPitchOf100AndAcceptsAfterTheFix) {
    // A default grid is edited in metres (unit 0) against the four-entry palette.
    CGridDialog dialog(CGrid(), 0, kPalette);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グリッドプロパティ"));

    // The radius follows the style.
    auto* style = qobject_cast<QComboBox*>(dialog.Control(IDC_GRID_STYLE));
    ASSERT_NE(style, nullptr);
    // The style starts at 線 with the radius disabled. Index 3 enables the radius and is stored as
    // GRID_STYLE_RECTANGLE at the end.
    EXPECT_EQ(style->currentText(), QStringLiteral("線"));
    EXPECT_FALSE(dialog.Control(IDC_GRID_RADIUS)->isEnabled());
    style->setCurrentIndex(3);
    EXPECT_TRUE(dialog.Control(IDC_GRID_RADIUS)->isEnabled());

    // The colour chooser's answer becomes the nearest palette entry's number.
    WhenModalShown([](QWidget& modal) {
        auto* chooser = qobject_cast<QColorDialog*>(&modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->currentColor(), QColor(192, 192, 192));
        chooser->setCurrentColor(QColor(250, 10, 10));
        chooser->accept();
    });
    Button(dialog, IDC_GRID_COLOR_CHOOSE)->click();
    EXPECT_EQ(Edit(dialog, IDC_GRID_COLOR)->text(), QStringLiteral("1"));

    Edit(dialog, IDC_GRID_RADIUS)->setText(QStringLiteral("5"));
    // In metres the range is 0.001 to 100, and 100, the top of that range, is itself refused.
    Edit(dialog, IDC_GRID_PITCH_X)->setText(QStringLiteral("100"));
    SeenBox box = PressOkAndAnswerTheBox(dialog);
    ExpectRefusedAt(dialog, box, QStringLiteral("グリッドプロパティ"),
                    QStringLiteral("Ｘピッチを正しく入力してください\n(0.001000～100.000000)"),
                    IDC_GRID_PITCH_X);

    // With the pitch fixed, the same dialog accepts without a box. The result holds the palette's
    // red, not the exact colour picked in the chooser.
    Edit(dialog, IDC_GRID_PITCH_X)->setText(QStringLiteral("0.91"));
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(dialog.Result().m_pitch.cx, 0.91);
    EXPECT_EQ(dialog.Result().m_nStyle, GRID_STYLE_RECTANGLE);
    EXPECT_EQ(dialog.Result().m_nRadius, 5);
    EXPECT_EQ(dialog.Result().m_crGrid, PALETTERGB(255, 0, 0));
}

TEST(QtLevelDialog, RefusesAHeightOutsideTheRange) {
    CLevelCollection level;
    level.m_dHeight = 2.8;
    // The level is shown as number 3 in millimetres, so 2.8 m reads 2800.00. 0.5 mm falls below
    // the 1 mm bottom of the range.
    CLevelDialog dialog(level, 3, -3);
    ShowActive(dialog);
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(IDC_LEVEL_INDEX))->text(), QStringLiteral("3"));
    EXPECT_EQ(Edit(dialog, IDC_LEVEL_HEIGHT)->text(), QStringLiteral("2800.00"));
    Edit(dialog, IDC_LEVEL_HEIGHT)->setText(QStringLiteral("0.5"));
    SeenBox box = PressOkAndAnswerTheBox(dialog);
    ExpectRefusedAt(dialog, box, QStringLiteral("層プロパティ"),
                    QStringLiteral("層高さを正しく入力してください。\n(1.000000～100000.000000)"),
                    IDC_LEVEL_HEIGHT);
}

TEST(QtCoordinateDialog, RefusesACoordinateThatIsNoNumber) {
    CCoordinateDialog dialog(C3DPoint(1.0, 2.0, 3.0, 4, "P"), 0);
    ShowActive(dialog);
    // A second decimal point makes Y no number.
    Edit(dialog, IDC_COORD_Y)->setText(QStringLiteral("2.0.0"));
    SeenBox box = PressOkAndAnswerTheBox(dialog);
    ExpectRefusedAt(dialog, box, QStringLiteral("座標のプロパティ"),
                    QStringLiteral("Ｙ座標を正しく入力してください。"), IDC_COORD_Y);
}

TEST(QtGuideLineDialog, RefusesAGuideLineWithoutLength) {
    C3DLine line(C3DPoint(1.0, 2.0, 0.0), C3DPoint(4.0, 6.0, 0.0), 9, "L");
    CGuideLineDialog dialog(line, 0);
    ShowActive(dialog);
    // The new end is written as 1 and 2.000000, which equal the start (1,2), so the ends meet in
    // plan.
    Edit(dialog, IDC_GUIDE_END_X)->setText(QStringLiteral("1"));
    Edit(dialog, IDC_GUIDE_END_Y)->setText(QStringLiteral("2.000000"));
    SeenBox box = PressOkAndAnswerTheBox(dialog);
    ExpectRefusedAt(dialog, box, QStringLiteral("補助線のプロパティ"),
                    QStringLiteral("補助線の始点と終点が一致しています。"), IDC_GUIDE_END_X);
}

TEST(QtArrayCopyDialog, DirectionButtonsAndTheCountsRange) {
    // Default parameters, edited in millimetres. Clicking the button with id 8281 writes -45 into
    // the direction field.
    CArrayCopyDialog dialog(CArrayCopyParameters{}, -3);
    ShowActive(dialog);
    Button(dialog, 8281)->click();
    EXPECT_EQ(Edit(dialog, IDC_ARRAY_DIRECTION)->text(), QStringLiteral("-45"));
    Edit(dialog, IDC_ARRAY_SPACING)->setText(QStringLiteral("910"));
    // 100 is one above the allowed 1 to 99. 910 mm gives a spacing of 0.91 m.
    Edit(dialog, IDC_ARRAY_COUNT)->setText(QStringLiteral("100"));
    SeenBox box = PressOkAndAnswerTheBox(dialog);
    ExpectRefusedAt(dialog, box, QStringLiteral("配列複写"),
                    QStringLiteral("複写本数を正しく入力してください。\n(1～99)"), IDC_ARRAY_COUNT);
    // The button's value survived the refusal.
    EXPECT_EQ(Edit(dialog, IDC_ARRAY_DIRECTION)->text(), QStringLiteral("-45"));

    Edit(dialog, IDC_ARRAY_COUNT)->setText(QStringLiteral("99"));
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The direction is shown in degrees and returned in radians: -45 degrees becomes -pi/4.
    EXPECT_DOUBLE_EQ(dialog.Result().m_dDirection, -std::numbers::pi / 4.0);
    EXPECT_DOUBLE_EQ(dialog.Result().m_dSpacing, 0.91);
    EXPECT_EQ(dialog.Result().m_nCount, 99);
}

// Fills the next dialog's fields and presses OK (or cancel).
void AnswerNextDialog(std::vector<std::pair<int, QString>> fields, bool ok) {
    WhenModalShown([fields = std::move(fields), ok](QWidget& modal) {
        // The modal window is reached with dynamic_cast to the field dialog, and every listed id
        // must name a line edit.
        auto* dialog = dynamic_cast<CQtFieldDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        for (const auto& [id, text] : fields)
            qobject_cast<QLineEdit*>(dialog->Control(id))->setText(text);
        (ok ? dialog->OkButton() : dialog->CancelButton())->click();
    });
}

TEST(QtAuxiliaryEditor, WritesWhatItWasHandedOnlyOnOk) {
    CQtAuxiliaryEditor editor;

    CLevelCollection level;
    level.m_dHeight = 2.8;
    // The level's number comes from the argument 1. The name and height come from the form, and
    // 3100 mm becomes 3.1 m.
    AnswerNextDialog({{IDC_LEVEL_NAME, QStringLiteral("1階")}, {IDC_LEVEL_HEIGHT, "3100"}}, true);
    ASSERT_TRUE(editor.EditLevel(level, 1, -3));
    EXPECT_EQ(level.m_nNumber, 1);
    EXPECT_EQ(level.m_strName, "1階");
    EXPECT_DOUBLE_EQ(level.m_dHeight, 3.1);

    CGrid grid;
    // A cancelled grid dialog leaves the default pitch of 0.455 m, and only the second answer, OK,
    // writes 0.91.
    AnswerNextDialog({{IDC_GRID_PITCH_X, "0.91"}}, false);
    EXPECT_FALSE(editor.EditGrid(grid, 0, kPalette));
    EXPECT_DOUBLE_EQ(grid.m_pitch.cx, 0.455);
    AnswerNextDialog({{IDC_GRID_PITCH_X, "0.91"}}, true);
    EXPECT_TRUE(editor.EditGrid(grid, 0, kPalette));
    EXPECT_DOUBLE_EQ(grid.m_pitch.cx, 0.91);

    C3DPoint point(1.0, 2.0, 3.0, 4, "P");
    // Coordinates follow the same rule: cancel leaves x at 1.0, OK writes 7.0.
    AnswerNextDialog({{IDC_COORD_X, "7"}}, false);
    EXPECT_FALSE(editor.EditCoordinate(point, 0));
    EXPECT_DOUBLE_EQ(point.x, 1.0);
    AnswerNextDialog({{IDC_COORD_X, "7"}}, true);
    EXPECT_TRUE(editor.EditCoordinate(point, 0));
    EXPECT_DOUBLE_EQ(point.x, 7.0);

    C3DLine line(C3DPoint(0.0, 0.0, 0.0), C3DPoint(1.0, 0.0, 0.0), 3, "L");
    // Moving end Y to 5 turns the line into (0,0) to (1,5), which still has length, so OK is
    // accepted.
    AnswerNextDialog({{IDC_GUIDE_END_Y, "5"}}, true);
    EXPECT_TRUE(editor.EditGuideLine(line, 0));
    EXPECT_DOUBLE_EQ(line.m_end.y, 5.0);

    CArrayCopyParameters copy;
    AnswerNextDialog({{IDC_ARRAY_COUNT, "4"}}, true);
    EXPECT_TRUE(editor.EditArrayCopy(copy, 0));
    EXPECT_EQ(copy.m_nCount, 4);
}

// The north direction turned click by click on the plan palette is one step back, and the
// palette shows the direction taken back.
TEST(QtPlanPalette, NorthTurnedClickByClickIsOneStepBack) {
    CTamselCadDoc project;
    // The project gets one level, and the history is reset so that adding the level leaves nothing
    // to undo.
    project.m_levels.push_back(std::make_unique<CLevelCollection>());
    project.ResetEditHistory();
    CPlanPalette::Hooks hooks;
    // The hooks hand the palette this project and level 0.
    hooks.project = [&] { return &project; };
    hooks.level = [] { return 0; };
    CPlanPalette palette(nullptr, std::move(hooks));
    QSpinBox* north = nullptr;
    // The north spin box is recognised as the spin box that wraps. If several wrap, the last one
    // found is used.
    for (QSpinBox* spin : palette.findChildren<QSpinBox*>())
        if (spin->wrapping())
            north = spin;
    ASSERT_NE(north, nullptr);

    // Two steps of one hundredth each give 0.02 degrees, stored in radians, and they merge into a
    // single undo entry.
    north->stepUp();
    north->stepUp();
    EXPECT_NEAR(project.m_dNorthAngle, 0.02 * std::numbers::pi / 180.0, 1e-12);
    EXPECT_TRUE(project.IsModified());
    EXPECT_EQ(project.GetEditHistory().UndoCount(), 1u);
    EXPECT_EQ(project.GetEditHistory().UndoName(), "北の方向の変更");

    ASSERT_TRUE(project.UndoEdit());
    // Undo resets the angle, but the spin box follows only after Refresh. Redo then brings it back
    // to 2 hundredths.
    EXPECT_EQ(project.m_dNorthAngle, 0.0);
    palette.Refresh();
    EXPECT_EQ(north->value(), 0);
    ASSERT_TRUE(project.RedoEdit());
    palette.Refresh();
    EXPECT_EQ(north->value(), 2);
}

}  // namespace
