// The element dialogs, the parameter dialogs and the thermal-bridge dialogs on Qt: the layout of
// each family, refusals shown with the dialog's caption and the focus in the offending field,
// questions answered in boxes, and the Qt element editor that writes only on OK.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "dialogs/ElementDialog.h"
#include "dialogs/ElementDialogIds.h"
#include "dialogs/ElementDialogTestSupport.h"
#include "dialogs/HeatBridgeDialog.h"
#include "dialogs/HeatBridgeListDialog.h"
#include "dialogs/OpeningDialogModel.h"
#include "dialogs/QtElementEditor.h"
#include "dialogs/RoofDialogModel.h"
#include "dialogs/SurfaceDialogModels.h"
#include "framework/QtTestApplication.h"

namespace {

// Records the box a press brought up. shown stays false when none came.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses OK and answers the box that comes up with the button of `answer`.
SeenBox PressOkAndAnswer(CQtFieldDialog& dialog, const QString& answer = QStringLiteral("OK")) {
    SeenBox seen;
    WhenModalShown([&seen, answer](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            ADD_FAILURE() << "expected a message box";
            return;
        }
        seen = {true, box->windowTitle(), box->text(), box->icon()};
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    dialog.OkButton()->click();
    return seen;
}

void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Focus arrives through events after the box closes, so events are processed until the widget
// reports it.
bool HasFocus(QWidget* widget) {
    return ProcessEventsUntil([widget] { return widget->hasFocus(); });
}

// Looks for an exact text match among all labels under the dialog, at any depth.
bool HasLabel(QWidget& dialog, const QString& text) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

class QtElementDialogs : public ElementDialogTest {
protected:
    // The fixture's wall runs from (0,0) to (4,0) on level 0. It gets the document's first thermal
    // spec with its flag set, so the dialogs have a spec to show.
    QtElementDialogs() : wall(AddWall(doc, 0, 0.0, 0.0, 4.0, 0.0)) {
        wall.m_thermal.CopyFrom(*doc.m_thermalSpecs[0]);
        wall.m_bHasThermalSpec = 1;
    }
    // Refers to the element the document holds, so whatever a dialog writes can be checked here.
    CBuildingElement& wall;
};

TEST_F(QtElementDialogs, TheWallDialogRefusesWithItsCaptionAndFocus) {
    // Passing false hides polygon editing: the vertex table and polygon label exist but are not
    // visible.
    CWallDialogModel model(&doc, 0, &wall, false);
    CQtElementDialog dialog(model);
    ShowActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("壁・基礎のプロパティ"));
    ASSERT_NE(dialog.VertexTable(), nullptr);
    EXPECT_FALSE(dialog.VertexTable()->isVisible());
    EXPECT_FALSE(dialog.PolygonLabel()->isVisible());

    // The type refills the transmittance entries.
    auto* type = qobject_cast<QComboBox*>(dialog.Control(IDC_ELEMENT_TYPE));
    auto* spec = qobject_cast<QComboBox*>(dialog.Control(IDC_ELEMENT_SPEC));
    ASSERT_TRUE(type && spec);
    EXPECT_EQ(spec->count(), 2);
    type->setCurrentIndex(1);
    ASSERT_EQ(spec->count(), 1);
    EXPECT_EQ(spec->currentText(), QStringLiteral("1 : 0.91 : 基礎断熱 : XPS 50"));

    auto* y = qobject_cast<QLineEdit*>(dialog.Control(IDC_TEXT_Y));
    // 1.0.0 is refused. The wall's sub kind stays a wall afterwards, so the type change is written
    // only when the dialog is accepted.
    y->setText(QStringLiteral("1.0.0"));
    SeenBox box = PressOkAndAnswer(dialog);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, QStringLiteral("壁・基礎のプロパティ"));
    EXPECT_EQ(box.text, QStringLiteral("テキスト表示座標を正しく入力してください。"));
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(HasFocus(y));
    EXPECT_EQ(y->selectedText(), y->text());
    EXPECT_EQ(wall.m_nSubKind, WALL_TYPE_WALL);

    // A combo box refused takes the focus too.
    spec->setCurrentIndex(-1);
    y->setText(QStringLiteral("0.5"));
    box = PressOkAndAnswer(dialog);
    EXPECT_EQ(box.text, QStringLiteral("仕様番号を選択してください。"));
    EXPECT_TRUE(HasFocus(spec));

    // With both fixed, OK writes the foundation type chosen earlier and the text point's y of 0.5.
    spec->setCurrentIndex(0);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(wall.m_nSubKind, WALL_TYPE_FOUNDATION);
    EXPECT_DOUBLE_EQ(wall.m_textPoint.y, 0.5);
}

