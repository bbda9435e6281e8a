/*
 * Translates a table and column into the tab and label under which the record card shows them. The
 * map is built from the card's control and list definitions on the first lookup and kept for the
 * life of the program. Whatever is inserted first for a column stays, so the order of the passes
 * decides which name wins. A column found nowhere gets a name made from its table's tab and its
 * own spelling.
 */
#include "recordcard/CardFieldNames.h"

#include "recordcard/RecordCardTabs.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace mandrol
{

namespace
{

const QString DetailsTab = QStringLiteral("Detaljer");

QString plainLabel(const ControlDefinition& control)
{
    // "&Efternavn:" becomes "Efternavn". A control without a label goes by its group's caption.
    QString label = control.label.isEmpty() ? control.group : control.label;
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QLatin1Char(':')))
        label.chop(1);
    return label.trimmed();
}

QString key(const QString& table, const QString& column)
{
    return table + QLatin1Char('.') + column;
}

// Computed and Shown controls are read-only, so they name a column only when no editing control
// does.
bool edits(const ControlDefinition& control)
{
    return !control.column.isEmpty() && control.kind != ControlKind::Computed &&
           control.kind != ControlKind::Shown;
}

// A label that several groups of one tab share ("Udleveret") is told apart by its group.
QHash<QString, QSet<QString>> groupsByLabel(const QList<ControlDefinition>& controls)
{
    QHash<QString, QSet<QString>> groups;
    for (const ControlDefinition& control : controls)
        if (edits(control))
            groups[plainLabel(control)].insert(control.group);
    return groups;
}

// Built once from the card's own definitions; the first control that edits a column names it
// (the details tab also shows the latest service period, whose fields belong to their tab).
const QHash<QString, CardFieldNames::Place>& places()
{
    static const QHash<QString, CardFieldNames::Place> map = [] {
        QHash<QString, CardFieldNames::Place> built;
        const auto add = [&](const QString& tab, const QList<ControlDefinition>& controls,
                             bool editing) {
            // Counted within one tab and over the editing controls, in both passes; the same label
            // on two tabs needs no group, as the tab tells them apart.
            const QHash<QString, QSet<QString>> shared = groupsByLabel(controls);
            for (const ControlDefinition& control : controls) {
                if (control.column.isEmpty() || edits(control) != editing ||
                    built.contains(key(control.table, control.column)))
                    continue;
                QString label = plainLabel(control);
                // "Udleveret" in the groups "Kort" and "Taske" becomes "Kort: Udleveret" and
                // "Taske: Udleveret". A label that is itself the group's caption is left alone, or
                // it would read "Kort: Kort".
                if (shared.value(label).size() > 1 && control.group != label)
                    label = control.group + QStringLiteral(": ") + label;
                built.insert(key(control.table, control.column), {tab, label});
            }
        };
        // Editing controls first; a column only shown somewhere is named where it is shown.
        for (const bool editing : {true, false}) {
            add(DetailsTab, RecordCardTabs::details(), editing);
            for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
                add(CardFieldNames::plainCaption(tab.caption), tab.controls, editing);
        }
        // Last come the list columns, whose titles serve for columns that no control has named.
        for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
            for (const GridColumn& column : tab.listColumns)
                if (!built.contains(key(tab.table, column.field)))
                    built.insert(key(tab.table, column.field),
                                 {CardFieldNames::plainCaption(tab.caption), column.title});
        return built;
    }();
    return map;
}

// Several tabs may share a table, and then the first in the card's order is taken; an unknown
// table counts as part of the details tab.
QString tabOfTable(const QString& table)
{
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
        if (tab.table == table)
            return CardFieldNames::plainCaption(tab.caption);
    return DetailsTab;
}

} // namespace

CardFieldNames::Place CardFieldNames::of(const QString& table, const QString& column)
{
    const auto found = places().constFind(key(table, column));
    if (found != places().constEnd())
        return *found;
    // The fallback label for "EFTERNAVN" is "Efternavn".
    return {tabOfTable(table), column.left(1) + column.mid(1).toLower()};
}

QStringList CardFieldNames::tabs()
{
    QStringList names{DetailsTab};
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
        names.append(plainCaption(tab.caption));
    return names;
}

QString CardFieldNames::plainCaption(const QString& caption)
{
    // Takes the number only at the start and only with a space after it, so digits later in a
    // caption are kept. Other access key marks are removed below.
    static const QRegularExpression accessKeyAndNumber(QStringLiteral("^&?\\d+\\s+"));
    QString plain = caption;
    plain.remove(accessKeyAndNumber);
    return plain.remove(QLatin1Char('&'));
}

} // namespace mandrol
