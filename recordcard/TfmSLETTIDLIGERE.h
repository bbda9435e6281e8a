#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;
class QSpinBox;
class QTableWidget;

namespace mandrol
{

// Deletes, after one confirmation, the members ticked among those whose last service period
// ended more than a chosen number of years ago, each with everything kept about them.
class TfmSLETTIDLIGERE : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize DesignSize{560, 400};
    static constexpr int DefaultYears = 5;

    explicit TfmSLETTIDLIGERE(QWidget* parent = nullptr);

    // Refuses, with a message, while a record card is open in `mainWindow`: its rows would go
    // on showing the members deleted here.
    static bool refusedWhileRecordCardOpen(QWidget* mainWindow);
    // "Efternavn, Fornavne|dd-MM-yyyy|dd-MM-yyyy" for each member listed.
    QStringList listedMembers() const;
    void tick(int row);

private:
    void fillList();
    QList<int> tickedMembers() const;
    void tickAll();
    void deleteTicked();

    QSpinBox* seAAR;
    QTableWidget* sgMEDLEMMER;
    QPushButton* BitBtnMARKERALLE;
    QPushButton* BitBtnSLET;
    QPushButton* BitBtnLUK;
};

} // namespace mandrol
