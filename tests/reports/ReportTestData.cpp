#include "ReportTestData.h"

#include "data/fb/Statement.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace mandrol::test {

namespace {

const QString kService = QStringLiteral(
    " from STAMKORT S left join POSTNR P on P.POSTNR = S.POSTNR"
    " left join HENTAKTUELTJENUDN(S.PERSONID) H on 1 = 1"
    " left join FUNKKODE F on F.FUNKTION = H.FUNKTION"
    " left join ENKADRERING E on E.ENHED = H.ENKADRERING ");

const QHash<QString, QString> kFill = {
    {QStringLiteral("UDSK_ALARMERINGSPLAN"),
     QStringLiteral("insert into UDSK_ALARMERINGSPLAN (PERSONID, FOEDSELSDATO, NAVN, TELEFON, "
                    "MOBILTLF, PNUMMER, SNUMMER, DELING, ENHED, GRAD, FUNKTION, "
                    "FUNKTIONBESKRIVELSE, ENHEDSTEKST) select S.PERSONID, S.FOEDSELSDATO, "
                    "S.FORNAVNE || ' ' || S.EFTERNAVN || ', ' || coalesce(S.POSTNR, '') || ' ' "
                    "|| coalesce(P.BESKRIVELSE, ''), S.TELEFON, S.MOBILTLF, S.PNUMMER, "
                    "S.SNUMMER, substring(H.ENKADRERING from 1 for 1), H.ENKADRERING, H.GRAD, "
                    "coalesce(H.FUNKTION, 0), F.BESKRIVELSE, E.BESKRIVELSE") + kService},
    {QStringLiteral("UDSK_TELEFONLISTE"),
     QStringLiteral("insert into UDSK_TELEFONLISTE (PERSONID, FORNAVNE, EFTERNAVN, COADR, "
                    "ADRESSE, ADRESSE1, POSTNR, BYNAVN, TELEFON, MOBILTLF, EMAIL, ENHED, "
                    "ENHEDSTEKST, GRAD, FUNKTION, FUNKTIONBESKRIVELSE) select S.PERSONID, "
                    "S.FORNAVNE, S.EFTERNAVN, coalesce(S.COADR, ' '), coalesce(S.ADRESSE, ' '), "
                    "coalesce(S.ADRESSE1, ' '), coalesce(S.POSTNR, ' '), "
                    "coalesce(P.BESKRIVELSE, ' '), coalesce(S.TELEFON, ' '), "
                    "coalesce(S.MOBILTLF, ' '), coalesce(S.EMAIL, ' '), "
                    "coalesce(H.ENKADRERING, ' '), coalesce(E.BESKRIVELSE, ' '), "
                    "coalesce(H.GRAD, ' '), coalesce(H.FUNKTION, 0), "
                    "coalesce(F.BESKRIVELSE, ' ')") + kService},
    {QStringLiteral("UDSK_UDDANNELSESOVERSIGT"),
     QStringLiteral("insert into UDSK_UDDANNELSESOVERSIGT (PERSONID, PNUMMER, FOEDSELSDATO, "
                    "FORNAVNE, EFTERNAVN, POSTNR, BYNAVN, TELEFON, MOBILTLF, UDDANNELSEFRA, "
                    "UDDANNELSETIL, UDDANNELSE, MYNDIGHEDENHED, BEFOJELSE, UDLOB, STATUS, "
                    "SEBEMARKNING, ENHED, GRAD, FUNKTION, FUNKTIONBESKRIVELSE) select "
                    "S.PERSONID, S.PNUMMER, S.FOEDSELSDATO, S.FORNAVNE, S.EFTERNAVN, S.POSTNR, "
                    "P.BESKRIVELSE, S.TELEFON, S.MOBILTLF, U.UDDANNELSEFRA, U.UDDANNELSETIL, "
                    "U.UDDANNELSE, U.MYNDIGHEDENHED, U.BEFOJELSE, U.UDLOB, U.STATUS, "
                    "U.SEBEMARKNING, H.ENKADRERING, H.GRAD, coalesce(H.FUNKTION, 0), "
                    "F.BESKRIVELSE") + kService +
         QStringLiteral("join UDDANNELSE U on U.PERSONID = S.PERSONID")},
    {QStringLiteral("UDSK_VABENOPBKONTROL"),
     QStringLiteral("insert into UDSK_VABENOPBKONTROL (PERSONID, PNUMMER, FOEDSELSDATO, "
                    "FORNAVNE, EFTERNAVN, ADRESSE, POSTNR, BYNAVN, TELEFON, MOBILTLF, "
                    "VABENTYPE1, VABENNR1, VABEN1KAMMER, VABENOPBDATO, ANSVARLIG, ENHED, GRAD, "
                    "FUNKTION, FUNKTIONBESKRIVELSE) select S.PERSONID, S.PNUMMER, "
                    "S.FOEDSELSDATO, S.FORNAVNE, S.EFTERNAVN, S.ADRESSE, S.POSTNR, "
                    "P.BESKRIVELSE, S.TELEFON, S.MOBILTLF, S.VABENTYPE1, S.VABENNR1, "
                    "S.VABEN1KAMMER, V.DATO, V.ANSVARLIG, H.ENKADRERING, H.GRAD, "
                    "coalesce(H.FUNKTION, 0), F.BESKRIVELSE") + kService +
         QStringLiteral("join VABENOPBKONTROL V on V.PERSONID = S.PERSONID and V.DATO = "
                        "(select max(DATO) from VABENOPBKONTROL W where W.PERSONID = S.PERSONID)")},
    {QStringLiteral("UDSK_VABENLISTE"),
     QStringLiteral("insert into UDSK_VABENLISTE (PERSONID, FOEDSELSDATO, FORNAVNE, EFTERNAVN, "
                    "TELEFON, PNUMMER, VABENTYPE, VABENNR, VABEN1KAMMER, BAMM, ENHED, "
                    "ENHEDSTEKST, GRAD, FUNKTION, FUNKTIONBESKRIVELSE) select S.PERSONID, "
                    "S.FOEDSELSDATO, S.FORNAVNE, S.EFTERNAVN, S.TELEFON, S.PNUMMER, "
                    "S.VABENTYPE1, S.VABENNR1, S.VABEN1KAMMER, S.KUPUDLEVERET1, H.ENKADRERING, "
                    "E.BESKRIVELSE, H.GRAD, coalesce(H.FUNKTION, 0), F.BESKRIVELSE") + kService},
    {QStringLiteral("UDSK_UDRUSTNING"),
     QStringLiteral("insert into UDSK_UDRUSTNING (PERSONID, PNUMMER, FOEDSELSDATO, FORNAVNE, "
                    "EFTERNAVN, POSTNR, BYNAVN, TELEFON, MOBILTLF, UDRUSTNINGSNR, BESKRIVELSE, "
                    "UDLEVERETDEN, UDLEVERETAF, ENHED, GRAD, FUNKTION, FUNKTIONBESKRIVELSE) "
                    "select S.PERSONID, S.PNUMMER, S.FOEDSELSDATO, S.FORNAVNE, S.EFTERNAVN, "
                    "S.POSTNR, P.BESKRIVELSE, S.TELEFON, S.MOBILTLF, L.UDRUSTNINGSNR, "
                    "R.BESKRIVELSE, L.UDLEVERETDEN, L.UDLEVERETAF, H.ENKADRERING, H.GRAD, "
                    "coalesce(H.FUNKTION, 0), F.BESKRIVELSE") + kService +
         QStringLiteral("join UDLEVUDRUST L on L.PERSONID = S.PERSONID left join UDRUSTNING R "
                        "on R.UDRUSTNINGSNR = L.UDRUSTNINGSNR")},
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void fillWorkTable(fb::Transaction& transaction, const QString& table)
{
    fb::Statement(transaction, QStringLiteral("delete from ") + table).execute();
    fb::Statement(transaction, kFill.value(table)).execute();
    if (table == QLatin1String("UDSK_VABENLISTE"))
        fb::Statement(transaction,
                      QStringLiteral("insert into UDSK_VABENLISTE (PERSONID, FOEDSELSDATO, "
                                     "FORNAVNE, EFTERNAVN, TELEFON, PNUMMER, VABENTYPE, VABENNR) "
                                     "select PERSONID, FOEDSELSDATO, FORNAVNE, EFTERNAVN, TELEFON, "
                                     "PNUMMER, VABENTYPE2, VABENNR2 from STAMKORT where "
                                     "VABENNR2 is not null and VABENNR2 <> ''"))
            .execute();
}

QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPageCount(const QString& path)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QString templateFolder()
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/resources/RAPPORTER/");
}

} // namespace mandrol::test
