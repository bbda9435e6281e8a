/*
 * Describes the pages of the record card as plain data, without creating a widget. Small builders
 * make one ControlDefinition each, the tab functions assemble these into a PersonTabDefinition,
 * and the public accessors build each list once and hand out a const reference. A control belongs
 * to a group through the group's title, and the arrangements name groups by that same text, so a
 * title has to be spelled alike in both places. The shared constants are set up with the program's
 * other static objects, so the accessors should not be called from another source file's static
 * initialisers.
 */
#include "recordcard/RecordCardTabs.h"

#include "ui/TextForms.h"

namespace mandrol
{

namespace
{

// The same table name as RecordCardTabs::MemberTable, held as a QString for the builders; the two
// have to change together. Controls built with it belong to the member's own row, also when they
// sit on a tab that lists another table.
const QString Member = QStringLiteral("STAMKORT");

// The base of the other builders: it fills the six fields that the kinds have in common and leaves
// the rest at their defaults. Whatever a kind needs beyond that, such as items, a lookup source, a
// mask or a rule, is set on the returned value.
ControlDefinition control(const QString& name, const QString& group, const QString& label,
                          const QString& table, const QString& column, ControlKind kind)
{
    ControlDefinition definition;
    definition.name = name;
    definition.group = group;
    definition.label = label;
    definition.table = table;
    definition.column = column;
    definition.kind = kind;
    return definition;
}

ControlDefinition text(const QString& name, const QString& group, const QString& label,
                       const QString& table, const QString& column)
{
    return control(name, group, label, table, column, ControlKind::Text);
}

ControlDefinition date(const QString& name, const QString& group, const QString& label,
                       const QString& table, const QString& column)
{
    return control(name, group, label, table, column, ControlKind::Date);
}

ControlDefinition check(const QString& name, const QString& group, const QString& label,
                        const QString& table, const QString& column)
{
    return control(name, group, label, table, column, ControlKind::Check);
}

// Takes plain texts, which ListItem::fromTexts turns into items. Use radio() where the caption
// differs from the stored code.
ControlDefinition list(const QString& name, const QString& group, const QString& label,
                       const QString& table, const QString& column, const QStringList& items)
{
    ControlDefinition definition = control(name, group, label, table, column, ControlKind::List);
    definition.items = ListItem::fromTexts(items);
    return definition;
}

// The table and column name the field the control is bound to, while the source describes where
// the choices come from. For dblcbFUNKTION the field is FUNKTION in TJENUDN and the choices come
// from FUNKKODE.
ControlDefinition lookup(const QString& name, const QString& group, const QString& label,
                         const QString& table, const QString& column, const LookupSource& source)
{
    ControlDefinition definition = control(name, group, label, table, column, ControlKind::Lookup);
    definition.lookup = source;
    return definition;
}

// Each option pairs a caption with a code, as in Gennemført with G, so a caption can be reworded
// without touching stored rows, but a code cannot.
ControlDefinition radio(const QString& name, const QString& group, const QString& label,
                        const QString& table, const QString& column, const QList<ListItem>& options,
                        int columns)
{
    ControlDefinition definition = control(name, group, label, table, column, ControlKind::Radio);
    definition.items = options;
    definition.radioColumns = columns;
    return definition;
}

// The table is fixed to Member, so a memo on a per-person tab belongs to the member's row and not
// to the row selected in that tab's list. The label stays empty, which leaves the group title as
// the only heading.
ControlDefinition memo(const QString& name, const QString& group, const QString& column)
{
    return control(name, group, {}, Member, column, ControlKind::Memo);
}

// Marks a control to share the line of the one before it in the list, so its position matters:
// moving either of the two alone pairs it with a different neighbour. It works on a copy and
// returns it, which lets it wrap a builder call inside an initialiser list.
ControlDefinition beside(ControlDefinition definition)
{
    definition.beside = true;
    return definition;
}

// Like beside(), changes a copy and returns it, so that a unit such as cm can be added in place
// within a list.
ControlDefinition withSuffix(ControlDefinition definition, const QString& suffix)
{
    definition.suffix = suffix;
    return definition;
}

// The same code table serves several controls.
const LookupSource Grades{QStringLiteral("GRAD"),
                          {QStringLiteral("GRAD"), QStringLiteral("BESKRIVELSE")},
                          QStringLiteral("GRAD")};
// Lists only the description, with FUNKTION as the code behind it; Grades and Weapons list their
// code column as well. Both function boxes on the service tab use this one source.
const LookupSource Functions{
    QStringLiteral("FUNKKODE"), {QStringLiteral("BESKRIVELSE")}, QStringLiteral("FUNKTION")};
const LookupSource Weapons{QStringLiteral("VABEN"),
                           {QStringLiteral("VABENTYPE"), QStringLiteral("BESKRIVELSE")},
                           QStringLiteral("VABENTYPE")};

// Defines tab 3, the member's service periods and appointments. All its controls are bound to
// TJENUDN, so the page needs a single group.
PersonTabDefinition serviceTab()
{
    const QString table = QStringLiteral("TJENUDN");
    const QString group = QStringLiteral("Tjeneste og Udnævnelser");
    // The unit box is built apart from the list below because it combines the Suggest kind with a
    // lookup source, for which there is no builder.
    ControlDefinition units =
        control(QStringLiteral("dbsgENKADRERING"), group, QStringLiteral("Enkadrering"), table,
                QStringLiteral("ENKADRERING"), ControlKind::Suggest);
    // Filled in afterwards since control() takes no source. The third part is left empty here,
    // whereas the lookup boxes name a code column there.
    units.lookup = {QStringLiteral("ENKADRERING"), {QStringLiteral("ENHED")}, {}};
    // The initialiser is positional, so its parts have to keep this order: page name, caption,
    // table, a column list led by PERSONID, derived columns, list columns, controls and
    // arrangement. A derived column reads from its own name onwards: FUNK2BESK takes the row's
    // FUNKTION2, finds it as FUNKTION in FUNKKODE and yields BESKRIVELSE. The list can therefore
    // show descriptions while the boxes stay bound to the stored codes.
    return {
        QStringLiteral("tsTjenUdn"),
        QStringLiteral("&3 Tjeneste/Udnævnelse"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("TJENUDNFRA"), QStringLiteral("TJENUDNID")},
        {{QStringLiteral("FUNKBESK"), QStringLiteral("FUNKTION"), QStringLiteral("FUNKKODE"),
          QStringLiteral("FUNKTION"), QStringLiteral("BESKRIVELSE")},
         {QStringLiteral("FUNK2BESK"), QStringLiteral("FUNKTION2"), QStringLiteral("FUNKKODE"),
          QStringLiteral("FUNKTION"), QStringLiteral("BESKRIVELSE")}},
        {{QStringLiteral("TJENUDNFRA"), QStringLiteral("Fra"), 80},
         {QStringLiteral("TJENUDNTIL"), QStringLiteral("Til"), 80},
         {QStringLiteral("GRAD"), QStringLiteral("Grad"), 60},
         {QStringLiteral("FUNKBESK"), QStringLiteral("Funktion"), 110},
         {QStringLiteral("FUNK2BESK"), QStringLiteral("Funktion 2"), 110},
         {QStringLiteral("ENKADRERING"), QStringLiteral("Enkadrering"), 80}},
        {date(QStringLiteral("dbeDateTJENUDNFRA"), group, QStringLiteral("Fra"), table,
              QStringLiteral("TJENUDNFRA")),
         date(QStringLiteral("dbeDateTJENUDNTIL"), group, QStringLiteral("Til"), table,
              QStringLiteral("TJENUDNTIL")),
         lookup(QStringLiteral("dblcbGRAD"), group, QStringLiteral("Grad"), table,
                QStringLiteral("GRAD"), Grades),
         lookup(QStringLiteral("dblcbFUNKTION"), group, QStringLiteral("Funktion"), table,
                QStringLiteral("FUNKTION"), Functions),
         lookup(QStringLiteral("dblcbFUNKTION2"), group, QStringLiteral("Funktion 2"), table,
                QStringLiteral("FUNKTION2"), Functions),
         units},
        {{{group}}},
    };
}

// Defines tab 4, the member's courses. Here the list shows the stored values themselves, including
// the abbreviation and the unit code picked in the lookup boxes.
PersonTabDefinition educationTab()
{
    const QString table = QStringLiteral("UDDANNELSE");
    const QString group = QStringLiteral("Uddannelse");
    // Made separately because text() has no parameters for the mask and the rule; the finished
    // control takes its place among the others further down.
    ControlDefinition expiry =
        text(QStringLiteral("dbeUDLOB"), group, QStringLiteral("Udløb (mm.åååå)"), table,
             QStringLiteral("UDLOB"));
    // The mask gives the shape promised by the label: two digits, a dot and four digits. It says
    // nothing about the range, since 13.2024 has the same shape as 12.2024.
    expiry.inputMask = QStringLiteral("99.9999");
    // The rule is the address of a function, so it has to match the signature that
    // ControlDefinition expects and is called, not copied, when text is judged.
    expiry.rule = &TextForms::monthAndYear;
    // The empty braces after the PERSONID list stand for the derived columns. They have to stay
    // although there are none, or the list columns would move into their position.
    return {
        QStringLiteral("tsUddannelser"),
        QStringLiteral("&4 Uddannelse"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("UDDANNELSEFRA"),
         QStringLiteral("UDDANNELSEID")},
        {},
        {{QStringLiteral("UDDANNELSEFRA"), QStringLiteral("Fra dato"), 80},
         {QStringLiteral("UDDANNELSETIL"), QStringLiteral("Til dato"), 80},
         {QStringLiteral("UDDANNELSE"), QStringLiteral("Uddannelse"), 110},
         {QStringLiteral("MYNDIGHEDENHED"), QStringLiteral("MYN/ENHED"), 80},
         {QStringLiteral("BEFOJELSE"), QStringLiteral("Beføjelse"), 60},
         {QStringLiteral("UDLOB"), QStringLiteral("Udløb"), 55},
         {QStringLiteral("SEBEMARKNING"), QStringLiteral("Se bem."), 50},
         {QStringLiteral("STATUS"), QStringLiteral("Status"), 45}},
        {date(QStringLiteral("DBDateEditPlusUDDFRADATO"), group, QStringLiteral("Fra dato"), table,
              QStringLiteral("UDDANNELSEFRA")),
         date(QStringLiteral("DBDateEditPlusUDDTILDATO"), group, QStringLiteral("Til dato"), table,
              QStringLiteral("UDDANNELSETIL")),
         lookup(QStringLiteral("dblcbUDDANNELSE"), group, QStringLiteral("Uddannelse"), table,
                QStringLiteral("UDDANNELSE"),
                {QStringLiteral("UDDTITLER"),
                 {QStringLiteral("FORKORTELSE"), QStringLiteral("BESKRIVELSE")},
                 QStringLiteral("FORKORTELSE")}),
         lookup(QStringLiteral("dblcbMYNDIGHEDENHED"), group, QStringLiteral("MYN/ENHED"), table,
                QStringLiteral("MYNDIGHEDENHED"),
                {QStringLiteral("ENHED"),
                 {QStringLiteral("ENHEDSKODE"), QStringLiteral("BESKRIVELSE")},
                 QStringLiteral("ENHEDSKODE")}),
         lookup(QStringLiteral("dblcbBEFOJELSE"), group, QStringLiteral("Beføjelse"), table,
                QStringLiteral("BEFOJELSE"),
                {QStringLiteral("BEFOJELSE"),
                 {QStringLiteral("BEFOJELSE")},
                 QStringLiteral("BEFOJELSE")}),
         expiry,
         check(QStringLiteral("dbchbSEBEMARKNING"), group, QStringLiteral("Se bemærk."), table,
               QStringLiteral("SEBEMARKNING")),
         radio(QStringLiteral("dbrgSTATUS"), group, QStringLiteral("Status"), table,
               QStringLiteral("STATUS"),
               {{QStringLiteral("Gennemført"), QStringLiteral("G")},
                {QStringLiteral("Ej gennemført"), QStringLiteral("E")},
                {QStringLiteral("Frameldt"), QStringLiteral("F")},
                {QStringLiteral("Udeblevet"), QStringLiteral("U")},
                {QStringLiteral("Dispensation"), QStringLiteral("D")},
                {QStringLiteral("Ikke bestået"), QStringLiteral("I")}},
               2)},
        {{{group}}},
    };
}

// Makes the title in one place, 10 giving "10-års tegn", because the badge controls and the
// arrangement in decorationTab() both need exactly this text.
QString badgeGroupTitle(int years)
{
    return QStringLiteral("%1-års tegn").arg(years);
}

// Yields the two controls of one badge. For 10 years these are the check box dbchbTEGN10AR on
// column TEGN10AR and the date box edTEGN10DATO beside it, so a new number of years also needs a
// matching TEGN column in STAMKORT.
QList<ControlDefinition> badgeGroup(int years)
{
    const QString group = badgeGroupTitle(years);
    // The date box is of the Computed kind and has an empty column, so the definition names no
    // field to fill it from; the text has to be set by whoever builds the page.
    ControlDefinition dateBox = control(QStringLiteral("edTEGN%1DATO").arg(years), group, {},
                                        Member, {}, ControlKind::Computed);
    // The check box has to come first, as the date box is placed beside the control before it.
    return {check(QStringLiteral("dbchbTEGN%1AR").arg(years), group, QStringLiteral("Udleveret"),
                  Member, QStringLiteral("TEGN%1AR").arg(years)),
            beside(dateBox)};
}

// Defines tab 5, which mixes two sources: the year and the decoration belong to the selected DEKO
// row, while the badges are columns of the member's row and stay the same whichever decoration is
// selected.
PersonTabDefinition decorationTab()
{
    const QString table = QStringLiteral("DEKO");
    const QString group = QStringLiteral("Dekorationer");
    // Held in a variable, not written inside the returned initialiser, so that the loop can add
    // the badge groups to it.
    QList<ControlDefinition> controls = {
        text(QStringLiteral("dbeARSTAL"), group, QStringLiteral("Årstal"), table,
             QStringLiteral("ARSTAL")),
        lookup(QStringLiteral("dblcbDEKORATION"), group, QStringLiteral("Dekoration"), table,
               QStringLiteral("DEKORATION"),
               {QStringLiteral("DEKOKODE"),
                {QStringLiteral("DEKORATIONSKODE"), QStringLiteral("BESKRIVELSE")},
                QStringLiteral("DEKORATIONSKODE")})};
    // Adds two controls for each number of years, which makes twelve with the two above. The
    // arrangement below lists the same five numbers by hand, so a number added here has to be
    // added there too.
    for (int years : {10, 20, 25, 40, 50})
        controls += badgeGroup(years);
    // In the derived column the first BESKRIVELSE is the name the list uses and the last one is
    // the column read from DEKOKODE. The match is made between DEKORATION in the row and
    // DEKORATIONSKODE in the code table.
    return {
        QStringLiteral("tsDekorationer"),
        QStringLiteral("&5 Dekorationer"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("ARSTAL"), QStringLiteral("DEKOID")},
        {{QStringLiteral("BESKRIVELSE"), QStringLiteral("DEKORATION"), QStringLiteral("DEKOKODE"),
          QStringLiteral("DEKORATIONSKODE"), QStringLiteral("BESKRIVELSE")}},
        {{QStringLiteral("ARSTAL"), QStringLiteral("Årstal"), 50},
         {QStringLiteral("DEKORATION"), QStringLiteral("Dekoration"), 90},
         {QStringLiteral("BESKRIVELSE"), QStringLiteral("Beskrivelse"), 250}},
        controls,
        {{{group}, {badgeGroupTitle(10)}, {badgeGroupTitle(20)}},
         {{badgeGroupTitle(25)}, {badgeGroupTitle(40)}, {badgeGroupTitle(50)}}},
    };
}

// Defines tab 6. Only the first group is bound to DUELIG, the table listed on the page; the ID
// card and the DeMARS/DeMAP numbers are columns of the member's row. The year box is called
// dbeUDMARSTAL, which keeps it apart from dbeARSTAL on tab 5, although both are bound to a column
// named ARSTAL in their own table.
PersonTabDefinition distinctionTab()
{
    const QString table = QStringLiteral("DUELIG");
    const QString group = QStringLiteral("Udmærkelser");
    const QString card = QStringLiteral("ID-kort");
    const QString demars = QStringLiteral("DeMARS/DeMAP");
    // Has no label, and the definition says nothing about scaling: whether the photo is fitted to
    // its frame is a stored setting, RecordCardSettings::fitPhoto.
    ControlDefinition photo = control(QStringLiteral("DBImageIDBILLEDE"), card, {}, Member,
                                      QStringLiteral("IDBILLEDE"), ControlKind::Image);
    // The controls follow each other group by group, but the arrangement decides where the groups
    // go: the DeMARS/DeMAP numbers come last in the list and still stand together with the
    // distinctions, with the ID card apart.
    return {
        QStringLiteral("tsUdmarkelser"),
        QStringLiteral("&6 Udmærkelser mm"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("ARSTAL"), QStringLiteral("DUELIGID")},
        {},
        {{QStringLiteral("ARSTAL"), QStringLiteral("Årstal"), 50},
         {QStringLiteral("TEGN"), QStringLiteral("Tegn"), 110},
         {QStringLiteral("TYPEMETAL"), QStringLiteral("Type"), 60}},
        {text(QStringLiteral("dbeUDMARSTAL"), group, QStringLiteral("Årstal"), table,
              QStringLiteral("ARSTAL")),
         lookup(QStringLiteral("dblcbTEGN"), group, QStringLiteral("Tegn"), table,
                QStringLiteral("TEGN"),
                {QStringLiteral("DUELIGTEGN"),
                 {QStringLiteral("DUELIGTEGN")},
                 QStringLiteral("DUELIGTEGN")}),
         list(QStringLiteral("dbcbTYPEMETAL"), group, QStringLiteral("Type"), table,
              QStringLiteral("TYPEMETAL"),
              {QStringLiteral("Bronze"), QStringLiteral("Sølv"), QStringLiteral("Guld")}),
         withSuffix(text(QStringLiteral("dbeHOJDE"), card, QStringLiteral("Højde"), Member,
                         QStringLiteral("HOJDE")),
                    QStringLiteral("cm")),
         list(QStringLiteral("dbcbOJENFARVE"), card, QStringLiteral("Øjne"), Member,
              QStringLiteral("OJENFARVE"),
              {QStringLiteral("Blå"), QStringLiteral("Grå"), QStringLiteral("Brune"),
               QStringLiteral("Grønne")}),
         list(QStringLiteral("dbcbHARFARVE"), card, QStringLiteral("Hår"), Member,
              QStringLiteral("HARFARVE"),
              {QStringLiteral("L. blond"), QStringLiteral("M. blond"), QStringLiteral("Hvidt"),
               QStringLiteral("Brunt"), QStringLiteral("Sort"), QStringLiteral("Rødt"),
               QStringLiteral("Gråt"), QStringLiteral("Skaldet")}),
         withSuffix(text(QStringLiteral("dbeTABTIDKORT"), card, QStringLiteral("Tabt"), Member,
                         QStringLiteral("TABTIDKORT")),
                    QStringLiteral("gang(e)")),
         check(QStringLiteral("dbchbBILLEDEIDKORT"), card, QStringLiteral("Billede"), Member,
               QStringLiteral("BILLEDEIDKORT")),
         check(QStringLiteral("dbchbUDLEVERETIDKORT"), card, QStringLiteral("Udleveret"), Member,
               QStringLiteral("UDLEVERETIDKORT")),
         list(QStringLiteral("dbcbTYPEIDKORT"), card, QStringLiteral("Type"), Member,
              QStringLiteral("TYPEIDKORT"),
              {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
               QStringLiteral("B2"), QStringLiteral("C")}),
         check(QStringLiteral("dbchbIDMARKE"), card, QStringLiteral("ID-mærke"), Member,
               QStringLiteral("IDMARKE")),
         photo,
         text(QStringLiteral("dbePNUMMER"), demars, QStringLiteral("P-nummer"), Member,
              QStringLiteral("PNUMMER")),
         text(QStringLiteral("dbeSNUMMER"), demars, QStringLiteral("S-nummer"), Member,
              QStringLiteral("SNUMMER"))},
        {{{group}, {demars}}, {{card}}},
    };
}

// Yields the four controls of one numbered weapon, all on the member's row. The number goes into
// control names, captions and columns alike: 2 gives VABENTYPE2, VABENNR2, KUPUDLEVERET2 and
// VABEN2KAMMER. The last has the digit in the middle, hence arg() and not plain joining. A third
// weapon would need these four columns in STAMKORT.
QList<ControlDefinition> weapon(int number)
{
    const QString group = QStringLiteral("Våben");
    const QString n = QString::number(number);
    return {lookup(QStringLiteral("dblcbVABENTYPE") + n, group, QStringLiteral("Våbentype ") + n,
                   Member, QStringLiteral("VABENTYPE") + n, Weapons),
            text(QStringLiteral("dbeVABENNR") + n, group, QStringLiteral("Våbennummer ") + n,
                 Member, QStringLiteral("VABENNR") + n),
            check(QStringLiteral("dbchbKUPUDLEVERET") + n, group,
                  QStringLiteral("Beredskabsamm. %1 udleveret").arg(n), Member,
                  QStringLiteral("KUPUDLEVERET") + n),
            check(QStringLiteral("dbchbVABEN%1KAMMER").arg(n), group,
                  QStringLiteral("Våben %1 opbevaret på kammer").arg(n), Member,
                  QStringLiteral("VABEN%1KAMMER").arg(n))};
}

// Defines tab 7. The list holds the storage inspections from VABENOPBKONTROL, each with a date and
// a person responsible, while the two weapons belong to the member and do not change with the
// selected inspection.
PersonTabDefinition weaponTab()
{
    const QString table = QStringLiteral("VABENOPBKONTROL");
    const QString group = QStringLiteral("Opbevaringskontrol");
    // The controls name their type, QList<ControlDefinition>, because a bare braced list cannot be
    // an operand of +. The sum is two inspection controls and four for each weapon, ten in all.
    // The title "Våben" in the arrangement repeats the one written in weapon().
    return {
        QStringLiteral("tsVaben"),
        QStringLiteral("&7 Våben"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("DATO"), QStringLiteral("VOKID")},
        {},
        {{QStringLiteral("DATO"), QStringLiteral("Dato"), 80},
         {QStringLiteral("ANSVARLIG"), QStringLiteral("Ansvarlig"), 250}},
        QList<ControlDefinition>{date(QStringLiteral("DBDateEditPlusVABENOPDATO"), group,
                                      QStringLiteral("Dato"), table, QStringLiteral("DATO")),
                                 text(QStringLiteral("dbeANSVARLIG"), group,
                                      QStringLiteral("Ansvarlig"), table,
                                      QStringLiteral("ANSVARLIG"))} +
            weapon(1) + weapon(2),
        {{{group}}, {{QStringLiteral("Våben")}}},
    };
}

// Defines tab 8. The code box and the description lookup are both bound to MARKERINGSKODE, so they
// are two views of one stored value: typing a code and picking a description change the same
// field.
PersonTabDefinition markingTab()
{
    const QString table = QStringLiteral("MARKERING");
    const QString group = QStringLiteral("Markeringer");
    // MARKERING stores just the code, so the description in the list is derived by matching it in
    // MARKKODE. The remarks are a column of STAMKORT and thus one text per member, not one per
    // marking.
    return {
        QStringLiteral("tsMarkeringer"),
        QStringLiteral("&8 Markeringer"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("MARKERINGID")},
        {{QStringLiteral("BESKRIVELSE"), QStringLiteral("MARKERINGSKODE"),
          QStringLiteral("MARKKODE"), QStringLiteral("MARKERINGSKODE"),
          QStringLiteral("BESKRIVELSE")}},
        {{QStringLiteral("MARKERINGSKODE"), QStringLiteral("Kode"), 50},
         {QStringLiteral("BESKRIVELSE"), QStringLiteral("Beskrivelse"), 200}},
        {text(QStringLiteral("dbeMARKKODE"), group, QStringLiteral("Kode"), table,
              QStringLiteral("MARKERINGSKODE")),
         lookup(QStringLiteral("dblcbMARKKODE"), group, QStringLiteral("Beskrivelse"), table,
                QStringLiteral("MARKERINGSKODE"),
                {QStringLiteral("MARKKODE"),
                 {QStringLiteral("BESKRIVELSE")},
                 QStringLiteral("MARKERINGSKODE")}),
         memo(QStringLiteral("dbmBEMARKNING"), QStringLiteral("Bemærkninger"),
              QStringLiteral("BEMARKNING"))},
        {{{group}}, {{QStringLiteral("Bemærkninger")}}},
    };
}

// Defines tab 9 on the pattern of tab 8: a number box and a description lookup share the column
// UDRUSTNINGSNR, and the list derives its description from the table UDRUSTNING.
PersonTabDefinition equipmentTab()
{
    const QString table = QStringLiteral("UDLEVUDRUST");
    const QString group = QStringLiteral("Udleveret udrustning");
    // The date and the issuer are stored with each issued item, but the memo UDRUSTBEM lies in the
    // member's row, so its text covers all the items together.
    return {
        QStringLiteral("tsUdrustning"),
        QStringLiteral("&9 Udrustning"),
        table,
        {QStringLiteral("PERSONID"), QStringLiteral("UDLEVUDRUSTID")},
        {{QStringLiteral("BESKRIVELSE"), QStringLiteral("UDRUSTNINGSNR"),
          QStringLiteral("UDRUSTNING"), QStringLiteral("UDRUSTNINGSNR"),
          QStringLiteral("BESKRIVELSE")}},
        {{QStringLiteral("UDRUSTNINGSNR"), QStringLiteral("Nummer"), 55},
         {QStringLiteral("BESKRIVELSE"), QStringLiteral("Beskrivelse"), 200},
         {QStringLiteral("UDLEVERETDEN"), QStringLiteral("Udleveret dato"), 90},
         {QStringLiteral("UDLEVERETAF"), QStringLiteral("Af"), 120}},
        {text(QStringLiteral("dbeUDRUSTNR"), group, QStringLiteral("Nummer"), table,
              QStringLiteral("UDRUSTNINGSNR")),
         lookup(QStringLiteral("dblcbUDRUSTNING"), group, QStringLiteral("Beskrivelse"), table,
                QStringLiteral("UDRUSTNINGSNR"),
                {QStringLiteral("UDRUSTNING"),
                 {QStringLiteral("BESKRIVELSE")},
                 QStringLiteral("UDRUSTNINGSNR")}),
         date(QStringLiteral("DBDateEditPlusUDLEVERETDEN"), group, QStringLiteral("Udleveret dato"),
              table, QStringLiteral("UDLEVERETDEN")),
         text(QStringLiteral("dbeUDLEVERETAF"), group, QStringLiteral("Udleveret af"), table,
              QStringLiteral("UDLEVERETAF")),
         memo(QStringLiteral("dbmUDRUSTBEM"), QStringLiteral("Bemærkninger til udlevering"),
              QStringLiteral("UDRUSTBEM"))},
        {{{group}}, {{QStringLiteral("Bemærkninger til udlevering")}}},
    };
}

// Builds the "Person" group of the details tab, where the member's own data is bound to edit
// controls. personGroup() shows five of the same columns for reading, so a column renamed here has
// to be renamed there as well.
QList<ControlDefinition> personDetails()
{
    const QString group = QStringLiteral("Person");
    // Typed postal code and the lookup beside it are bound to the same column, POSTNR. The lookup
    // lists the description, so the number and the place name stand on one line for a single
    // stored value.
    ControlDefinition postalCode = text(QStringLiteral("dbePOSTNR"), group,
                                        QStringLiteral("Postnr"), Member, QStringLiteral("POSTNR"));
    // The check is attached to the typed box only; the lookup takes its values from the POSTNR
    // table.
    postalCode.rule = &TextForms::postalCode;
    // The order counts because of beside(): each telephone remark has to follow its own number
    // directly. Two boxes carry the caption "Telefon", the private and the work number, and only
    // their names and columns tell them apart.
    return {
        date(QStringLiteral("dbdeFODSELSDAG"), group, QStringLiteral("Fødselsdato"), Member,
             QStringLiteral("FOEDSELSDATO")),
        beside(radio(QStringLiteral("dbrgKOEN"), group, {}, Member, QStringLiteral("KOEN"),
                     {{QStringLiteral("Mand"), QStringLiteral("M")},
                      {QStringLiteral("Kvinde"), QStringLiteral("K")}},
                     2)),
        text(QStringLiteral("dbeFORNAVNE"), group, QStringLiteral("Fornavne"), Member,
             QStringLiteral("FORNAVNE")),
        text(QStringLiteral("dbeEFTERNAVN"), group, QStringLiteral("Efternavn"), Member,
             QStringLiteral("EFTERNAVN")),
        text(QStringLiteral("dbeCOADR"), group, QStringLiteral("c/o adresse"), Member,
             QStringLiteral("COADR")),
        text(QStringLiteral("dbeADRESSE"), group, QStringLiteral("Adresse 1"), Member,
             QStringLiteral("ADRESSE")),
        text(QStringLiteral("dbeADRESSE1"), group, QStringLiteral("Adresse 2"), Member,
             QStringLiteral("ADRESSE1")),
        postalCode,
        beside(lookup(
            QStringLiteral("dblcbFRA_POSTNR"), group, {}, Member, QStringLiteral("POSTNR"),
            {QStringLiteral("POSTNR"), {QStringLiteral("BESKRIVELSE")}, QStringLiteral("POSTNR")})),
        text(QStringLiteral("dbeTELEFON"), group, QStringLiteral("Telefon"), Member,
             QStringLiteral("TELEFON")),
        beside(text(QStringLiteral("dbeTLFANMARK"), group, QStringLiteral("Anmærkning"), Member,
                    QStringLiteral("TLFANMARK"))),
        text(QStringLiteral("dbeMOBILTLF"), group, QStringLiteral("Mobiltelefon"), Member,
             QStringLiteral("MOBILTLF")),
        text(QStringLiteral("dbeTELEFAX"), group, QStringLiteral("Telefax"), Member,
             QStringLiteral("TELEFAX")),
        text(QStringLiteral("dbeEMAIL"), group, QStringLiteral("E-mail adresse"), Member,
             QStringLiteral("EMAIL")),
        text(QStringLiteral("dbeARBEJDSSTED"), group, QStringLiteral("Arbejdssted"), Member,
             QStringLiteral("ARBEJDSSTED")),
        text(QStringLiteral("dbeSTILLING"), group, QStringLiteral("Stilling"), Member,
             QStringLiteral("STILLING")),
        text(QStringLiteral("dbeARBEJDSTLF"), group, QStringLiteral("Telefon"), Member,
             QStringLiteral("ARBEJDSTLF")),
        beside(text(QStringLiteral("dbeARBEJDSTLFANMARK"), group, QStringLiteral("Anmærkning"),
                    Member, QStringLiteral("ARBEJDSTLFANMARK"))),
    };
}

// Boxes the window fills from the member's last service record.
QList<ControlDefinition> latestService()
{
    // The title is written out again in detailsArrangement(), and the two have to agree to the
    // letter.
    const QString group = QStringLiteral("Seneste tjeneste og udnævnelse m.v. i Virovoreriet");
    const QString table = QStringLiteral("TJENUDN");
    QList<ControlDefinition> boxes;
    // In pairs, so that the group takes three lines.
    const QList<std::pair<QString, QString>> columns = {
        {QStringLiteral("Fra"), QStringLiteral("TJENUDNFRA")},
        {QStringLiteral("Til"), QStringLiteral("TJENUDNTIL")},
        {QStringLiteral("Grad"), QStringLiteral("GRAD")},
        {QStringLiteral("Enkadrering"), QStringLiteral("ENKADRERING")},
        {QStringLiteral("Funktion"), QStringLiteral("FUNKBESK")},
        {QStringLiteral("Funktion 2"), QStringLiteral("FUNK2BESK")}};
    for (const auto& [label, column] : columns) {
        // The box name is the prefix edSENESTE with the column added, as in edSENESTEGRAD, so the
        // columns in the list above have to be distinct.
        ControlDefinition box = control(QStringLiteral("edSENESTE") + column, group, label, table,
                                        column, ControlKind::Computed);
        // The size is read before the box is appended and so equals its index. Indices 0, 2 and 4
        // begin a line and 1, 3 and 5 join it, which pairs Fra with Til, Grad with Enkadrering and
        // Funktion with Funktion 2.
        box.beside = boxes.size() % 2 == 1;
        boxes.append(box);
    }
    return boxes;
}

// Builds the remaining groups of the details tab: military training, security clearance, latest
// service and contract. Apart from the latest service, the controls are bound to the member's row.
QList<ControlDefinition> militaryDetails()
{
    const QString group = QStringLiteral("Militær uddannelse");
    const QString security = QStringLiteral("Sikkerhedsgodkendelse");
    const QString contract = QStringLiteral("Kontrakt med Virovoreriet");
    // A Suggest box like the unit box on tab 3, but with a fixed set of texts as its items in
    // place of a lookup source.
    ControlDefinition classification =
        control(QStringLiteral("dbsgKLASSIFIKATIONSTYPE"), security, QStringLiteral("Type"), Member,
                QStringLiteral("KLASSIFIKATIONSTYPE"), ControlKind::Suggest);
    classification.items =
        ListItem::fromTexts({QStringLiteral("UKL"), QStringLiteral("TTJ"), QStringLiteral("FTR"),
                             QStringLiteral("HEM"), QStringLiteral("YHM")});
    // Both braced parts name their list type so that + can join them to the result of
    // latestService(). The sum is eight, six and two controls. ANCDATO uses the Shown kind, as the
    // columns in personGroup() do, and is not offered as a date box.
    return QList<ControlDefinition>{
               lookup(QStringLiteral("dblcbMILITARAFD"), group, QStringLiteral("Afdeling"), Member,
                      QStringLiteral("MILITARAFD"),
                      {QStringLiteral("AFDELING"),
                       {QStringLiteral("AFDELINGSKODE"), QStringLiteral("BESKRIVELSE")},
                       QStringLiteral("AFDELINGSKODE")}),
               lookup(QStringLiteral("dblcbMILITARGRAD"), group, QStringLiteral("Grad"), Member,
                      QStringLiteral("MILITARGRAD"), Grades),
               text(QStringLiteral("dbeMILITARARGANG"), group, QStringLiteral("Aftrådt"), Member,
                    QStringLiteral("MILITARARGANG")),
               text(QStringLiteral("dbeKOREUDDANNELSE"), group, QStringLiteral("Køreudd."), Member,
                    QStringLiteral("KOREUDDANNELSE")),
               text(QStringLiteral("dbeSPECIALUDDANNELSE"), group, QStringLiteral("Specialudd."),
                    Member, QStringLiteral("SPECIALUDDANNELSE")),
               list(QStringLiteral("dbcbMOB"), group, QStringLiteral("Mobilisabel"), Member,
                    QStringLiteral("MOB"),
                    {QStringLiteral("Nej"), QStringLiteral("Ja"), QStringLiteral("CF"),
                     QStringLiteral("Civil"), QStringLiteral("Gul"),
                     QStringLiteral("Gul med rødt S"), QStringLiteral("Hvid"),
                     QStringLiteral("Hvid med rød kant"), QStringLiteral("Politiet"),
                     QStringLiteral("Rød"), QStringLiteral("Modtagepersonel")}),
               classification,
               date(QStringLiteral("dbdeKLASSIFIKATIONSDATO"), security,
                    QStringLiteral("Udløbsdato"), Member, QStringLiteral("KLASSIFIKATIONSDATO")),
           } +
           latestService() +
           QList<ControlDefinition>{
               date(QStringLiteral("dbdeKONTRAKTDATO"), contract, QStringLiteral("Dato"), Member,
                    QStringLiteral("KONTRAKTDATO")),
               control(QStringLiteral("dbtANCDATO"), contract, QStringLiteral("Anc. dato"), Member,
                       QStringLiteral("ANCDATO"), ControlKind::Shown),
           };
}

} // namespace

const QList<ControlDefinition>& RecordCardTabs::details()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. Later calls return the same list.
    static const QList<ControlDefinition> controls = personDetails() + militaryDetails();
    return controls;
}

