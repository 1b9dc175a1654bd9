// formpilot's message window shows the person at the display what a run has to say, Japanese
// included; without a display the text stays on standard error.
#include "formpilot/MessageWindow.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <memory>

#include "BrowserTestSupport.h"
#include "TestFiles.h"

namespace {

using namespace std::chrono_literals;

// A QApplication as the message window's own process makes it: no font set by anyone else.
class CQtEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "formpilot";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};
[[maybe_unused]] const testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new CQtEnvironment);

QImage Picture(const std::string& text) {
    std::unique_ptr<QMessageBox> box = CreateMessageWindow(text, false);
    box->show();
    QApplication::processEvents();
    return box->grab().toImage();
}

TEST(MessageWindow, ShowsTheTextWithTitleIconAndOk) {
    const std::string text = "計算結果を書き出せません。\nout.txt: 書き込みが禁止されています";
    std::unique_ptr<QMessageBox> failure = CreateMessageWindow(text, true);
    EXPECT_EQ(failure->windowTitle(), QStringLiteral("formpilot"));
    EXPECT_EQ(failure->text().toStdString(), text);
    EXPECT_EQ(failure->icon(), QMessageBox::Warning);
    ASSERT_EQ(failure->buttons().size(), 1);
    EXPECT_EQ(failure->buttons()[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(CreateMessageWindow("了解", false)->icon(), QMessageBox::Information);
}

// Text a window cannot render comes out as the same empty boxes whatever the characters; here
// different characters must give different pictures, and each a picture other than blanks.
TEST(MessageWindow, RendersJapanese) {
    const QImage sun = Picture("日日日日日日日日");
    const QImage book = Picture("本本本本本本本本");
    const QImage blank = Picture("　　　　　　　　");
    ASSERT_FALSE(sun.isNull());
    ASSERT_EQ(sun.size(), book.size());
    EXPECT_NE(sun, book);
    ASSERT_EQ(sun.size(), blank.size());
    EXPECT_NE(sun, blank);
}

// The run starts "formpilot --show-failure TEXT" detached. With a display the window waits for
// the person (the test ends it); without one the text goes to standard error and it ends at once.
TEST(MessageWindow, TheProgramShowsItOnlyWithADisplay) {
    CTempFolder home;
    const std::string text = "計算を中止しました。";
    ProgramRun shown = RunProgram(
        FORMPILOT_PROGRAM, {"--show-failure", text},
        EnvironmentWithoutDisplay({"QT_QPA_PLATFORM=offscreen", "HOME=" + home.Path()}), 3s);
    EXPECT_EQ(shown.exitStatus, -1) << "ended before the person closed it: " << shown.errorOutput;

    std::vector<std::string> noDisplay = EnvironmentWithoutDisplay({"HOME=" + home.Path()});
    std::erase_if(noDisplay, [](const std::string& setting) {
        return setting.rfind("QT_QPA_PLATFORM=", 0) == 0;
    });
    ProgramRun headless = RunProgram(FORMPILOT_PROGRAM, {"--show-message", text}, noDisplay, 30s);
    EXPECT_EQ(headless.exitStatus, 1);
    EXPECT_EQ(headless.errorOutput, "formpilot: " + text + "\n");
}

}  // namespace
