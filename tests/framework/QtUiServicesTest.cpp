// The desktop program's UI services: message boxes, file choosers, the progress window and the
// wait cursor.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include "QtTestApplication.h"
#include "framework/ProgressWnd.h"
#include "framework/QtUiServices.h"
#include "framework/ScriptedUiServices.h"

namespace {

// A label that counts its paints.
class CPaintCountingLabel : public QLabel {
public:
    // Incremented once per paintEvent before the base class paints, so a test can compare counts
    // around a pause to tell whether that pause delivered a repaint.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QLabel::paintEvent(event);
    }
};

// Returns the button captions sorted, so a comparison checks only which captions the box has and
// ignores the order it lays them out in.
QStringList ButtonTexts(QMessageBox& box) {
    QStringList texts;
    // In the order the user reads them.
    for (QAbstractButton* button : box.buttons())
        texts << button->text();
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Each button set must give its captions, and the default must be the first button of the set: OK
// for ok and okCancel, the Yes caption for yesNo and yesNoCancel.
TEST(QtMessageBox, ButtonsCarryJapaneseTextsAndTheFirstIsTheDefault) {
    CQtUiServices ui;
    struct Case {
        MessageBoxButtons buttons;
        QStringList texts;
        QString defaultText;
    };
    const Case cases[] = {
        {MessageBoxButtons::ok, {"OK"}, "OK"},
        {MessageBoxButtons::okCancel, {"OK", "キャンセル"}, "OK"},
        {MessageBoxButtons::yesNo, {"いいえ", "はい"}, "はい"},
        {MessageBoxButtons::yesNoCancel, {"いいえ", "キャンセル", "はい"}, "はい"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(ToString(k.buttons));
        // The box is inspected as built and no modal loop runs here, so nothing has to click it.
        auto box = ui.CreateMessageBox(
            {"本文", "題", k.buttons, MessageBoxIcon::question, MessageBoxOwner::none});
        // Sorted the same way as ButtonTexts, so the comparison is between two sets of captions.
        QStringList expected = k.texts;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ButtonTexts(*box), expected);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), k.defaultText);
    }
}

// An empty caption falls back to a title chosen by icon: the error title for stop, the program's
// name otherwise. Exclamation shares the Warning icon with warning, and the mainWindow owner
// parents the box to the window given to SetMainWindow.
TEST(QtMessageBox, IconCaptionTextAndOwner) {
    CQtUiServices ui;
    QMainWindow main;
    // Must come before CreateMessageBox so the mainWindow owner has a window to parent to.
    ui.SetMainWindow(&main);
    struct Case {
        MessageBoxIcon icon;
        std::string caption;
        MessageBoxOwner owner;
        QMessageBox::Icon qtIcon;
        QString shownCaption;
    };
    const Case cases[] = {
        {MessageBoxIcon::stop, "", MessageBoxOwner::mainWindow, QMessageBox::Critical, "エラー"},
        {MessageBoxIcon::question, "建物設計ファイルの保存", MessageBoxOwner::mainWindow,
         QMessageBox::Question, "建物設計ファイルの保存"},
        {MessageBoxIcon::warning, "層の追加", MessageBoxOwner::none, QMessageBox::Warning,
         "層の追加"},
        {MessageBoxIcon::exclamation, "", MessageBoxOwner::none, QMessageBox::Warning, "TamselCAD"},
        {MessageBoxIcon::none, "", MessageBoxOwner::mainWindow, QMessageBox::NoIcon, "TamselCAD"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(ToString(k.icon));
        auto box = ui.CreateMessageBox({"ファイル内容は変更されています。\r\n保存しますか？",
                                        k.caption, MessageBoxButtons::ok, k.icon, k.owner});
        EXPECT_EQ(box->icon(), k.qtIcon);
        EXPECT_EQ(box->windowTitle(), k.shownCaption);
        // The Windows-style \r\n in the request arrives in the box as a single \n.
        EXPECT_EQ(box->text(), QStringLiteral("ファイル内容は変更されています。\n保存しますか？"));
        EXPECT_EQ(box->parentWidget(), k.owner == MessageBoxOwner::mainWindow ? &main : nullptr);
    }
}

// ClickButtonWhenShown arms a click on a caption for the next modal box; MessageBox then runs the
// box and maps the clicked button back to a MessageBoxResult.
TEST(QtMessageBox, TheClickedButtonIsTheAnswer) {
    CQtUiServices ui;
    struct Case {
        MessageBoxButtons buttons;
        QString click;
        MessageBoxResult answer;
    };
    const Case cases[] = {
        {MessageBoxButtons::yesNoCancel, "はい", MessageBoxResult::yes},
        {MessageBoxButtons::yesNoCancel, "いいえ", MessageBoxResult::no},
        {MessageBoxButtons::yesNoCancel, "キャンセル", MessageBoxResult::cancel},
        {MessageBoxButtons::yesNo, "いいえ", MessageBoxResult::no},
        {MessageBoxButtons::ok, "OK", MessageBoxResult::ok},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.click.toStdString());
        // Armed before the call because MessageBox blocks in the box's own loop until a button is
        // pressed.
        ClickButtonWhenShown(k.click);
        EXPECT_EQ(
            ui.MessageBox({"質問", "", k.buttons, MessageBoxIcon::question, MessageBoxOwner::none}),
            k.answer);
    }
}

