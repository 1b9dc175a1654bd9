/*
 * Carries the program's UI requests over to Qt. Message boxes get relabelled buttons whose clicks
 * are mapped back through kButtons, and file choosers get Windows-style filters turned into name
 * filters. Progress windows open over the main window, event processing is throttled, and the wait
 * cursor is counted. The main window is held through a QPointer, so once it is gone boxes and
 * choosers open without an owner.
 */
#include "QtUiServices.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "framework/ProgressWnd.h"

namespace {

// Warning and exclamation share one icon. None, like any value outside the enumeration, gives no
// icon.
QMessageBox::Icon QtIcon(MessageBoxIcon icon) {
    switch (icon) {
        case MessageBoxIcon::stop:
            return QMessageBox::Critical;
        case MessageBoxIcon::question:
            return QMessageBox::Question;
        case MessageBoxIcon::warning:
        case MessageBoxIcon::exclamation:
            return QMessageBox::Warning;
        case MessageBoxIcon::information:
            return QMessageBox::Information;
        case MessageBoxIcon::none:
            break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonText {
    QMessageBox::StandardButton button;
    MessageBoxResult result;
    const char* text;
};

// The order decides the default, since the first of these buttons a box has becomes it: Yes for
// yes/no boxes, OK for OK/cancel boxes.
const ButtonText kButtons[] = {
    {QMessageBox::Ok, MessageBoxResult::ok, "OK"},
    {QMessageBox::Yes, MessageBoxResult::yes, "はい"},
    {QMessageBox::No, MessageBoxResult::no, "いいえ"},
    {QMessageBox::Cancel, MessageBoxResult::cancel, "キャンセル"},
};

QMessageBox::StandardButtons QtButtons(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::ok:
            return QMessageBox::Ok;
        case MessageBoxButtons::okCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageBoxButtons::yesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageBoxButtons::yesNoCancel:
            break;
    }
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
}

// What closing the box without a button means: the last button's answer, as Escape gives it.
MessageBoxResult DismissedAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
        case MessageBoxButtons::ok:
            return MessageBoxResult::ok;
        case MessageBoxButtons::yesNo:
            return MessageBoxResult::no;
        case MessageBoxButtons::okCancel:
        case MessageBoxButtons::yesNoCancel:
            break;
    }
    return MessageBoxResult::cancel;
}

QString WithoutCarriageReturns(const std::string& text) {
    QString result = QString::fromStdString(text);
    result.remove(QLatin1Char('\r'));
    return result;
}

}  // namespace

QString DefaultMessageBoxCaption(MessageBoxIcon icon) {
    return icon == MessageBoxIcon::stop ? QStringLiteral("エラー")
                                        : QCoreApplication::applicationName();
}

QStringList FileFilterToNameFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // "Text (*.txt)|*.txt|All Files (*.*)|*.*||" splits into six parts, and pairs start at 0, 2
    // and 4; the empty pair at 4 ends the loop. A lone trailing part is never read.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            break;
        // "Images|*.bmp;*.png" becomes "Images (*.bmp *.png)", and an empty description gives just
        // "(*.bmp *.png)".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString suffix = QStringLiteral("(") + patterns + QStringLiteral(")");
        if (description.endsWith(suffix))
            filters << description;
        else
            filters << (description.isEmpty() ? suffix : description + QLatin1Char(' ') + suffix);
    }
    return filters;
}

// Undoes every wait cursor still set, so the application's override-cursor stack is left as it was
// before.
CQtUiServices::~CQtUiServices() {
    while (m_nWaitDepth > 0)
        EndWaitCursor();
}

QWidget* CQtUiServices::OwnerFor(MessageBoxOwner owner) const {
    return owner == MessageBoxOwner::mainWindow ? m_mainWindow.data() : nullptr;
}

