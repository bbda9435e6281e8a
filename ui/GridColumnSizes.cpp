/*
 * Gathers for each grid column what the size rule needs (title, set width, sample values and text
 * length) and lets SizeRule set the widths. fit() looks up each column's field in the dataset, and
 * content() turns the pair into one entry, in column order.
 */
#include "ui/GridColumnSizes.h"

#include "data/Dataset.h"
#include "ui/Formats.h"

#include <QHeaderView>
#include <QTableView>

namespace mandrol::GridColumnSizes
{

namespace
{

QStringList fixedForms(const Field& field)
{
    switch (field.type) {
    case fb::ColumnType::DateTime:
        return {Formats::date(QDateTime(QDate(2000, 12, 28), QTime()))};
    case fb::ColumnType::Integer:
        // A field without a size is measured as a number of five digits.
        return {SizeRule::widestNumber(field.size > 0 ? field.size : NumberDigits)};
    case fb::ColumnType::Text:
        // Longer texts, and those of unknown size, have no fixed form; content() passes on their
        // length instead.
        if (field.size > 0 && field.size <= LongestCode)
            return {SizeRule::widestCode(field.size)};
        return {};
    default:
        return {};
    }
}

} // namespace

SizeRule::ColumnContent content(const GridColumn& column, const Field* field)
{
    SizeRule::ColumnContent content{column.title, column.width, {}, 0};
    if (field) {
        content.fixedForms = fixedForms(*field);
        content.characters = field->type == fb::ColumnType::Text ? field->size : 0;
    }
    return content;
}

int fit(QTableView& view, const Dataset* dataset, const QList<GridColumn>& columns)
{
    // isHidden() is true only for a header hidden on purpose, so titles also count before the
    // window is first shown.
    const bool titlesShown = !view.horizontalHeader()->isHidden();
    QList<SizeRule::ColumnContent> contents;
    for (const GridColumn& column : columns) {
        // Without a dataset or a matching field the index is -1, and the column is sized from its
        // title and width alone.
        const int index = dataset ? dataset->fieldIndex(column.field) : -1;
        SizeRule::ColumnContent entry =
            content(column, index >= 0 ? &dataset->fields()[index] : nullptr);
        if (!titlesShown)
            entry.title.clear();
        contents.append(entry);
    }
    return SizeRule::fitColumns(view, contents);
}

} // namespace mandrol::GridColumnSizes
