/*
 * Creates one QApplication for the whole test program through a googletest global environment, set
 * up before the first test and destroyed after the last. It also provides helpers that answer
 * modal windows and wait for conditions. These work by polling: a timer checks for a modal window
 * every 10 ms, and a loop processes events until a condition holds or a timeout passes. Both
 * depend on the event loop running, whether the test's own loop or the modal window's nested loop.
 */
#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "framework/FontFace.h"

namespace {

class CQtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The off-screen platform is used only when the environment names none.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps references to argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "tamsel-gui-tests";
        static char* argv[] = {name, nullptr};
        m_application = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("TamselCAD"));
        QApplication::setFont(DefaultUiFont());
    }
    void TearDown() override { m_application.reset(); }

private:
    std::unique_ptr<QApplication> m_application;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CQtTestEnvironment);

}  // namespace

void WhenModalShown(std::function<void(QWidget& modal)> answer, int timeoutMs) {
    // The timer has no parent and is deleted with deleteLater, either once it has answered or once
    // `timeoutMs` has passed. It fires inside the modal window's own event loop.
    auto* timer = new QTimer;
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, elapsed, answer = std::move(answer), timeoutMs] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal != nullptr && modal->isVisible()) {
                             timer->stop();
                             timer->deleteLater();
                             answer(*modal);
                         } else if (elapsed->elapsed() > timeoutMs) {
                             timer->stop();
                             timer->deleteLater();
                         }
                     });
    timer->start();
}

void ClickButtonWhenShown(const QString& text) {
    WhenModalShown([text](QWidget& modal) {
        for (QAbstractButton* button : modal.findChildren<QAbstractButton*>()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        // With no matching button, the failure is recorded and the modal is closed, so the test
        // does not hang in its loop.
        ADD_FAILURE() << "no button " << text.toStdString();
        if (auto* dialog = dynamic_cast<QDialog*>(&modal))
            dialog->reject();
        else
            modal.close();
    });
}

bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    // `done` is checked before the timeout, so a condition that already holds gives true at once.
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