const GroupArrangement& RecordCardTabs::detailsArrangement()
{
    // Places the groups independently of the order in details(): there the contract follows the
    // latest service, here it shares a row entry with the security clearance. A group added to
    // either builder also needs its title here.
    static const GroupArrangement arrangement = {
        {{QStringLiteral("Person")}},
        {{QStringLiteral("Militær uddannelse")},
         {QStringLiteral("Sikkerhedsgodkendelse"), QStringLiteral("Kontrakt med Virovoreriet")},
         {QStringLiteral("Seneste tjeneste og udnævnelse m.v. i Virovoreriet")}},
    };
    return arrangement;
}

const QList<ControlDefinition>& RecordCardTabs::personGroup()
{
    // The lambda is called at once and runs a single time, which lets a loop fill a list that is
    // const afterwards.
    static const QList<ControlDefinition> controls = [] {
        const QString group = QStringLiteral("Person");
        QList<ControlDefinition> shown;
        const QList<std::pair<QString, QString>> columns = {
            {QStringLiteral("Fødselsdato"), QStringLiteral("FOEDSELSDATO")},
            {QStringLiteral("Fornavne"), QStringLiteral("FORNAVNE")},
            {QStringLiteral("Efternavn"), QStringLiteral("EFTERNAVN")},
            {QStringLiteral("Adresse 1"), QStringLiteral("ADRESSE")},
            {QStringLiteral("Telefon"), QStringLiteral("TELEFON")}};
        // The control name is left empty because these definitions are repeated on tabs 3 to 9,
        // where a fixed name would occur once per tab.
        for (const auto& [label, column] : columns)
            shown.append(control({}, group, label, Member, column, ControlKind::Shown));
        return shown;
    }();
    return controls;
}

const QList<PersonTabDefinition>& RecordCardTabs::perPerson()
{
    // The order follows the digits in the captions, so index 0 is tab 3 and index 4, the weapons,
    // is tab 7. Since the tables are opened in this order as well, moving an entry changes both,
    // and its caption digit has to be changed with it.
    static const QList<PersonTabDefinition> tabs = {
        serviceTab(), educationTab(), decorationTab(), distinctionTab(),
        weaponTab(),  markingTab(),   equipmentTab()};
    return tabs;
}

} // namespace mandrol
