/*
 * Offers two static entry points, for a file and for text already in memory; each parse uses its
 * own parser object, whose members collect the template line by line.
 */
#pragma once

#include "reports/engine/ReportTemplate.h"

#include <QHash>
#include <QString>

namespace mandrol
{

// Reads the report template format (docs/report-templates.md): one statement per line,
// a keyword followed by name=value attributes. Throws ReportError naming file and line.
class TemplateParser
{
public:
    static ReportTemplate parseFile(const QString& path);
    static ReportTemplate parse(const QString& text, const QString& fileName);

private:
    using Attributes = QHash<QString, QString>;

    TemplateParser(QString fileName) : m_fileName(std::move(fileName)) {}
    void parseLine(const QString& line);
    // Being static it cannot call fail, so it reports an unclosed quote through ok.
    static QStringList tokenize(const QString& line, bool* ok);
    Attributes attributes(const QStringList& tokens, const QStringList& allowed) const;
    void readReport(const Attributes& a);
    void readPage(const Attributes& a);
    void readBand(const Attributes& a, const QString& kindName);
    void readElement(const QString& keyword, const Attributes& a);
    double number(const Attributes& a, const QString& name, double fallback) const;
    QColor color(const QString& text) const;
    void checkPlaceholders(const QString& text) const;
    void finish();
    [[noreturn]] void fail(const QString& reason) const;

    QString m_fileName;
    // The line being read, counted from 1; 0 until the first line.
    int m_line = 0;
    // Also the source of defaults: elements take their font from what it holds when they are read.
    ReportTemplate m_template;
    bool m_sawReport = false;
};

} // namespace mandrol
