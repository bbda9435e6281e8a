/*
 * Joins a text line and a drop-down calendar into one control for a date field. Typed text goes
 * through textTyped() and is weighed by judge(), while a date picked in the calendar is written
 * straight to the link. Values come back through refresh(), which the link calls for on changes in
 * the dataset. The popup, its heading and the calendar are made together by calendar(), so their
 * pointers are null until it has run.
 */
#include "ui/DbDateEdit.h"

#include "ui/FieldLooks.h"
#include "ui/Formats.h"
#include "ui/SizeRule.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

constexpr int kDateLength = 10; // dd-MM-yyyy

} // namespace

// TypedEntry is handed m_link before that member is constructed, so its constructor may keep the
// reference but must not use the link.
DbDateEdit::DbDateEdit(QWidget* parent)
    : QWidget(parent), TypedEntry(m_link), m_edit(new QLineEdit(this)),
      m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);

    m_edit->setMaxLength(kDateLength);
    m_edit->setMinimumWidth(SizeRule::lineEditWidth(*m_edit, kDateLength));
    // A date needs no more room however wide the window grows.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // This only keeps out characters no date form uses; half-typed and impossible dates pass here
    // and are left to judge().
    m_edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]*")), m_edit));
    m_button->setArrowType(Qt::DownArrow);
    // Clicking the button leaves the focus in the line, so the press itself does not count as
    // leaving the field.
    m_button->setFocusPolicy(Qt::NoFocus);

    connect(&m_link, &DataLink::refreshNeeded, this, &DbDateEdit::refresh);
    // textEdited reports the user's changes and not setText(), so a refill is not taken for
    // typing.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { textTyped(); });
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &DbDateEdit::showCalendar);
}

// Made when first dropped down: a window holds many date fields and a calendar is costly.
QCalendarWidget* DbDateEdit::calendar()
{
    if (m_calendar)
        return m_calendar;
    m_popup = new QFrame(this, Qt::Popup);
    m_heading = new QLabel(m_popup);
    m_calendar = new QCalendarWidget(m_popup);
    m_popup->setFrameShape(QFrame::Box);
    auto* popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(2, 2, 2, 2);
    m_heading->setAlignment(Qt::AlignCenter);
    popupLayout->addWidget(m_heading);
    popupLayout->addWidget(m_calendar);
    m_calendar->setLocale(QLocale(QLocale::Danish, QLocale::Denmark));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setGridVisible(true);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { m_heading->setText(heading(m_calendar->selectedDate())); });
    // A mouse click arrives as clicked, the Enter key as activated; if one choice sends both, the
    // same date is simply written twice.
    connect(m_calendar, &QCalendarWidget::clicked, this, &DbDateEdit::dateChosen);
    connect(m_calendar, &QCalendarWidget::activated, this, &DbDateEdit::dateChosen);
    return m_calendar;
}

QString DbDateEdit::heading(const QDate& date)
{
    return QStringLiteral("%1. %2 %3")
        .arg(date.day())
        .arg(Formats::monthName(date.month()))
        .arg(date.year());
}

QString DbDateEdit::headingText() const
{
    return m_heading ? m_heading->text() : QString();
}

void DbDateEdit::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbDateEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbDateEdit::setBirthDate(bool birthDate)
{
    // Counts from the next text judged; a date already stored is not read again.
    m_birthDate = birthDate;
}

void DbDateEdit::refresh()
{
    const bool readOnly = m_readOnly || !m_link.canModify();
    m_edit->setReadOnly(readOnly);
    FieldLooks::showReadOnly(*m_edit, readOnly);
    m_button->setEnabled(!readOnly);
    const QString shown = Formats::date(m_link.value().toDateTime());
    // Setting the same text again would still move the cursor to the end, so the line is touched
    // only when the text differs.
    if (m_edit->text() != shown) {
        m_edit->setText(shown);
        filled();
    }
}

void DbDateEdit::showValue()
{
    refresh(); // the date as dd-MM-yyyy, however it was typed
}

bool DbDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit || event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    // The line takes its leave first, so that a refusal's selection stays.
    static_cast<QObject*>(m_edit)->event(event);
    focusLeaving(*static_cast<QFocusEvent*>(event));
    return true;
}

// A date read from the text so far is written at once, so that saving with the focus still
// here stores it.
TypedEntry::Verdict DbDateEdit::judge(const QString& text) const
{
    // The verdict holds for the text so far: on the way to 1-2-2024, 1-2-20 already reads as a
    // date in 2020, while 1-2-202 is refused. Empty text gives neither a value nor a refusal.
    const DateText date(text, m_birthDate ? DateText::Kind::BirthDate : DateText::Kind::AnyDate);
    if (date.isEmpty())
        return {};
    if (date.isValid())
        return {date.date().startOfDay(), {}};
    return {{},
            QStringLiteral("'%1' er ikke en gyldig dato. Skriv datoen som dd-mm-åååå.").arg(text)};
}

void DbDateEdit::showCalendar()
{
    const QDateTime stored = m_link.value().toDateTime();
    // calendar() must come first, as it creates the heading and popup used below.
    calendar()->setSelectedDate(stored.isValid() ? stored.date() : QDate::currentDate());
    // The calendar emits no selectionChanged when the date was already selected, as today is in a
    // new one, so the heading is set here as well.
    m_heading->setText(heading(m_calendar->selectedDate()));
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}

void DbDateEdit::dateChosen(const QDate& date)
{
    m_popup->hide();
    m_edit->setFocus();
    // The link holds back its refresh signal while it writes, so the line is filled here; after a
    // refused write the link has asked for the refill itself.
    if (m_link.write(date.startOfDay()))
        refresh();
}

} // namespace mandrol
