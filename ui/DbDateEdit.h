#pragma once

#include "ui/DataLink.h"
#include "ui/DateText.h"

#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace mandrol
{

// A date field, shown as dd-MM-yyyy and typed in any of the forms DateText reads, shown as
// dd-MM-yyyy once the field is left; an empty field stores no date. The button beside it drops
// down a calendar with weeks starting on Monday under a heading such as "5. marts 2024".
class DbDateEdit : public QWidget
{
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly);
    // A two-digit year never makes a birth date lie in the future.
    void setBirthDate(bool birthDate);

    QLineEdit* lineEdit() const { return m_edit; }
    QCalendarWidget* calendar();
    QString headingText() const;
    void showCalendar();

    static QString heading(const QDate& date); // "d. MMMM yyyy" with Danish month names

private:
    DateText typed() const;
    void refresh();
    void userEdited();
    void writeDate(const DateText& date);
    void leave();
    void dateChosen(const QDate& date);

    DataLink m_link;
    QLineEdit* m_edit;
    QToolButton* m_button;
    QFrame* m_popup = nullptr;
    QLabel* m_heading = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    bool m_readOnly = false;
    bool m_birthDate = false;
};

} // namespace mandrol
