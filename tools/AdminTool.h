#pragma once

#include "data/fb/Attachment.h"
#include "data/fb/BackupService.h"

#include <QCommandLineParser>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace mandrol
{

// The commands of mandrol-admin: create-database, protect, init-config, set-first-password,
// share, prepare-server, backup and restore.
class AdminTool
{
public:
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    AdminTool(QTextStream& out, QTextStream& err);

    int run(const QStringList& arguments);

private:
    int dispatch(const QString& command, const QStringList& operands);
    int createDatabase(const QStringList& operands);
    int protect(const QStringList& operands);
    int initConfig(const QStringList& operands);
    int setFirstPassword(const QStringList& operands);
    int prepareServer(const QStringList& operands);
    int share(const QStringList& operands);
    int backupOrRestore(bool restore, const QStringList& operands);

    // A usage error for options or operands the command does not take; empty when all fit.
    // The one operand a command takes is named operandName.
    QString misuse(const QSet<QString>& allowed, const QStringList& operands,
                   qsizetype operandCount,
                   const QString& operandName = QStringLiteral("databasens placering")) const;
    // The database user's password: read when --password-stdin is given, else generated for a
    // local database; a server always needs the real one.
    QString databasePassword(const QString& location, bool generateForLocal) const;
    QString configPath() const;
    // The database of backup and restore: --database with --user and --password-stdin, else
    // the one the configuration names, with its user and password unless those are given.
    fb::ConnectionParams backupDatabase() const;
    // Prints the service's report lines when --verbose is given.
    fb::BackupService::LineHandler reporter();
    // The parser's complaint about the options, in Danish.
    QString optionError() const;
    int usageError(const QString& text);
    QString usage() const;

    QTextStream& m_out;
    QTextStream& m_err;
    QCommandLineParser m_parser;
};

} // namespace mandrol