TEST_F(QtElementDialogs, WithoutPolygonEditingTheDialogEndsAboveTheVertexList) {
    // Two models on the same wall, one for each flag. The dialog without polygon editing must be
    // more than 60 pixels shorter.
    CWallDialogModel hidden(&doc, 0, &wall, false);
    CWallDialogModel shown(&doc, 0, &wall, true);
    CQtElementDialog shorter(hidden);
    CQtElementDialog longer(shown);
    shorter.show();
    longer.show();
    EXPECT_TRUE(longer.VertexTable()->isVisible());
    EXPECT_LT(shorter.height() + 60, longer.height());
    // One row per wall vertex. Column 3 shows the vertex z in metres with five decimals.
    ASSERT_EQ(longer.VertexTable()->rowCount(), 4);
    EXPECT_EQ(longer.VertexTable()->horizontalHeaderItem(0)->text(), QStringLiteral("番号"));
    EXPECT_EQ(longer.VertexTable()->item(2, 3)->text(), QStringLiteral("2.50000"));

    // The context menu's commands go through the coordinate dialog.
    QMenu* menu = longer.MakeVertexMenu(&longer);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("追加(&A)"), QStringLiteral("挿入(&I)"),
                                  QStringLiteral("削除(&D)"), QStringLiteral("プロパティ(&P)")}));
    aux.AnswerCoordinate(true, [](C3DPoint& p) { p.z = 2.0; });
    longer.VertexTable()->selectRow(3);
    menu->actions()[3]->trigger();
    EXPECT_EQ(longer.VertexTable()->item(3, 3)->text(), QStringLiteral("2.00000"));
    // The delete command, run directly, leaves one row fewer.
    longer.RunVertexCommand(ID_VERTEX_DELETE);
    EXPECT_EQ(longer.VertexTable()->rowCount(), 3);
    delete menu;
}

TEST_F(QtElementDialogs, TheRoofDialogsCompassAndItsQuestion) {
    // The roof sits on level 1 and rises from 1.75 to 2.75 between y = 0 and y = 4. It takes spec
    // 5.
    CBuildingElement& roof =
        AddRoof(doc, 1, {{0, 0, 1.75}, {6, 0, 1.75}, {6, 4, 2.75}, {0, 4, 2.75}});
    roof.m_thermal.CopyFrom(*doc.m_thermalSpecs[5]);
    CRoofDialogModel model(&doc, 1, &roof, false);
    CQtElementDialog dialog(model);
    ShowActive(dialog);
    auto* azimuth = qobject_cast<QLineEdit*>(dialog.Control(IDC_ROOF_AZIMUTH));
    // Clicking the button with id 8280 writes -90 into the azimuth field.
    qobject_cast<QPushButton*>(dialog.Control(8280))->click();
    EXPECT_EQ(azimuth->text(), QStringLiteral("-90"));

    auto* slope = qobject_cast<QLineEdit*>(dialog.Control(IDC_ROOF_SLOPE));
    // A slope of 0 makes the polygon flat, and the dialog asks rather than refuses. Answering いいえ
    // keeps the dialog open with the focus on the slope. Nothing is written: point 2 keeps z 2.75,
    // and the azimuth keeps -90.
    slope->setText(QStringLiteral("0"));
    SeenBox box = PressOkAndAnswer(dialog, QStringLiteral("いいえ"));
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(
        box.text,
        QStringLiteral("屋根の形状を示す多角形が水平になっています。\nこのままでよろしいですか？"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(HasFocus(slope));
    EXPECT_DOUBLE_EQ(roof.m_polygon.GetPoint(2)->z, 2.75);
    EXPECT_EQ(azimuth->text(), QStringLiteral("-90"));
}

TEST_F(QtElementDialogs, TheOpeningDialogIsNamedAfterKindAndHost) {
    auto window = NewWallWindow(doc, 1.0, 0.0, 2.0, 0.0, 1.0, 2.0);
    // The window depends on the fixture wall by kind and id. The title and the depend-kind label
    // take the host kind's name.
    window->m_nDependKind = ELEMENT_KIND_WALL;
    window->m_nDependId = wall.m_nId;
    CBuildingElement& placed = Place(doc, 0, std::move(window));
    COpeningDialogModel model(&doc, 0, &placed, false);
    CQtElementDialog dialog(model);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("窓（壁・基礎付）のプロパティ"));
    EXPECT_TRUE(HasLabel(dialog, QStringLiteral("窓の幅")));
    EXPECT_TRUE(HasLabel(dialog, QStringLiteral("窓の高さ")));
    EXPECT_TRUE(HasLabel(dialog, QStringLiteral("上端の層相対高")));
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(IDC_DEPEND_KIND))->text(),
              QStringLiteral("壁・基礎"));
}

