/*
 * Shows a run's message in a Qt message box when a display is configured, and otherwise prints it
 * on standard error. The environment is checked before QApplication is built, so without a display
 * Qt is never started. The box uses a Japanese-capable font when one is installed.
 */
#include "MessageWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace {

// True when any of the three variables holds a non-empty value; an empty DISPLAY counts as no
// display.
bool DisplayPresent() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// A family that holds Japanese text, the Noto CJK faces first; empty when none is installed
// (Qt then falls back as it can).
QString JapaneseFamily() {
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    for (const QString& preferred :
         {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP")}) {
        if (families.contains(preferred))
            return preferred;
    }
    // When neither preferred face is listed, this takes the first family Qt reports for Japanese,
    // or an empty string when it reports none.
    return families.isEmpty() ? QString() : families.front();
}

}  // namespace

std::unique_ptr<QMessageBox> CreateMessageWindow(const std::string& text, bool failure) {
    auto box = std::make_unique<QMessageBox>(
        failure ? QMessageBox::Warning : QMessageBox::Information, QStringLiteral("formpilot"),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok);
    const QString family = JapaneseFamily();
    if (!family.isEmpty()) {
        QFont font = box->font();
        font.setFamily(family);
        box->setFont(font);
    }
    // The label is set explicitly, so the button reads OK rather than a locale-dependent text.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return box;
}

int ShowMessageWindow(int argc, char** argv, const std::string& text, bool failure) {
    if (!DisplayPresent()) {
        std::fprintf(stderr, "formpilot: %s\n", text.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    std::unique_ptr<QMessageBox> box = CreateMessageWindow(text, failure);
    box->exec();
    return 0;
}
