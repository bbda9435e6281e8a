/*
 * Walks through the program's windows at two font sizes and gathers, as readable lines, whatever
 * is cut off, squeezed or out of place in them. The shots runner hands each window and its design
 * size to faultsOf, which joins the results of the separate checks; each check returns a list that
 * is empty when it finds nothing. Checks tied to the design size run only when that size is valid
 * and the window is not maximized. The test fails once, at the end, with all the faults together.
 */
#include "common/TestRunner.h"
#include "gallery/shots/Shots.h"
#include "gallery/shots/Stage.h"

#include "data/Dataset.h"
#include "shell/MainStatusBar.h"
#include "ui/DbGrid.h"
#include "ui/DbLookupCombo.h"
#include "ui/GridColumnSizes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace mandrol;

namespace
{

// A missing dataset and a field the dataset lacks both end as index -1, and the content is then
// worked out from the column alone, with a null field.
SizeRule::ColumnContent contentOf(const GridColumn& column, const Dataset* dataset)
{
    const int index = dataset ? dataset->fieldIndex(column.field) : -1;
    return GridColumnSizes::content(column, index >= 0 ? &dataset->fields()[index] : nullptr);
}

// The result is in the same coordinates as the window's frameGeometry(): those of the MDI viewport
// for a child window, those of the screen for others. With no screen the rectangle is empty, and
// placementFaults then reports the window as outside it.
QRect workAreaOf(const QWidget& window)
{
    const auto* frame = qobject_cast<const QMdiSubWindow*>(&window);
    if (frame && frame->mdiArea())
        return frame->mdiArea()->viewport()->rect();
    return window.screen() ? window.screen()->availableGeometry() : QRect();
}

// What of a list cannot be read: a column narrower than its title, than the fixed-form values
// of its field, or than a fixed-form value it shows.
QStringList listFaults(QTableView& list, const Dataset* dataset, const QList<GridColumn>& columns)
{
    QStringList faults;
    // isHidden() asks about the header itself, not whether its list is on screen, which matters
    // for the closed list of a combo.
    const bool titlesShown = !list.horizontalHeader()->isHidden();
    for (int column = 0; column < columns.size(); ++column) {
        const SizeRule::ColumnContent content = contentOf(columns[column], dataset);
        const int width = list.columnWidth(column);
        QStringList values = content.fixedForms;
        // Shown values are measured only in columns whose field has fixed forms; free text may be
        // cut without counting as a fault.
        if (!content.fixedForms.isEmpty())
            for (int row = 0; row < list.model()->rowCount(); ++row)
                values.append(list.model()->index(row, column).data().toString());
        if (titlesShown && width < list.horizontalHeader()->sectionSizeHint(column))
            faults.append(QStringLiteral("title \"%1\" in %2 px").arg(content.title).arg(width));
        for (const QString& value : std::as_const(values))
            if (width < SizeRule::cellWidth(list, value)) {
                faults.append(QStringLiteral("\"%1\" in column \"%2\" of %3 px")
                                  .arg(value, content.title)
                                  .arg(width));
                // The first value that does not fit is enough, so a column gives at most two
                // faults: its title and one value.
                break;
            }
    }
    return faults;
}

// The memory panel shows this machine's figures (under the sanitizers, a 20 TB address space),
// so how much of it fits says nothing about the window.
bool showsMachineFigures(const QLabel* label)
{
    const auto* bar = qobject_cast<const MainStatusBar*>(label->parentWidget());
    return bar && bar->panel(MainStatusBar::Memory) == label;
}

QStringList labelFaults(QWidget& window)
{
    QStringList faults;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // A label that wraps can be narrower than its hint and still show its words, and one
        // without text or with a picture has no words to measure.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            !label->pixmap().isNull() || showsMachineFigures(label))
            continue;
        // The qualified call takes QLabel's own hint even where a subclass overrides sizeHint().
        if (label->width() < label->QLabel::sizeHint().width())
            faults.append(QStringLiteral("label \"%1\" %2 of %3 px")
                              .arg(label->text())
                              .arg(label->width())
                              .arg(label->QLabel::sizeHint().width()));
    }
    return faults;
}