class QtHeatBridges : public QtElementDialogs {
protected:
    // A bridge of horizontal bars with 2 bars is pushed before Validate runs. The list test below
    // finds five rows with the bars last, as row 4.
    QtHeatBridges() {
        auto bars = std::make_unique<CHeatBridge>();
        bars->m_nEdge = CHeatBridge::kHorizontalBars;
        bars->m_nBars = 2;
        wall.m_heatBridges.push_back(std::move(bars));
        wall.Validate();
    }
};

TEST_F(QtHeatBridges, TheListShowsTheRowsAndEditsARowInTheBridgeDialog) {
    CHeatBridgeListDialog list(&doc, 0, &wall);
    ShowActive(list);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("壁・基礎の熱橋リスト"));
    EXPECT_EQ(qobject_cast<QLabel*>(list.Control(IDC_BRIDGE_ELEMENT))->text(),
              QStringLiteral("壁・基礎(ID:1,LEVEL:0)"));
    QTableWidget* table = list.List();
    // Row 4 shows the bars and their count 2. Row 1 has no count and shows 2.5 m in column 3.
    // Column 4 is left-aligned.
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->horizontalHeaderItem(6)->text(), QStringLiteral("U値"));
    EXPECT_EQ(table->item(4, 0)->text(), QStringLiteral("横桟"));
    EXPECT_EQ(table->item(4, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(table->item(1, 1)->text(), QString());
    EXPECT_EQ(table->item(1, 3)->text(), QStringLiteral("2.50000"));
    EXPECT_TRUE(table->item(1, 4)->textAlignment() & Qt::AlignLeft);

    // The sketch draws the outline and its edge numbers.
    const QImage sketch = list.Sketch()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < sketch.height(); ++y)
        for (int x = 0; x < sketch.width(); ++x)
            dark += qGray(sketch.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 100);

    QMenu* menu = list.MakeMenu(&list);
    // The first command stays disabled until a row is selected. Its data then carries
    // ID_BRIDGE_PROPERTIES.
    EXPECT_FALSE(menu->actions()[0]->isEnabled());
    delete menu;
    table->selectRow(1);
    menu = list.MakeMenu(&list);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_EQ(menu->actions()[0]->data().toInt(), ID_BRIDGE_PROPERTIES);

    WhenModalShown([](QWidget& modal) {
        auto* dialog = dynamic_cast<CHeatBridgeDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("熱橋のプロパティ"));
        auto* structure = qobject_cast<QComboBox*>(dialog->Control(IDC_BRIDGE_STRUCTURE));
        auto* master = qobject_cast<QComboBox*>(dialog->Control(IDC_BRIDGE_MASTER));
        // Index 2 is S. It has one master, which the dialog selects by itself.
        structure->setCurrentIndex(2);  // "S": its only master is chosen by itself
        EXPECT_EQ(master->count(), 1);
        EXPECT_EQ(master->currentIndex(), 0);
        dialog->OkButton()->click();
    });
    menu->actions()[0]->trigger();
    delete menu;
    // The table shows S and its 0.35 at once, yet the wall's bridge keeps NONE. The edits reach
    // the wall only through the list's OK.
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("S"));
    EXPECT_EQ(table->item(1, 6)->text(), QStringLiteral("0.35"));
    EXPECT_EQ(wall.m_heatBridges[1]->m_nStructure, HEAT_BRIDGE_STRUCTURE_NONE);

    list.OkButton()->click();
    EXPECT_EQ(list.result(), QDialog::Accepted);
    EXPECT_EQ(wall.m_heatBridges[1]->m_nStructure, HEAT_BRIDGE_STRUCTURE_S);
}

