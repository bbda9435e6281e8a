#include "reports/export/XlsxExport.h"

#include "reports/engine/ReportError.h"
#include "reports/export/ExportValue.h"

#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace mandrol {

namespace {

constexpr int kRowLimit = 1048576;

[[noreturn]] void failed(lxw_error error)
{
    throw ReportError(QStringLiteral("Regnearket kan ikke skrives: %1")
                          .arg(QString::fromUtf8(lxw_strerror(error))));
}

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        failed(error);
}

} // namespace

QByteArray XlsxExport::write(const ExportTable& table)
{
    // The library writes to a file; it is read back so that the caller saves it safely.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("eksport.xlsx")).toLocal8Bit();
    lxw_workbook* workbook = workbook_new(path.constData());
    if (!workbook)
        failed(LXW_ERROR_CREATING_XLSX_FILE);
    lxw_doc_properties properties = {};
    const QByteArray title = table.title.toUtf8();
    properties.title = const_cast<char*>(title.constData());
    properties.author = const_cast<char*>("MandROL");
    properties.company = const_cast<char*>("MandROL");
    workbook_set_properties(workbook, &properties);
    const QByteArray sheetName = (table.title.isEmpty() ? QStringLiteral("Ark1")
                                                        : table.title.left(31)).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.constData());
    lxw_format* cell = workbook_add_format(workbook);
    format_set_font_name(cell, "Arial");
    format_set_font_size(cell, 10);
    lxw_format* heading = workbook_add_format(workbook);
    format_set_font_name(heading, "Arial");
    format_set_font_size(heading, 10);
    format_set_bold(heading);
    const int columns = int(std::min<qsizetype>(table.rows.columns().size(), 16384));
    if (columns > 0)
        worksheet_set_column(sheet, 0, lxw_col_t(columns - 1), 20, cell);
    worksheet_set_footer(sheet, "&C&P&R&D");
    for (int c = 0; c < columns; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), table.rows.columns()[c].toUtf8().constData(),
                               heading);
    const int rows = std::min(table.rows.rowCount(), kRowLimit - 1);
    for (int row = 0; row < rows; ++row) {
        table.progress(row);
        for (int c = 0; c < columns; ++c) {
            const QVariant value = table.rows.value(row, c);
            if (value.isNull())
                continue;
            if (ExportValue::isNumber(value))
                worksheet_write_number(sheet, lxw_row_t(row + 1), lxw_col_t(c), value.toDouble(), cell);
            else
                worksheet_write_string(sheet, lxw_row_t(row + 1), lxw_col_t(c),
                                       ExportValue::text(value).toUtf8().constData(), cell);
        }
    }
    check(workbook_close(workbook));
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(file.errorString());
    return file.readAll();
}

} // namespace mandrol
