#pragma once

#include "ui/DataLink.h"
#include "ui/DateText.h"
#include "ui/TypedEntry.h"

#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace mandrol
{

// A date field, shown as dd-MM-yyyy and typed in any of the forms DateText reads, shown as
// dd-MM-yyyy once the field is left; an empty field stores no date, and an impossible one is
// refused as a typed entry is. The button beside it drops down a calendar with weeks starting
// on Monday under a heading such as "5. marts 2024".
class DbDateEdit : public QWidget, public TypedEntry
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QLineEdit& typedField() override { return *m_edit; }
    Verdict judge(const QString& text) const override;
    void showValue() override;

private:
    void refresh();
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
