#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QFont;
class QLineEdit;
class QTableView;
class QWidget;

namespace mandrol
{

// Sizes of the windows are designed for a 96-dpi screen with an 8-point font whose line is
// 13 px high and whose average letter is 5.5 px wide. They are converted here, in one place,
// into the application font's metrics, so that a window keeps its proportions and its texts
// fit at any font and screen scale.
namespace SizeRule
{

// Design pixels per converted pixel for `font`: the larger of its line-height and its
// letter-width ratio to the design font, so text never needs more room than was designed.
double factor(const QFont& font);
double factor(); // for the application font

int scaled(int designPixels);
QSize scaled(QSize designSize);
QRect scaled(const QRect& designGeometry); // for windows laid out by position

// What a list column must show.
struct ColumnContent {
    QString title;
    int designWidth = 0;    // design pixels; 0 when the column has no given width
    QStringList fixedForms; // the widest values of a fixed form (date, time, code, number)
    int characters = 0;     // the field's width, for a column without a given width
};

// The width a one-line text field needs to show `characters` digits.
int lineEditWidth(const QLineEdit& field, int characters);

// The widest value `characters` long of a code or a number of that many digits.
QString widestCode(int characters);
QString widestNumber(int digits);

// A column's width in `list`: its converted design width (or one from its field's width,
// within reason), never narrower than its title or its fixed-form values.
int columnWidth(const ColumnContent& column, const QAbstractItemView& list);
// The width a cell of `list` needs for `text` (its margins and grid line included).
int cellWidth(const QAbstractItemView& list, const QString& text);
// The width the title of column `section` of `list` needs.
int titleWidth(const QTableView& list, int section);

// Every column's width as above (titles only where the list shows them); the last column
// takes the spare room. Gives the sum of the widths.
int fitColumns(QTableView& list, const QList<ColumnContent>& columns);

} // namespace SizeRule

} // namespace mandrol