TEST_F(QtHeatBridges, TheBridgeDialogRefusesAStructureWithoutMaster) {
    // The first bridge, shown in millimetres, is 4000.00 mm long: the wall's 4 m. The bars field
    // is disabled for it.
    CHeatBridgeDialog dialog(*wall.m_heatBridges[0], doc.m_heatBridgeMasters, -3);
    ShowActive(dialog);
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(IDC_BRIDGE_LENGTH))->text(),
              QStringLiteral("4000.00"));
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(IDC_BRIDGE_LENGTH_UNIT))->text(),
              QStringLiteral("mm"));
    EXPECT_FALSE(dialog.Control(IDC_BRIDGE_BARS)->isEnabled());
    auto* structure = qobject_cast<QComboBox*>(dialog.Control(IDC_BRIDGE_STRUCTURE));
    auto* master = qobject_cast<QComboBox*>(dialog.Control(IDC_BRIDGE_MASTER));
    // Structure 1 offers two masters. Clearing the selection gets a refusal with the focus on the
    // master combo box. Index 1 then gives master number 2, and the length comes back in metres.
    structure->setCurrentIndex(1);
    EXPECT_EQ(master->count(), 2);
    master->setCurrentIndex(-1);
    SeenBox box = PressOkAndAnswer(dialog);
    EXPECT_EQ(box.title, QStringLiteral("熱橋のプロパティ"));
    EXPECT_EQ(box.text, QStringLiteral("仕様番号を選択してください。"));
    EXPECT_TRUE(HasFocus(master));
    master->setCurrentIndex(1);
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().m_nMasterNo, 2);
    EXPECT_EQ(dialog.Result().m_dLength, 4.0);
}

TEST_F(QtHeatBridges, BridgesEditedFromTheWallDialogSurviveItsOk) {
    CWallDialogModel model(&doc, 0, &wall, false);
    CQtElementDialog dialog(model);
    ShowActive(dialog);
    // The list opened by the wall dialog's button replaces bridge 0 with a copy set to RC and
    // master 1, then presses OK.
    WhenModalShown([](QWidget& modal) {
        auto* list = dynamic_cast<CHeatBridgeListDialog*>(&modal);
        ASSERT_NE(list, nullptr);
        CHeatBridge bridge = *list->Model().Bridge(0);
        bridge.m_nStructure = HEAT_BRIDGE_STRUCTURE_RC;
        bridge.m_nMasterNo = 1;
        list->Model().Replace(0, bridge);
        list->OkButton()->click();
    });
    qobject_cast<QPushButton*>(dialog.Control(IDC_HEAT_BRIDGES))->click();
    // The wall already holds master 1 before its own dialog's OK, and that OK leaves it in place.
    EXPECT_EQ(wall.m_heatBridges[0]->m_nMasterNo, 1);
    dialog.OkButton()->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(wall.m_heatBridges[0]->m_nMasterNo, 1);
}

// Fills the next element dialog's fields and presses OK (or cancel).
void AnswerNextElementDialog(QString caption, std::vector<std::pair<int, QString>> fields,
                             bool ok) {
    // Also checks that the next element dialog carries the expected caption.
    WhenModalShown([caption, fields = std::move(fields), ok](QWidget& modal) {
        auto* dialog = dynamic_cast<CQtElementDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), caption);
        for (const auto& [id, text] : fields)
            qobject_cast<QLineEdit*>(dialog->Control(id))->setText(text);
        (ok ? dialog->OkButton() : dialog->CancelButton())->click();
    });
}

TEST_F(QtElementDialogs, TheQtEditorOpensEachRequestsDialog) {
    CQtElementEditor editor;
    CElementDialogRequest request;
    request.dialog = ElementDialog::properties;
    request.document = &doc;

    // The cancelled first answer leaves x unchanged. Only the answer with OK writes 3.
    AnswerNextElementDialog(QStringLiteral("壁・基礎のプロパティ"), {{IDC_TEXT_X, "3"}}, false);
    EXPECT_FALSE(editor.EditElement(request, wall));
    EXPECT_NE(wall.m_textPoint.x, 3.0);
    AnswerNextElementDialog(QStringLiteral("壁・基礎のプロパティ"), {{IDC_TEXT_X, "3"}}, true);
    EXPECT_TRUE(editor.EditElement(request, wall));
    EXPECT_EQ(wall.m_textPoint.x, 3.0);

    // A drawn door's parameters, into the copy the placement handed over.
    auto door = NewElement(doc, ELEMENT_KIND_DOOR);
    door->m_polygon.Reset();
    door->m_polygon.AddPoint(1.0, 0.0, 0.0);
    door->m_polygon.AddPoint(1.8, 0.0, 0.0);
    request.dialog = ElementDialog::opening;
    AnswerNextElementDialog(QStringLiteral("扉（壁・基礎付）のパラメータ"),
                            {{IDC_OPENING_HEIGHT, "2"}, {IDC_OPENING_EDGE, "2"}}, true);
    ASSERT_TRUE(editor.EditElement(request, *door));
    EXPECT_EQ(door->m_polygon.GetCount(), 4);
    EXPECT_EQ(door->m_nDependId, wall.m_nId);

    CBuildingElement none;
    request.dialog = ElementDialog::properties;
    EXPECT_FALSE(editor.EditElement(request, none));  // no dialog for kind 0
}

}  // namespace