std::unique_ptr<QMessageBox> CQtUiServices::CreateMessageBox(
    const CMessageBoxRequest& request) const {
    const QString caption = request.caption.empty() ? DefaultMessageBoxCaption(request.icon)
                                                    : QString::fromStdString(request.caption);
    auto box = std::make_unique<QMessageBox>(QtIcon(request.icon), caption,
                                             WithoutCarriageReturns(request.text),
                                             QtButtons(request.buttons), OwnerFor(request.owner));
    QAbstractButton* first = nullptr;
    for (const ButtonText& entry : kButtons) {
        if (QAbstractButton* button = box->button(entry.button)) {
            button->setText(QString::fromUtf8(entry.text));
            if (first == nullptr)
                first = button;
        }
    }
    // The cast is needed because setDefaultButton takes a QPushButton. When no button was found,
    // the cast of null gives null and no default is set.
    if (auto* push = dynamic_cast<QPushButton*>(first))
        box->setDefaultButton(push);
    return box;
}

// A click is mapped back through kButtons. When no listed button was clicked, the answer is the
// one Escape gives for these buttons.
MessageBoxResult CQtUiServices::MessageBox(const CMessageBoxRequest& request) {
    std::unique_ptr<QMessageBox> box = CreateMessageBox(request);
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    for (const ButtonText& entry : kButtons) {
        if (clicked != nullptr && clicked == box->button(entry.button))
            return entry.result;
    }
    return DismissedAnswer(request.buttons);
}

std::unique_ptr<QFileDialog> CQtUiServices::CreateFileDialog(
    const CFileDialogRequest& request) const {
    auto dialog = std::make_unique<QFileDialog>(m_mainWindow.data());
    const bool save = request.mode == CFileDialogRequest::Mode::save;
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Only an open chooser can demand an existing file; otherwise any name is accepted.
    dialog->setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    dialog->setOption(QFileDialog::ReadOnly, false);
    QString title = QString::fromStdString(request.title);
    if (title.isEmpty())
        title = save ? QStringLiteral("名前を付けて保存") : QStringLiteral("開く");
    dialog->setWindowTitle(title);
    if (!request.defaultExtension.empty())
        dialog->setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    const QStringList filters = FileFilterToNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (!request.initialPath.empty()) {
        const QFileInfo initial(QString::fromStdString(request.initialPath));
        // A directory opens the chooser inside it. Any other path, even one that does not exist
        // yet, opens its parent with the name preselected, and relative paths resolve against the
        // current directory.
        if (initial.isDir()) {
            dialog->setDirectory(initial.absoluteFilePath());
        } else {
            dialog->setDirectory(initial.absolutePath());
            dialog->selectFile(initial.fileName());
        }
    }
    return dialog;
}

std::optional<std::string> CQtUiServices::ChooseFile(const CFileDialogRequest& request) {
    std::unique_ptr<QFileDialog> dialog = CreateFileDialog(request);
    // Cancelling, or accepting with nothing selected, gives no path. Of several files, only the
    // first is returned.
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front().toStdString();
}

std::unique_ptr<CProgressWindow> CQtUiServices::OpenProgress(int widthPixels, int lineCount) {
    // There is no timer, so the window stays until the returned handle is destroyed.
    auto* window = new CProgressWnd(m_mainWindow.data(), widthPixels, lineCount);
    return std::make_unique<CQtProgressHandle>(window);
}

void CQtUiServices::Pause(int milliseconds) {
    // The windows repaint: what is pending (the progress lines' repaints among it) is processed
    // for at most the time given, and with nothing pending the pass goes on at once rather than
    // idling out the time, which after every line of a long pass would add up to most of it.
    // Repainting after each of the thousands of lines of a large building would cost more than
    // the pass itself, so the windows repaint at the screen's pace: a pause within a frame of the
    // last one leaves it to a later pause, and the lines show their latest text then. The user's
    // clicks and keys wait until the pass is over.
    constexpr qint64 kFrameMs = 16;
    // The timer is invalid before the first processing pause, so that one always runs. Pauses at
    // 0, 10 and 20 ms process, skip and process, since only 10 falls within 16 ms.
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < kFrameMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, std::max(milliseconds, 0));
    // Restarted after processing, so the frame counts from the end of the last repaint.
    m_sinceRepaint.start();
}

void CQtUiServices::BeginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nWaitDepth;
}

void CQtUiServices::EndWaitCursor() {
    // An unmatched end is ignored, so the cursor is never restored more often than it was set.
    if (m_nWaitDepth == 0)
        return;
    --m_nWaitDepth;
    QApplication::restoreOverrideCursor();
}
