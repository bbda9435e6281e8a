#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace mandrol
{

// The first start on a computer without any configuration: a new database on this computer
// with the password of its first administrator, SYSADM, or a database on a server (the server
// and the path only: the server checks each user's own name and password). Accepted:
// the user's own configuration is written and the start-up goes on with it. Rejected: nothing
// is written, and the start-up ends with its message that no database is named.
class TfmFOERSTESTART : public QDialog
{
    Q_OBJECT

public:
    explicit TfmFOERSTESTART(QWidget* parent = nullptr);

private:
    QRadioButton* rbNYDATABASE;
    QLabel* lblSTED;
    QCheckBox* cbEKSEMPEL;
    QRadioButton* rbSERVER;
    QWidget* pnSERVER;
    QLineEdit* edSERVER;
    QLineEdit* edSTI;
    QWidget* gbSYSADM;
    QLineEdit* edSYSADM;
    QLineEdit* edSYSADMIGEN;
    QPushButton* BitBtnFORTSAET;
    QPushButton* BitBtnANNULLER;

    QWidget* buildChoice();
    QWidget* buildServerFields();
    QWidget* buildAdministrator();
    void choiceChanged();
    void BitBtnFORTSAETClick();
    // A Danish text naming the first missing or wrong entry, with its field focused; empty
    // when everything needed is filled in.
    QString missingEntry();
    bool install();
};

} // namespace mandrol
