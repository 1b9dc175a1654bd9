// The about box: the program's icon, name and version, and an OK button.
#pragma once

#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // "TamselCAD Version 1, 4, 0, 0"
    QString GetVersionText() const;

private:
    QLabel* m_pVersion;
};