// Escape is simulated by clicking the box's escape button or, when it has none, by rejecting it;
// yesNo must then answer no and yesNoCancel cancel.
TEST(QtMessageBox, EscapeGivesTheCautiousAnswer) {
    CQtUiServices ui;
    for (auto [buttons, answer] :
         {std::pair{MessageBoxButtons::yesNo, MessageBoxResult::no},
          std::pair{MessageBoxButtons::yesNoCancel, MessageBoxResult::cancel}}) {
        // Registered before MessageBox, which blocks; the callback receives the modal widget once
        // it appears.
        WhenModalShown([](QWidget& modal) {
            if (auto* box = dynamic_cast<QMessageBox*>(&modal)) {
                if (box->escapeButton() != nullptr)
                    box->escapeButton()->click();
                else
                    box->reject();
            }
        });
        EXPECT_EQ(
            ui.MessageBox({"質問", "", buttons, MessageBoxIcon::question, MessageBoxOwner::none}),
            answer);
    }
}

// A Windows-style filter of description|pattern pairs ending in || becomes Qt name filters. A
// description that already shows its pattern is kept as it is, a semicolon list becomes a
// space-separated list in parentheses, and an empty string or a description with no pattern gives
// no filters.
TEST(QtFileDialog, FiltersOfTheWindowsKindBecomeNameFilters) {
    struct Case {
        std::string filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"TamselCAD建物データ (*.tam)|*.tam|All Files (*.*)|*.*||",
         {"TamselCAD建物データ (*.tam)", "All Files (*.*)"}},
        {"Workbook|*.xls;*.xlsx||", {"Workbook (*.xls *.xlsx)"}},
        {"", {}},
        {"Lonely description", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.filter);
        EXPECT_EQ(FileFilterToNameFilters(k.filter), k.expected);
    }
}

// A save request must give AcceptSave, the default suffix, overwrite confirmation, the save-as
// title and the directory of initialPath; an open request with fileMustExist must give AcceptOpen,
// ExistingFile and its own title.
TEST(QtFileDialog, TheRequestSetsUpTheChooser) {
    CQtUiServices ui;
    CFileDialogRequest save;
    save.mode = CFileDialogRequest::Mode::save;
    save.defaultExtension = "tam";
    save.initialPath = QDir::tempPath().toStdString() + "/新規建物.tam";
    save.filter = "TamselCAD建物データ (*.tam)|*.tam|All Files (*.*)|*.*||";
    save.promptOverwrite = true;
    auto dialog = ui.CreateFileDialog(save);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("tam"));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("名前を付けて保存"));
    EXPECT_EQ(dialog->nameFilters().size(), 2);
    // Compared as canonical paths because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());

    CFileDialogRequest open;
    open.title = "ワークブックの選択";
    open.fileMustExist = true;
    // The mode is never set on this request, so the default must be an open request.
    dialog = ui.CreateFileDialog(open);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("ワークブックの選択"));
}

