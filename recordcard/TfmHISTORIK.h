#pragma once

#include "recordcard/MemberChanges.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace mandrol
{

// A member's change record, newest first, in the card's own words: when, who, which tab and
// field, and the old and new value. Read only; one tab at a time or all.
class TfmHISTORIK : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize DesignSize{780, 420};
    static constexpr auto AllTabs = "Alle faneblade";

    TfmHISTORIK(const QString& memberName, const QList<MemberChange>& changes,
                QWidget* parent = nullptr);

    // The rows shown now, each as its cells joined by "|".
    QStringList shownRows() const;
    void showTab(const QString& tab);

private:
    void fill(const QList<MemberChange>& changes);

    QComboBox* cbFANEBLAD;
    QTableWidget* sgHISTORIK;
    QPushButton* BitBtnLUK;
};

} // namespace mandrol