// A push button's own least width is wider than its caption; a caption only needs its words.
QSize captionSize(const QAbstractButton& button)
{
    // Other buttons, such as check boxes, draw an indicator beside the text, and their own hint
    // has room for it.
    if (!qobject_cast<const QPushButton*>(&button))
        return button.sizeHint();
    // The ampersand marks the shortcut letter and is not drawn as such, so "&Gem" is measured as
    // "Gem"; if that is 30 px wide, the button needs 34.
    const QString words = QString(button.text()).remove(QLatin1Char('&'));
    return {button.fontMetrics().horizontalAdvance(words) + 4, button.fontMetrics().height()};
}

QStringList buttonFaults(QWidget& window)
{
    QStringList faults;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const QSize needed = captionSize(*button);
        if (button->width() < needed.width() || button->height() < needed.height())
            faults.append(QStringLiteral("button \"%1\" %2x%3 of %4x%5 px")
                              .arg(button->text())
                              .arg(button->width())
                              .arg(button->height())
                              .arg(needed.width())
                              .arg(needed.height()));
    }
    return faults;
}

// Falls back on the class name, so that a fault in a widget without an object name can still be
// placed.
QString nameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// What a window at its design size must not need: a page of fields that scrolls, a list whose
// columns hide behind a scroll bar (unless the window is as wide as it can be), a list squeezed to
// fewer than three rows.
QStringList designSizeFaults(QAbstractScrollArea& area, bool fillsWorkArea)
{
    QStringList faults;
    const QString name = nameOf(area);
    const bool horizontal = area.horizontalScrollBar()->isVisible();
    auto* list = qobject_cast<QTableView*>(&area);
    // Only a QScrollArea is held to having no scroll bars at all; a table is not one, and may
    // scroll down through its rows.
    if (qobject_cast<QScrollArea*>(&area) && (horizontal || area.verticalScrollBar()->isVisible()))
        faults.append(QStringLiteral("%1 needs scroll bars").arg(name));
    if (list && horizontal && !fillsWorkArea)
        faults.append(QStringLiteral("the columns of %1 are behind a scroll bar").arg(name));
    // With rows of 24 px the viewport must be at least 72 px high; 71 is reported.
    if (list && list->viewport()->height() < 3 * list->verticalHeader()->defaultSectionSize())
        faults.append(
            QStringLiteral("%1 shows %2 px of rows").arg(name).arg(list->viewport()->height()));
    return faults;
}

// Scroll bars too short to use, and what a window at its design size must not need.
QStringList scrollFaults(QWidget& window, QSize designSize)
{
    QStringList faults;
    // Measured on the frame, borders included. Such a window cannot be widened to bring more
    // columns into view, so a horizontal bar in its lists is accepted.
    const bool fillsWorkArea = window.frameGeometry().width() >= workAreaOf(window).width();
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible())
            continue;
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            const bool vertical = bar->orientation() == Qt::Vertical;
            // The length runs along the bar, so it is the height of a vertical bar and the width
            // of a horizontal one, and the least size is picked the same way.
            const int length = vertical ? bar->height() : bar->width();
            const QSize least = bar->minimumSizeHint();
            if (bar->isVisible() && length < (vertical ? least.height() : least.width()))
                faults.append(
                    QStringLiteral("a %1-px scroll bar in %2").arg(length).arg(nameOf(*area)));
        }
        // The bar lengths above are checked at whatever size the window has, but these rules hold
        // only for a window that has a design size and is not maximized.
        if (designSize.isValid() && !window.isMaximized())
            faults += designSizeFaults(*area, fillsWorkArea);
    }
    return faults;
}

// At its design size a list shows each column at its full width; the last one takes what is
// left, which must not be less.
QStringList cutColumnFaults(DbGrid& grid)
{
    QStringList faults;
    const QList<GridColumn>& columns = grid.datasetModel()->columns();
    const Dataset* dataset = grid.dataset();
    for (int column = 0; column < columns.size(); ++column) {
        const SizeRule::ColumnContent content = contentOf(columns[column], dataset);
        // Stricter than listFaults, which asks only for room for the title and the fixed-form
        // values: this is the full width that the size rule gives the column in this grid.
        const int needed = SizeRule::columnWidth(content, grid);
        if (grid.columnWidth(column) < needed)
            faults.append(QStringLiteral("column \"%1\" of %2 cut to %3 of %4 px")
                              .arg(content.title, nameOf(grid))
                              .arg(grid.columnWidth(column))
                              .arg(needed));
    }
    return faults;
}