TEST(QtFileDialog, ChoosingAndCancelling) {
    CQtUiServices ui;
    const QString path = QDir::tempPath() + "/chosen.tam";
    // Selecting the file and accepting is what makes ChooseFile return the path; the second
    // callback rejects, and ChooseFile must then give nullopt.
    WhenModalShown([path](QWidget& modal) {
        auto* dialog = dynamic_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    CFileDialogRequest request;
    request.mode = CFileDialogRequest::Mode::save;
    EXPECT_EQ(ui.ChooseFile(request), path.toStdString());

    WhenModalShown([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(ui.ChooseFile(request), std::nullopt);
}

// The layout follows the font: pitch is the line height plus 10, height is lines times pitch plus
// 30, and line i is 10 in from each side, starts at 20 plus i times pitch and is named 1000 plus
// i. A 16 px line height gives a pitch of 26 and a 3-line window 400 by 108.
TEST(ProgressWindow, LinesAreLaidOutByTheFontsLineHeight) {
    QMainWindow owner;
    owner.setGeometry(100, 100, 800, 600);
    // Shown so the owner's frame geometry is real and the progress window can be centred on it.
    owner.show();
    CProgressWnd window(&owner, 400, 3);
    const int pitch = window.GetLinePitch();
    EXPECT_EQ(pitch, QFontMetrics(window.font()).height() + 10);
    EXPECT_EQ(window.size(), QSize(400, 3 * pitch + 30));
    ASSERT_EQ(window.GetLineCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QLabel* line = window.GetLine(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->objectName(), QString::number(1000 + i));
        EXPECT_EQ(line->geometry().left(), 10);
        EXPECT_EQ(line->geometry().width(), 380);
        EXPECT_EQ(line->geometry().top(), 20 + i * pitch);
        EXPECT_TRUE(line->alignment() & Qt::AlignHCenter);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    // Centred on its owner to within one pixel, which allows for halving an odd difference in
    // width.
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - owner.frameGeometry().center().x()),
              1);
}

TEST(ProgressWindow, SettingLinesOnlyWhereThereIsOne) {
    // Twelve lines are asked for, but the window must cap the count at ten.
    CProgressWnd window(nullptr, 300, 12);  // at most ten lines
    EXPECT_EQ(window.GetLineCount(), 10);
    // Index 9 is the last valid line of the ten.
    EXPECT_TRUE(window.SetLineText(9, "窓Uη の読み込み"));
    EXPECT_EQ(window.GetLine(9)->text(), QStringLiteral("窓Uη の読み込み"));
    EXPECT_FALSE(window.SetLineText(10, "x"));
    EXPECT_FALSE(window.SetLineText(-1, "x"));
    EXPECT_FALSE(window.SetLineText(0, nullptr));
    EXPECT_TRUE(window.GetLine(0)->text().isEmpty());

    CProgressWnd two(nullptr, 300, 2);
    EXPECT_FALSE(two.SetLineText(2, "no third line"));
}

// The fourth argument starts a timer that closes and deletes the window; QPointer notices the
// deletion, and the handle must then ignore SetLine. A handle from OpenProgress must also destroy
// its window when it is destroyed.
TEST(ProgressWindow, TheTimerClosesTheWindowAndTheHandleCopesWithIt) {
    QPointer<CProgressWnd> timed = new CProgressWnd(nullptr, 200, 1, 50);
    CQtProgressHandle handle(timed);
    handle.SetLine(0, "しばらくお待ちください");
    EXPECT_EQ(timed->GetLine(0)->text(), QStringLiteral("しばらくお待ちください"));
    // Events are processed until the timer has fired and the window's deletion has reached the
    // QPointer.
    EXPECT_TRUE(ProcessEventsUntil([&] { return timed.isNull(); }));
    handle.SetLine(0, "after the window is gone");  // changes nothing, crashes nothing

    CQtUiServices ui;
    std::unique_ptr<CProgressWindow> opened = ui.OpenProgress(300, 2);
    QPointer<CProgressWnd> window = dynamic_cast<CQtProgressHandle&>(*opened).GetWindow();
    ASSERT_FALSE(window.isNull());
    opened.reset();
    EXPECT_TRUE(window.isNull());
}

// Each CWaitCursor begins the wait cursor on construction and ends it on destruction, and the
// override stays until the outer one ends. An EndWaitCursor with no begin left to match must not
// pop an override cursor set by other code.
TEST(WaitCursor, NestsAndIsGoneAfterAsManyEndsAsBegins) {
    CQtUiServices ui;
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        CWaitCursor outer(ui);
        CWaitCursor inner(ui);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ui.EndWaitCursor();  // one end too many restores nobody else's cursor
    // Set outside the services; the EndWaitCursor after it has no begin of its own to match, so
    // this cursor must stay.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    ui.EndWaitCursor();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // Popped here so the override cursor stack is empty for the tests that follow.
    QApplication::restoreOverrideCursor();
}

// A pause delivers what is pending and then lets the pass go on: it does not idle out its time
// waiting for what comes later. (A pause of ten seconds that idled would take them all; one that
// returns at once takes a tiny part of them, whatever the machine's load.)
TEST(Pause, DeliversWhatIsPendingAndDoesNotWaitForMore) {
    CQtUiServices ui;
    bool delivered = false;
    bool later = false;
    // The zero timer is already due when Pause starts; the minute-long one is not, and Pause must
    // not wait for it.
    QTimer::singleShot(0, [&delivered] { delivered = true; });
    QTimer::singleShot(60000, [&later] { later = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    ui.Pause(10000);
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(later);
    // Five seconds leaves room for a loaded machine and still fails a pause that idles its full
    // ten.
    EXPECT_LT(elapsed.elapsed(), 5000);
}

// Repaints are among what is pending: a label changed before a pause is painted by it, at the
// screen's pace: a pause within a frame of the last leaves the repaint to a later one.
TEST(Pause, RepaintsAChangedWindowAtTheScreensPace) {
    CQtUiServices ui;
    CPaintCountingLabel label;
    label.show();
    // This first pause paints the newly shown label, so the count starts from a settled window.
    ui.Pause(1000);
    const int before = label.paints;
    label.setText(QStringLiteral("要素 1"));
    ui.Pause(1000);
    label.setText(QStringLiteral("要素 2"));
    ui.Pause(1000);
    // Both texts were set within a frame of the first pause, so neither of the two pauses
    // repainted.
    EXPECT_EQ(label.paints, before) << "repainted within a frame of the last repaint";
    // Forty milliseconds is longer than a frame at common refresh rates, so the next pause may
    // repaint.
    QThread::msleep(40);
    label.setText(QStringLiteral("要素 3"));
    ui.Pause(1000);
    EXPECT_EQ(label.paints, before + 1) << "one repaint with the latest text";
    EXPECT_EQ(label.text(), QStringLiteral("要素 3"));
}

}  // namespace
