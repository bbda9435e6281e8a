/*
 * Runs a save until it succeeds or the user chooses to go on editing. Each RowConflict that the
 * save throws goes to resolve, which brings the dataset in line with the user's answer and says
 * whether to try again. The question's text is built from the conflict: who changed the row, when,
 * and one line for each differing field. A deleted row leaves no choice, so it gets a warning
 * instead of a question.
 */
#include "ui/ConflictingSave.h"

#include "data/Dataset.h"
#include "data/RowConflict.h"
#include "ui/Formats.h"
#include "ui/MessageService.h"

namespace mandrol
{

namespace
{

const QString ChangedTitle = QStringLiteral("Posten er ændret på en anden arbejdsplads");
const QString DeletedTitle = QStringLiteral("Posten er slettet på en anden arbejdsplads");

// A value as the window shows it: a list's entry by its text.
QString quoted(const Dataset& dataset, const FieldConflict& field, const QVariant& value)
{
    const QString text = dataset.valueText(field.column, value);
    // A column without a text of its own for the value falls back to the general display format.
    return QStringLiteral("\"%1\"").arg(text.isEmpty() ? Formats::display(value) : text);
}

QString fieldLine(const Dataset& dataset, const FieldConflict& field, const QString& who)
{
    // A large field is named without its two values, which would swamp the message.
    if (field.large)
        return QStringLiteral("%1: ændret af både %2 og dig").arg(field.label, who);
    // One arg call with all four texts replaces them in a single pass, so a value that itself
    // contains something like %1 is shown unchanged. The result reads: By: Anna har "Ribe", du har
    // "Vejle".
    return QStringLiteral("%1: %2 har %3, du har %4")
        .arg(field.label, who, quoted(dataset, field, field.theirs),
             quoted(dataset, field, field.mine));
}

} // namespace

bool ConflictingSave::run(const std::function<void()>& save)
{
    // Several rows can conflict in turn, and each settled conflict starts `save` from the
    // beginning. It must therefore bear being run again after it has stopped halfway.
    while (true) {
        try {
            save();
            return true;
        } catch (const RowConflict& conflict) {
            if (!resolve(conflict))
                return false;
        }
    }
}

bool ConflictingSave::resolve(const RowConflict& conflict)
{
    Dataset& dataset = conflict.dataset();
    if (conflict.deleted()) {
        MessageService::warning(DeletedTitle, deletedText());
        dataset.rereadCurrent(); // leaves the row: its neighbour becomes current
        return true;
    }
    switch (MessageService::show(question(conflict))) {
    // The question promises that fields the user has not changed keep their stored values, so that
    // text and the handling of this answer must be changed together.
    case QMessageBox::Save:
        dataset.adoptStoredRow();
        return true;
    case QMessageBox::Discard:
        dataset.rereadCurrent();
        return true;
    // Every answer but the two above, Annuller among them, ends the save and leaves the dataset
    // untouched here.
    default:
        return false;
    }
}

Message ConflictingSave::question(const RowConflict& conflict)
{
    Message question{ChangedTitle, changedText(conflict), QMessageBox::Warning,
                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                     QMessageBox::Cancel};
    // The standard buttons only get new captions; resolve still tells the answers apart by Save
    // and Discard.
    question.buttonTexts = {{QMessageBox::Save, QStringLiteral("&Gem mine")},
                            {QMessageBox::Discard, QStringLiteral("&Behold deres")}};
    return question;
}

QString ConflictingSave::changedText(const RowConflict& conflict)
{
    const QString who =
        conflict.changedBy().isEmpty() ? QStringLiteral("den anden bruger") : conflict.changedBy();
    QString text =
        conflict.changedBy().isEmpty()
            ? QStringLiteral("En anden bruger har ændret posten på en anden arbejdsplads")
            : QStringLiteral("%1 har ændret posten på en anden arbejdsplads").arg(who);
    // Without a valid time of change the sentence goes straight on to the comma.
    if (conflict.changedAt().isValid())
        text += QStringLiteral(" den %1 kl. %2")
                    .arg(Formats::date(conflict.changedAt()), Formats::time(conflict.changedAt()));
    text += QStringLiteral(", efter at du hentede den. Dine ændringer er ikke gemt endnu.\r\n\r\n");
    for (const FieldConflict& field : conflict.fields())
        text += fieldLine(conflict.dataset(), field, who) + QStringLiteral("\r\n");
    text += QStringLiteral(
        "\r\n\"Gem mine\" gemmer dine ændringer oven i. \"Behold deres\" henter den gemte post "
        "frem, og dine ændringer af den droppes. Felter, du ikke har ændret, beholder de gemte "
        "værdier. \"Annuller\" lader dig rette videre.");
    return text;
}

QString ConflictingSave::deletedText()
{
    return QStringLiteral("Posten er slettet på en anden arbejdsplads, efter at du hentede den, "
                          "så dine ændringer af den kunne ikke gemmes.\r\n\r\n"
                          "Vinduet viser nu posten ved siden af.");
}

} // namespace mandrol