// The tick boxes of a list as tall as most of its letters.
QStringList tickFaults(QWidget& window)
{
    QStringList faults;
    for (QListView* list : window.findChildren<QListView*>()) {
        if (!list->isVisible() || !list->model() || list->model()->rowCount() == 0)
            continue;
        const QModelIndex first = list->model()->index(0, 0);
        // The first row stands for the whole list: if it cannot be ticked, the list is passed
        // over.
        if (!(first.flags() & Qt::ItemIsUserCheckable))
            continue;
        QStyleOptionViewItem option;
        option.initFrom(list);
        // The style is asked directly where it would draw the box, and has to be told that the
        // item has one.
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        option.rect = list->visualRect(first);
        const QRect tick =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        // Whole-number arithmetic rounds the limit down: an ascent of 15 px gives 45 / 4 = 11, so
        // a box of 11 px passes and one of 10 is reported.
        if (tick.height() < list->fontMetrics().ascent() * 3 / 4)
            faults.append(QStringLiteral("%1-px tick boxes beside %2-px letters in %3")
                              .arg(tick.height())
                              .arg(list->fontMetrics().ascent())
                              .arg(list->objectName()));
    }
    return faults;
}

QStringList placementFaults(QWidget& window, QSize designSize)
{
    const QRect area = workAreaOf(window);
    QRect geometry = window.frameGeometry();
    QStringList faults;
    if (!area.contains(geometry))
        faults.append(QStringLiteral("outside the work area: %1,%2 %3x%4")
                          .arg(geometry.x())
                          .arg(geometry.y())
                          .arg(geometry.width())
                          .arg(geometry.height()));
    // A design larger than the work area is cut to it, each side by itself: 1400x700 in an area of
    // 1280x900 asks for 1280x700. The message names this reduced size.
    const QSize least = designSize.boundedTo(area.size());
    if (designSize.isValid() && !window.isMaximized() &&
        (geometry.width() < least.width() || geometry.height() < least.height()))
        faults.append(QStringLiteral("%1x%2 below its design size %3x%4")
                          .arg(geometry.width())
                          .arg(geometry.height())
                          .arg(least.width())
                          .arg(least.height()));
    return faults;
}

QStringList faultsOf(QWidget& window, QSize designSize)
{
    QStringList faults = placementFaults(window, designSize) + labelFaults(window) +
                         buttonFaults(window) + scrollFaults(window, designSize) +
                         tickFaults(window);
    const bool atDesignSize = designSize.isValid() && !window.isMaximized();
    for (DbGrid* grid : window.findChildren<DbGrid*>()) {
        if (!grid->isVisible())
            continue;
        faults += listFaults(*grid, grid->dataset(), grid->datasetModel()->columns());
        if (atDesignSize)
            faults += cutColumnFaults(*grid);
    }
    for (DbLookupCombo* combo : window.findChildren<DbLookupCombo*>()) {
        // The cast is unchecked, so it holds only while the view of every DbLookupCombo is a
        // QTableView.
        auto* list = static_cast<QTableView*>(combo->view());
        // Visibility is asked of the combo, not of its list, so the columns are checked without
        // opening it.
        if (combo->isVisible() && combo->datasetModel())
            faults += listFaults(*list, combo->datasetModel()->dataset(),
                                 combo->datasetModel()->columns());
    }
    return faults;
}

} // namespace

class WindowWalkTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWindowShowsItsTextsWhole_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("1.5 times") << 1.5;
    }

    void everyWindowShowsItsTextsWhole()
    {
        QFETCH(double, fontScale);
        const QFont original = QApplication::font();
        QFont font = original;
        // Scaled in fractions of a point, so 9 points at 1.5 times becomes 13.5 and is not
        // rounded.
        font.setPointSizeF(original.pointSizeF() * fontScale);
        QApplication::setFont(font);
        QStringList faults;
        int windows = 0;
        {
            // Made after the font is set, so its windows are built with the scaled font, and gone
            // at the end of this block, before the old font returns.
            gallery::Stage stage;
            gallery::runShots(stage, [&](const QString& name, QWidget& window, QSize designSize) {
                ++windows;
                for (const QString& fault : faultsOf(window, designSize))
                    faults.append(name + QStringLiteral(": ") + fault);
            });
        }
        // Has to come before the checks: a failing QVERIFY returns at once, and the scaled font
        // would stay on for whatever runs next.
        QApplication::setFont(original);
        // A walk that opened few windows or none would also find no faults, so at least 41 must
        // have been seen for the empty list to mean anything.
        QVERIFY(windows > 40);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

MANDROL_TEST(WindowWalkTest)
#include "WindowWalkTest.moc"
