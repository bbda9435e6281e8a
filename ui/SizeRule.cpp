/*
 * Measures the application font once per conversion and turns design pixels into real ones, then
 * builds list column widths on top. The scaled overloads share factor(), so a window's positions
 * and sizes grow by the same ratio. fitColumns asks columnWidth for a width, which relies on
 * cellWidth for texts, and raises it to the heading's own need. Nothing is cached, so a changed
 * font counts from the next call.
 */
#include "ui/SizeRule.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace mandrol::SizeRule
{

namespace
{

constexpr double DesignLineHeight = 13.0;
constexpr double DesignLetterWidth = 5.5;
// A column without a given width shows at most this many characters of its field.
constexpr int MostCharacters = 30;
constexpr int FewestCharacters = 4;

double averageLetterWidth(const QFontMetricsF& metrics)
{
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return metrics.horizontalAdvance(letters) / letters.size();
}

} // namespace

double factor(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return std::max(metrics.height() / DesignLineHeight,
                    averageLetterWidth(metrics) / DesignLetterWidth);
}

double factor()
{
    return factor(QApplication::font());
}

int scaled(int designPixels)
{
    return int(std::lround(designPixels * factor()));
}

QSize scaled(QSize designSize)
{
    const double f = factor();
    return {int(std::lround(designSize.width() * f)), int(std::lround(designSize.height() * f))};
}

QRect scaled(const QRect& designGeometry)
{
    return {QPoint(scaled(designGeometry.left()), scaled(designGeometry.top())),
            scaled(designGeometry.size())};
}

int lineEditWidth(const QLineEdit& field, int characters)
{
    // The qualified call skips overrides, so a subclass may use this from its own minimumSizeHint
    // without endless recursion. Taking off the widest character leaves the frame and margins.
    const int frame = field.QLineEdit::minimumSizeHint().width() - field.fontMetrics().maxWidth();
    return frame + field.fontMetrics().horizontalAdvance(
                       QString(std::max(characters, 1), QLatin1Char('0')));
}

QString widestCode(int characters)
{
    return QString(std::max(characters, 0), QLatin1Char('W'));
}

QString widestNumber(int digits)
{
    return QString(std::max(digits, 0), QLatin1Char('8'));
}

int cellWidth(const QAbstractItemView& list, const QString& text)
{
    // The item delegate's text margin on each side, and the grid line.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return list.fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

int titleWidth(const QTableView& list, int section)
{
    return list.horizontalHeader()->sectionSizeHint(section);
}

int columnWidth(const ColumnContent& column, const QAbstractItemView& list)
{
    // Without a design width, a field of 2 characters is measured as 4 and one of 200 as 30.
    int width =
        column.designWidth > 0
            ? scaled(column.designWidth)
            : cellWidth(list,
                        QString(std::clamp(column.characters, FewestCharacters, MostCharacters),
                                QLatin1Char('n')));
    width = std::max(width, cellWidth(list, column.title));
    for (const QString& value : column.fixedForms)
        width = std::max(width, cellWidth(list, value));
    return width;
}

int fitColumns(QTableView& list, const QList<ColumnContent>& columns)
{
    int total = 0;
    QHeaderView* header = list.horizontalHeader();
    for (int section = 0; section < columns.size(); ++section) {
        int width = columnWidth(columns[section], list);
        // The heading can need more than its text in a cell, and its section must exist to be
        // measured.
        if (section < header->count() && !header->isHidden())
            width = std::max(width, titleWidth(list, section));
        list.setColumnWidth(section, width);
        total += width;
    }
    header->setStretchLastSection(true);
    // The sum is of the requested widths, before the last column stretches.
    return total;
}

} // namespace mandrol::SizeRule
