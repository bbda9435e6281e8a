#pragma once

#include "data/SetupError.h"
#include "data/fb/Attachment.h"

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// Makes a new database with Mandrol's schema, optionally with the sample company in it.
class DatabaseCreator
{
public:
    static constexpr auto SchemaScript = ":/schema/schema.sql";
    // The change record's triggers are written from the tables the schema made.
    static constexpr auto ChangeRecordScript = ":/updates/change-record.sql";
    static constexpr auto SampleScript = ":/sample/sample-company.sql";

    enum class Contents { Empty, SampleCompany };

    // Never replaces an existing database. When a step fails, a local file made here is removed
    // again, so the command can simply be repeated; throws SetupError with the reason.
    static void create(const fb::ConnectionParams& params, Contents contents);

private:
    static SetupError failure(const fb::ConnectionParams& params, const fb::DbError& error);
    static void fill(fb::Attachment& attachment, Contents contents);
    static void runScript(fb::Attachment& attachment, const QString& script);
};

} // namespace mandrol
