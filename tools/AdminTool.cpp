/*
 * Turns the administrator's command line into one piece of work on a database or its
 * configuration. One parser takes the options of all the commands; run() splits off the command
 * word, and dispatch() hands the remaining operands to the method for it. Each command method
 * first has misuse() check options and operands, then gathers paths and passwords, and leaves the
 * real work to a helper class. The parsed options stay in m_parser, which the helper methods read,
 * so parsing has to come before any of them. Wrong usage comes back as a return value, while later
 * faults travel as exceptions that run() reports.
 */
#include "tools/AdminTool.h"

#include "data/ConfigFile.h"
#include "data/DataProtection.h"
#include "data/DatabaseCreator.h"
#include "data/FirstConfiguration.h"
#include "data/GroupSharing.h"
#include "data/MachineKey.h"
#include "data/PasswordGenerator.h"
#include "data/ServerPreparation.h"
#include "data/SetupError.h"
#include "data/fb/DatabaseLocation.h"
#include "tools/DatabaseBackup.h"
#include "tools/SecretReader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mandrol
{

namespace
{

// These names serve twice: they register the options in the constructor and make up the sets of
// allowed options passed to misuse(). Both places must use the same constants, or a valid option
// would be refused.
const QString Ini = QStringLiteral("ini");
const QString Database = QStringLiteral("database");
const QString User = QStringLiteral("user");
const QString PasswordStdin = QStringLiteral("password-stdin");
const QString Sample = QStringLiteral("sample");
const QString Verbose = QStringLiteral("verbose");
const QString DatabasesConf = QStringLiteral("databases-conf");
const QString Group = QStringLiteral("group");
const QString Help = QStringLiteral("help");
// Registered as the default value of --user, so value(User) gives SYSDBA when the option is
// absent. Code that must know whether the administrator chose a user has to ask isSet(User)
// instead.
const QString DefaultUser = QStringLiteral("SYSDBA");

// An option as it is written on the command line.
QString dashed(const QString& name)
{
    // "x" becomes "-x" and "bogus" becomes "--bogus". Since a single dash is also parsed as a long
    // option, a typed "-bogus" is reported as "--bogus".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

void printFirstLogin(QTextStream& out, const QString& iniPath, const QString& password)
{
    // The two-argument arg() fills both places in one pass, so a "%2" that happens to stand in the
    // path is not replaced by the password.
    out << QStringLiteral("Konfigurationen er skrevet: %1\n"
                          "Første login: brugernavn SYSADM, adgangskode %2\n"
                          "Adgangskoden vises kun denne ene gang.")
               .arg(QDir::toNativeSeparators(iniPath), password)
        << Qt::endl;
}

} // namespace

// The streams are kept by reference and must outlive the tool.
AdminTool::AdminTool(QTextStream& out, QTextStream& err) : m_out(out), m_err(err)
{
    // Options may stand after the command and its operands, as in "backup FILE --verbose". An
    // operand that itself begins with a dash has to follow a bare "--".
    m_parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // "-bogus" is one unknown option, not five unknown letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The options of all commands are registered together, because the command word is not known
    // until parsing is done. The parser therefore accepts "protect --group x"; it is misuse() that
    // refuses it. A new option must be added here and to the set of each command that takes it.
    m_parser.addOptions({
        {{QStringLiteral("h"), Help}, QStringLiteral("Vis denne hjælp.")},
        {Ini, QStringLiteral("Konfigurationsfilen."), QStringLiteral("fil")},
        {Database, QStringLiteral("Databasens placering."), QStringLiteral("sted")},
        {User, QStringLiteral("Databasebrugeren."), QStringLiteral("navn"), DefaultUser},
        {PasswordStdin, QStringLiteral("Læs databasebrugerens adgangskode fra standard-input.")},
        {Sample, QStringLiteral("Læg eksempelkompagniet ind i den nye database.")},
        {Verbose, QStringLiteral("Vis sikkerhedskopieringens eller gendannelsens forløb.")},
        {Group, QStringLiteral("Gruppen, der deler databasen."), QStringLiteral("navn")},
        {DatabasesConf, QStringLiteral("Serverens databases.conf."), QStringLiteral("fil"),
         QString::fromLatin1(ServerPreparation::DatabasesConf)},
    });
}

// Gives the exit code of the program. The arguments must begin with the program name, as the
// parser skips the first entry.
int AdminTool::run(const QStringList& arguments)
{
    if (!m_parser.parse(arguments))
        return usageError(optionError());
    QStringList operands = m_parser.positionalArguments();
    // Help is looked at before the command, so "backup --help" prints the usage and copies
    // nothing. A faulty option comes before even that: with "--help --bogus" the parse has already
    // failed and the usage error is given.
    if (m_parser.isSet(Help)) {
        m_out << usage();
        return Success;
    }
    if (operands.isEmpty())
        return usageError(QStringLiteral("Angiv en kommando."));
    // Taking the command word out leaves just its operands, which is what misuse() counts: "backup
    // a.fbk" passes on one operand.
    const QString command = operands.takeFirst();
    try {
        return dispatch(command, operands);
    } catch (const SetupError& error) {
        // SetupError hands over its text as a QString, so Danish letters need no decoding here,
        // unlike the what() text of other exceptions below.
        m_err << "mandrol-admin: " << error.message() << Qt::endl;
        return Failure;
    } catch (const std::exception& error) {
        m_err << "mandrol-admin: " << QString::fromLocal8Bit(error.what()) << Qt::endl;
        return Failure;
    }
}

// Command words are compared exactly, including case. Each method returns the exit code itself,
// and exceptions pass through here to run().
int AdminTool::dispatch(const QString& command, const QStringList& operands)
{
    if (command == QStringLiteral("create-database"))
        return createDatabase(operands);
    if (command == QStringLiteral("protect"))
        return protect(operands);
    if (command == QStringLiteral("init-config"))
        return initConfig(operands);
    if (command == QStringLiteral("set-first-password"))
        return setFirstPassword(operands);
    if (command == QStringLiteral("share"))
        return share(operands);
    if (command == QStringLiteral("prepare-server"))
        return prepareServer(operands);
    if (command == QStringLiteral("backup") || command == QStringLiteral("restore"))
        return backupOrRestore(command == QStringLiteral("restore"), operands);
    return usageError(QStringLiteral("Ukendt kommando: %1").arg(command));
}

int AdminTool::createDatabase(const QStringList& operands)
{
    // An empty answer also promises that there is exactly one operand, which makes
    // operands.first() below valid. The other commands rely on the same promise.
    const QString problem = misuse({User, PasswordStdin, Sample}, operands, 1);
    if (!problem.isEmpty())
        return usageError(problem);
    const QString location = operands.first();
    // With false no password is made up: a local database without --password-stdin gets an empty
    // one. For a server the password is found before anything is created, so a missing one stops
    // the command here.
    const fb::ConnectionParams params{location, m_parser.value(User),
                                      databasePassword(location, false)};
    const bool sample = m_parser.isSet(Sample);
    DatabaseCreator::create(params, sample ? DatabaseCreator::Contents::SampleCompany
                                           : DatabaseCreator::Contents::Empty);
    m_out << QStringLiteral("Databasen %1 er oprettet%2.")
                 .arg(location, sample ? QStringLiteral(" med eksempelkompagniet") : QString())
          << Qt::endl;
    return Success;
}

int AdminTool::protect(const QStringList& operands)
{
    const QString problem = misuse({Ini}, operands, 0);
    if (!problem.isEmpty())
        return usageError(problem);
    const QString secret = SecretReader::readLine(QStringLiteral("Hemmelighed"));
    const QString config = configPath();
    // The key file must exist before DataProtection uses it below; both derive its path from the
    // same configuration path. The notice goes to the error stream, so that standard output holds
    // the protected value alone and can be redirected.
    if (MachineKey::ensureFor(config))
        m_err << QStringLiteral("Ny nøglefil oprettet: %1")
                     .arg(QDir::toNativeSeparators(DataProtection::keyFilePathFor(config)))
              << Qt::endl;
    QString error;
    const auto protectedText =
        DataProtection(DataProtection::keyFilePathFor(config)).protect(secret, &error);
    // No value means that protecting failed, and the reason is then in error. It is thrown so that
    // run() reports it and nothing is printed as a result.
    if (!protectedText)
        throw SetupError(error);
    m_out << *protectedText << Qt::endl;
    return Success;
}

int AdminTool::initConfig(const QStringList& operands)
{
    const QString problem = misuse({Ini, Database, User, PasswordStdin}, operands, 0);
    if (!problem.isEmpty())
        return usageError(problem);
    const QString database = m_parser.value(Database);
    // A name of blanks counts as missing, but an accepted name is passed on as written, without
    // trimming.
    if (database.trimmed().isEmpty())
        return usageError(QStringLiteral("Angiv databasen med --database."));
    if (DatabaseLocation::isOnServer(database)) {
        // isSet() is true just for options that were typed. Testing value(User) instead would
        // refuse every server configuration, since it yields the default SYSDBA.
        if (m_parser.isSet(User) || m_parser.isSet(PasswordStdin))
            return usageError(QStringLiteral("En konfiguration til en server indeholder ingen "
                                             "databasebruger eller adgangskode."));
        const QString path = configPath();
        // User and password are left empty for a server, where the users log in with their own
        // names. backupDatabase() has to cope with such a configuration later. No first login is
        // printed in this case.
        FirstConfiguration::write({path, database, {}, {}, {}});
        m_out << QStringLiteral("Konfigurationen er skrevet: %1\nBrugerne logger ind med deres "
                                "egne brugernavne og adgangskoder, som serveren kontrollerer.")
                     .arg(QDir::toNativeSeparators(path))
              << Qt::endl;
        return Success;
    }
    // With true a local database gets a generated password when none is given on standard input,
    // and that password goes into the new configuration.
    FirstConfiguration::Settings settings{
        configPath(), database, m_parser.value(User), databasePassword(database, true), {}};
    // write() runs as an argument, before anything is printed. If it throws, no login is shown
    // that the configuration does not hold.
    printFirstLogin(m_out, settings.iniPath, FirstConfiguration::write(settings));
    return Success;
}

int AdminTool::share(const QStringList& operands)
{
    const QString problem = misuse({Ini, Group}, operands, 1, QStringLiteral("databasefilen"));
    if (!problem.isEmpty())
        return usageError(problem);
    if (!m_parser.isSet(Group))
        return usageError(QStringLiteral("Angiv gruppen med --group."));
    const QString config = configPath();
    // A configuration is optional here: if there is none at the path, an empty path is passed and
    // the database is shared all the same.
    GroupSharing::share(operands.first(), QFileInfo::exists(config) ? config : QString(),
                        m_parser.value(Group));
    m_out << QStringLiteral("Databasen %1 deles nu af gruppen %2. Føj hver bruger til gruppen "
                            "(sudo adduser BRUGER %2); brugeren logger derefter ud og ind igen.")
                 .arg(operands.first(), m_parser.value(Group))
          << Qt::endl;
    return Success;
}

int AdminTool::prepareServer(const QStringList& operands)
{
    const QString problem =
        misuse({PasswordStdin, DatabasesConf}, operands, 1, QStringLiteral("databasefilen"));
    if (!problem.isEmpty())
        return usageError(problem);
    // The absolute path makes the entry in databases.conf independent of the directory the command
    // was started in.
    const QString file = QFileInfo(operands.first()).absoluteFilePath();
    // The test needs the operand as typed. Run from /root, "server:/db/m.fdb" would have the
    // absolute path "/root/server:/db/m.fdb", in which the server name no longer stands first.
    if (DatabaseLocation::isOnServer(operands.first()))
        return usageError(QStringLiteral("Angiv databasefilens sti på denne maskine (uden "
                                         "servernavn): kommandoen køres på servermaskinen."));
    const QString ownerPassword =
        m_parser.isSet(PasswordStdin)
            ? SecretReader::readLine(QStringLiteral("SYSDBA's adgangskode"))
            : ServerPreparation::serverOwnerPassword();
    // Either source may come up empty. Stopping here keeps databases.conf and the database
    // untouched when the password is missing.
    if (ownerPassword.isEmpty())
        throw SetupError(QStringLiteral("SYSDBA's adgangskode kan ikke læses. Kør kommandoen som "
                                        "root på servermaskinen, eller giv den med "
                                        "--password-stdin."));
    // The entry is made before the database is prepared, so when prepare() throws, databases.conf
    // has already been dealt with. The command can then be run again.
    ServerPreparation::registerDatabase(m_parser.value(DatabasesConf), file);
    const ServerPreparation::Result result = ServerPreparation::prepare(file, ownerPassword);
    m_out << QStringLiteral("Databasen %1 er klar til serveren: hver bruger logger ind med sit "
                            "eget navn og sin egen adgangskode, som serveren kontrollerer.")
                 .arg(file)
          << Qt::endl;
    // This is the one place where the new passwords are shown, one line for each created user.
    // They are printed after prepare() has returned, when the result is complete.
    for (const ServerPreparation::NewUser& user : result.created)
        m_out << QStringLiteral("Bruger %1 (niveau %2): adgangskode %3")
                     .arg(user.name)
                     .arg(user.level)
                     .arg(user.password)
              << Qt::endl;
    // A second run that finds all users in place creates none, and this advice would then refer to
    // passwords that were not printed.
    if (!result.created.isEmpty())
        m_out << QStringLiteral("Adgangskoderne vises kun denne ene gang. Giv hver bruger sin, og "
                                "bed dem skifte den under Funktioner, Brugere.")
              << Qt::endl;
    // Skipped users are told on the error stream but do not change the exit code: the database
    // itself is ready. A calling script must read that stream to notice them.
    for (const QString& skipped : result.skipped)
        m_err << QStringLiteral("Ikke oprettet på serveren: %1").arg(skipped) << Qt::endl;
    return Success;
}

int AdminTool::setFirstPassword(const QStringList& operands)
{
    const QString problem = misuse({Ini}, operands, 0);
    if (!problem.isEmpty())
        return usageError(problem);
    const QString config = configPath();
    // As in initConfig(), the new password is written to the configuration first and printed after
    // that, so a failed write shows no password.
    printFirstLogin(m_out, config, FirstConfiguration::renewFirstAdminPassword(config));
    return Success;
}

// Both directions check the same options and find the database in the same way; they differ in the
// final call and the message.
int AdminTool::backupOrRestore(bool restore, const QStringList& operands)
{
    const QString problem = misuse({Ini, Database, User, PasswordStdin, Verbose}, operands, 1,
                                   QStringLiteral("sikkerhedskopiens filnavn"));
    if (!problem.isEmpty())
        return usageError(problem);
    // backupDatabase() would take --database and silently ignore --ini, so giving both is refused
    // rather than letting one win.
    if (m_parser.isSet(Database) && m_parser.isSet(Ini))
        return usageError(QStringLiteral("Angiv enten --database eller --ini, ikke begge."));
    const QString backupFile = operands.first();
    const fb::ConnectionParams database = backupDatabase();
    // The source comes first in both calls: the file for a restore, the database for a backup.
    // Swapping the arguments would reverse the meaning.
    if (restore)
        DatabaseBackup::restore(backupFile, database, reporter());
    else
        DatabaseBackup::backup(database, backupFile, reporter());
    m_out << (restore ? QStringLiteral("Databasen %1 er gendannet fra %2.")
                      : QStringLiteral("Databasen %1 er sikkerhedskopieret til %2."))
                 .arg(database.location, backupFile)
          << Qt::endl;
    return Success;
}

// Finds location, user and password for backup and restore. --database bypasses the configuration
// file entirely; otherwise the file supplies the values, and --user and --password-stdin override
// its own.
fb::ConnectionParams AdminTool::backupDatabase() const
{
    if (m_parser.isSet(Database)) {
        const QString location = m_parser.value(Database);
        return {location, m_parser.value(User), databasePassword(location, false)};
    }
    const QString path = configPath();
    // pathInUse() may name a file that is not there, so this is tested first to give advice about
    // the options instead of a complaint about an empty database name.
    if (!QFileInfo::exists(path))
        throw SetupError(QStringLiteral("Konfigurationsfilen %1 findes ikke. Angiv databasen "
                                        "med --database eller konfigurationen med --ini.")
                             .arg(path));
    const ConfigFile config(path);
    if (!config.ini().loadError().isEmpty())
        throw SetupError(config.ini().loadError());
    // isSet() decides, because value(User) would put the default SYSDBA in place of the user named
    // in the configuration. The password is filled in below, as its source depends on the
    // location.
    fb::ConnectionParams params{config.databaseName(),
                                m_parser.isSet(User) ? m_parser.value(User) : config.databaseUser(),
                                {}};
    if (params.location.trimmed().isEmpty())
        throw SetupError(QStringLiteral("Konfigurationsfilen %1 nævner ingen database.").arg(path));
    if (m_parser.isSet(PasswordStdin))
        params.password = databasePassword(params.location, false);
    else if (DatabaseLocation::isOnServer(params.location) && !config.hasDatabasePassword()) {
        // A server configuration from initConfig() has neither user nor password. The password
        // fetched next is that of the server's SYSDBA, so the user must be SYSDBA too unless
        // --user says otherwise.
        params.user = m_parser.isSet(User) ? m_parser.value(User) : DefaultUser;
        params.password = databasePassword(params.location, false);
    } else {
        QString error;
        const auto password = config.databasePassword(&error);
        // An unreadable password is fatal for a server, which checks it. For a local file the
        // embedded engine does not, so the copy goes on with an empty password, for instance when
        // the key file is gone.
        if (!password && DatabaseLocation::isOnServer(params.location))
            throw SetupError(error);
        params.password = password.value_or(QString());
    }
    return params;
}

fb::BackupService::LineHandler AdminTool::reporter()
{
    // Without --verbose the handler is empty and no progress is written. The other one captures
    // this, so it must not be kept longer than the tool; each line is flushed at once to show
    // progress as it happens.
    if (!m_parser.isSet(Verbose))
        return {};
    return [this](const QString& line) { m_out << line << Qt::endl; };
}

// Returns the text of the first problem, or an empty string when the command may go on. Options
// are checked before operands. With an operandCount of 0 the operandName is not used, since there
// can be neither too few operands nor a name for them.
QString AdminTool::misuse(const QSet<QString>& allowed, const QStringList& operands,
                          qsizetype operandCount, const QString& operandName) const
{
    for (const QString& name : m_parser.optionNames()) {
        if (!allowed.contains(name))
            return QStringLiteral("Tilvalget --%1 hører ikke til denne kommando.").arg(name);
    }
    // Just the surplus is quoted: with one operand allowed, "a b c" is answered with "b c".
    if (operands.size() > operandCount)
        return QStringLiteral("For mange argumenter: %1. Kommandoen tager %2.")
            .arg(operands.mid(operandCount).join(u' '), operandCount == 0
                                                            ? QStringLiteral("ingen argumenter")
                                                            : QStringLiteral("kun ") + operandName);
    if (operands.size() < operandCount)
        return QStringLiteral("Angiv %1.").arg(operandName);
    return {};
}

// Puts the parser's complaint into Danish. Call it after a failed parse; unknown options are
// listed together, other faults are recognised from the parser's own text.
QString AdminTool::optionError() const
{
    const QStringList unknown = m_parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        QStringList written;
        for (const QString& name : unknown)
            written.append(dashed(name));
        return QStringLiteral("Ukendt tilvalg: %1.").arg(written.join(QStringLiteral(", ")));
    }
    // The parser tells the remaining faults only in English words; the option is quoted.
    const QString text = m_parser.errorText();
    // The quoted part includes the dashes: "Missing value after '--ini'." gives "--ini", so
    // dashed() is not needed. If the parser's texts were translated or reworded, the tests below
    // would not match and the general answer at the end would be given.
    const QString option = QRegularExpression(QStringLiteral("'([^']*)'")).match(text).captured(1);
    if (text.startsWith(QStringLiteral("Missing value")))
        return QStringLiteral("Tilvalget %1 skal have en værdi.").arg(option);
    if (text.startsWith(QStringLiteral("Unexpected value")))
        return QStringLiteral("Tilvalget %1 tager ingen værdi.").arg(option);
    return QStringLiteral("Tilvalgene kan ikke forstås.");
}

// Looks for the password in a fixed order: standard input if asked for, then the server owner's
// password for a database on a server, and last the local case. generateForLocal is true when the
// password is to be stored in a new configuration, and false when it is just used to connect.
QString AdminTool::databasePassword(const QString& location, bool generateForLocal) const
{
    if (m_parser.isSet(PasswordStdin))
        return SecretReader::readLine(QStringLiteral("Adgangskode for databasebrugeren"));
    if (DatabaseLocation::isOnServer(location)) {
        // On the server machine root may read the owner's password.
        const QString owner = ServerPreparation::serverOwnerPassword();
        if (owner.isEmpty())
            throw SetupError(QStringLiteral("Databasen ligger på en server: kør kommandoen som "
                                            "root på servermaskinen, eller angiv "
                                            "databasebrugerens adgangskode med --password-stdin."));
        return owner;
    }
    // The embedded engine checks no password.
    return generateForLocal ? PasswordGenerator::generate() : QString();
}

// The path need not exist. Callers that read the file test that themselves, while protect() and
// initConfig() may be about to create what belongs there.
QString AdminTool::configPath() const
{
    return m_parser.isSet(Ini) ? m_parser.value(Ini) : ConfigFile::pathInUse();
}

// Returns the exit code as well as writing the message, so that a command can leave with "return
// usageError(...)".
int AdminTool::usageError(const QString& text)
{
    m_err << "mandrol-admin: " << text << "\nSe mandrol-admin --help." << Qt::endl;
    return UsageError;
}

QString AdminTool::usage() const
{
    // The text is a raw string: line breaks and indentation appear as typed, and a closing
    // parenthesis followed directly by a double quote would end it.
    static const char* text = R"(Brug: mandrol-admin <kommando> [tilvalg]

  create-database <database> [--sample] [--user NAVN] [--password-stdin]
      Opretter en ny database med MandROLs tabeller. En eksisterende database
      erstattes aldrig. --sample lægger eksempelkompagniet ind.

  protect [--ini FIL]
      Læser en hemmelighed (én linje) fra standard-input og skriver den beskyttede
      værdi, som kan stå i MANDROL.ini. Nøglefilen mandrol.key ved siden af
      konfigurationsfilen oprettes, hvis den mangler.

  init-config --database STED [--ini FIL] [--user NAVN] [--password-stdin]
      Skriver en ny MANDROL.ini med afsnittet Database: Navn, Bruger, den beskyttede
      Adgangskode og en tilfældig, beskyttet FoersteAdgangskode, som vises én gang.
      For en database på en server kun Navn. En eksisterende konfiguration
      erstattes aldrig.

  set-first-password [--ini FIL]
      Skriver en ny tilfældig, beskyttet FoersteAdgangskode i en eksisterende
      MANDROL.ini og viser den én gang. Resten af filen bevares. Den bruges kun,
      når databasen endnu ingen brugere har.

  share <databasefil> --group NAVN [--ini FIL]
      Køres som root. Lader flere brugere af denne pc dele databasefilen gennem
      gruppen NAVN (f.eks. mandrol): databasens mappe og låsemappe får gruppen og
      setgid-bitten (2770), databasen kan læses og skrives af gruppen (0660),
      konfigurationen og dens nøglefil læses af gruppen (0640). Andre får ingen
      adgang.

  prepare-server <databasefil> [--password-stdin] [--databases-conf FIL]
      Køres som root på servermaskinen, mens ingen bruger databasen. Gør databasen
      til sin egen brugerdatabase (en linje i serverens databases.conf), opretter
      rollerne for de tre niveauer, giver ejeren SYSDBA serverens SYSDBA-adgangskode
      (fra /etc/firebird/3.0/SYSDBA.password, eller --password-stdin) og opretter en
      bruger på serveren for hver række i BRUGERE (SYSADM, hvis der ingen er) med en
      ny adgangskode, som vises én gang. Kan køres igen: eksisterende brugere bevares.

  backup <fil> [--database STED | --ini FIL] [--user NAVN] [--password-stdin] [--verbose]
      Tager en sikkerhedskopi (gbak-format) af databasen. En lokal databasefil skal
      være lukket (MandROL afsluttet); en database på en server kan kopieres, mens
      programmerne kører, og serveren skriver da filen på sin egen disk. En
      eksisterende fil overskrives aldrig.

  restore <fil> [--database STED | --ini FIL] [--user NAVN] [--password-stdin] [--verbose]
      Gendanner sikkerhedskopien <fil> som en ny database. En eksisterende database
      erstattes aldrig.

Database: en filsti (én arbejdsplads) eller server:/sti/mandrol.fdb.
Konfigurationsfil: --ini, ellers miljøvariablen MANDROL_INI, ellers %1,
ellers brugerens egen ~/.config/mandrol/MANDROL.ini, når kun den findes.
backup og restore bruger --database, ellers databasen, brugeren og adgangskoden fra
konfigurationsfilen; --user og --password-stdin går forud for dens.
Brugeren er SYSDBA, hvis --user ikke er angivet. Uden --password-stdin får en lokal
database en tilfældig adgangskode; for en database på en server læses SYSDBA's
adgangskode på servermaskinen fra /etc/firebird/3.0/SYSDBA.password (kun root).
En konfiguration til en server (init-config --database server:/sti) nævner kun
databasen: brugerne logger ind med deres egne navne og adgangskoder.
)";
    // The text holds Danish letters and is decoded as UTF-8, so the source must be stored that
    // way. %1 is its one place marker and receives the machine-wide configuration path.
    return QString::fromUtf8(text).arg(QString::fromLatin1(ConfigFile::MachinePath));
}

} // namespace mandrol
