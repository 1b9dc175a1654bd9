/*
 * Builds the about dialog: a standard computer icon, a label with the product name and the four
 * version parts, and an OK button that accepts the dialog. GetVersionText() returns that label's
 * text.
 */
#include "AboutBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/Version.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報(TamselCAD)"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    m_pVersion = new QLabel(QStringLiteral("%1 Version %2, %3, %4, %5")
                                .arg(QString::fromLatin1(kProductName))
                                .arg(kFileVersionParts[0])
                                .arg(kFileVersionParts[1])
                                .arg(kFileVersionParts[2])
                                .arg(kFileVersionParts[3]),
                            this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // A stretch factor of 1 gives the label any width the icon does not need.
    row->addWidget(m_pVersion, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString CAboutDlg::GetVersionText() const {
    return m_pVersion->text();
}
