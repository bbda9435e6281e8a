/*
 * Plays a random office worker against the real record card and code table, and notes what each
 * save or delete appeared to achieve. run() first makes one of each main operation, then lets
 * step() draw more until the plan's count or time is used up, and answers with text lines. An
 * operation clicks the window's own buttons, then judges the outcome by the message boxes the
 * shared responder has collected since a remembered index and by the state of the dataset.
 * Successes and refusals go into separate sets, because a refused save may still have reached the
 * database.
 */
#include "workstation/SoakRun.h"

#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/ScriptedResponder.h"
#include "data/Dataset.h"
#include "enkadrering/TfmBeregnEnkadrering.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmSTAMKORT.h"
#include "reports/TfmKRITERIER.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportPreview.h"
#include "ui/ReferenceTableEditor.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <malloc.h>
#include <unistd.h>

namespace mandrol::test
{

namespace
{

// The same key names the card's tab and the table behind it, so showDecorations() and the table
// lookups must keep using one value.
const QString kDecorations = QStringLiteral("DEKO");
const QString kDecoration = QStringLiteral("DEKORATION");
const QString kCode = QStringLiteral("AFDELINGSKODE");

// Gives null when the window has no button of that name.
QPushButton* buttonOf(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

// The hash must not be empty: callers check that first. QHash order can differ between processes,
// so the same seed does not promise the same key.
template <typename Key, typename Value>
Key anyKey(QRandomGenerator& random, const QHash<Key, Value>& hash)
{
    auto it = hash.cbegin();
    std::advance(it, random.bounded(int(hash.size())));
    return it.key();
}

} // namespace

// The generator reads the seed from m_plan, not from the moved parameter. That works because the
// class declares m_plan before m_random, and members are set up in declared order.
SoakRun::SoakRun(TfmSTAMKORT& card, ReferenceTableEditor& codes, ScriptedResponder& responder,
                 SoakPlan plan)
    : m_card(card), m_codes(codes), m_responder(responder), m_plan(std::move(plan)),
      m_random(m_plan.seed)
{
}

QStringList SoakRun::run()
{
    m_clock.start();
    // One of each first, so that every cache has filled before the memory is first taken.
    for (void (SoakRun::*operation)() :
         {&SoakRun::editMember, &SoakRun::addRecord, &SoakRun::deleteRecord, &SoakRun::addCode,
          &SoakRun::deleteCode, &SoakRun::printList, &SoakRun::calculate}) {
        (this->*operation)();
        // These seven count towards the plan, so a plan of 3 operations still makes 7. Adding
        // comes before deleting because the deletes return at once when nothing has been saved
        // yet.
        ++m_done;
    }
    // Widened before multiplying, as an int would overflow from about 2.1 million seconds. The
    // limit is tested between steps, so a slow step can run past it.
    const qint64 limitMs = qint64(m_plan.seconds) * 1000;
    while (m_done < m_plan.operations && m_clock.elapsed() < limitMs) {
        step();
        ++m_done;
        // Each step has looked at the boxes it met; kept, they would grow the memory measured.
        m_responder.clear();
        QCoreApplication::processEvents();
        // Zero means not yet taken, so the early figures are read once, at the first step that
        // ends after earlySeconds. They stay 0 when the run is over before that.
        if (m_earlyKb == 0 && m_clock.elapsed() >= qint64(m_plan.earlySeconds) * 1000) {
            m_earlyKb = residentKb();
            m_earlyHeapKb = heapInUseKb();
        }
    }
    // Taken before the journal is written out: the memory of the program, not of the journal.
    const qint64 endKb = residentKb();
    const qint64 endHeapKb = heapInUseKb();
    QStringList lines = journal();
    lines << QStringLiteral("operations %1 in %2 ms").arg(m_done).arg(m_clock.elapsed());
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        lines << QStringLiteral("count %1 %2").arg(it.key()).arg(it.value());
    lines << QStringLiteral("longest-save-ms %1").arg(m_longestSaveMs);
    lines << QStringLiteral("memory-kb %1 %2").arg(m_earlyKb).arg(endKb);
    lines << QStringLiteral("heap-in-use-kb %1 %2").arg(m_earlyHeapKb).arg(endHeapKb);
    return lines;
}

void SoakRun::step()
{
    // Mostly what office staff do all day; a print or a calculation now and then.
    const int pick = m_random.bounded(100);
    if (pick < 40)
        editMember();
    else if (pick < 55)
        addRecord();
    else if (pick < 65)
        deleteRecord();
    else if (pick < 80)
        addCode();
    else if (pick < 90)
        deleteCode();
    else if (pick < 98)
        moveToMember(-1);
    else if (pick < 99)
        printList();
    else
        calculate();
}

QString SoakRun::nextValue()
{
    // With tag A and 12 operations done this gives "A-12". m_done rises once per operation and an
    // operation asks for one value at most, so no value comes twice in a run.
    return m_plan.tag + QStringLiteral("-") + QString::number(m_done);
}

// A negative id picks a random row; otherwise the member is searched for. True means that the row
// was reached and no error or warning was shown on the way.
bool SoakRun::moveToMember(int personId)
{
    Dataset& members = m_card.tables().members();
    const qsizetype before = m_responder.shown().size();
    const int row =
        personId < 0 ? int(m_random.bounded(members.rowCount())) : members.find([&](int r) {
            return members.valueAt(r, QStringLiteral("PERSONID")).toInt() == personId;
        });
    if (row < 0)
        return false;
    try {
        members.moveTo(row);
    } catch (...) {
        // A move that throws may leave a table in editing; cancelling keeps the next operation
        // from inheriting that half-made change.
        abandonEdits();
        return false;
    }
    ++m_counts[QStringLiteral("open-member")];
    return !failedSince(before);
}

void SoakRun::editMember()
{
    test::showTab(m_card, QStringLiteral("STAMKORT"));
    if (!moveToMember(-1))
        return;
    Dataset& members = m_card.tables().members();
    const int personId = members.value(QStringLiteral("PERSONID")).toInt();
    const QString value = nextValue();
    members.setValue(m_plan.column, value);
    // The reference stays valid through the save below, since nothing in between adds to this
    // hash.
    QStringList& values = m_memberValues[personId];
    if (values.isEmpty())
        values << QStringLiteral("*"); // nothing told saved yet
    if (saved(test::component<QPushButton>(m_card, "BitBtnGEM"), members, m_plan.column, value)) {
        // A confirmed save makes the earlier candidates obsolete, so the list shrinks to one
        // value. A refused one is appended instead: after "A-12" saved and "A-40" refused the list
        // holds both, and either may be in the database.
        values = {value};
        ++m_counts[QStringLiteral("member-saved")];
    } else {
        values << value;
        ++m_counts[QStringLiteral("member-refused")];
        abandonEdits();
    }
}

void SoakRun::showDecorations()
{
    test::showTab(m_card, kDecorations);
    // Lets the newly shown page finish its pending events before callers look for buttons and rows
    // on it.
    QCoreApplication::processEvents();
}

void SoakRun::addRecord()
{
    showDecorations();
    if (!moveToMember(-1))
        return;
    Dataset& records = *m_card.tables().table(kDecorations);
    const int personId = m_card.tables().members().value(QStringLiteral("PERSONID")).toInt();
    QTest::mouseClick(test::component<QPushButton>(m_card, "BitBtnOPRET"), Qt::LeftButton);
    // No new row was opened, so there is nothing to save or cancel, and the attempt is left out of
    // the counts.
    if (records.state() != DatasetState::Insert)
        return;
    const QString text = nextValue();
    records.setValue(kDecoration, text);
    // A year from 2000 to 2025, as bounded(26) gives 0 to 25.
    records.setValue(QStringLiteral("ARSTAL"), 2000 + m_random.bounded(26));
    if (saved(test::component<QPushButton>(m_card, "BitBtnGEM"), records, kDecoration, text)) {
        // The member is kept with the text because deleteRecord() must open that member again to
        // find the row.
        m_records.insert(text, personId);
        ++m_counts[QStringLiteral("record-saved")];
    } else {
        m_recordsTried.insert(text);
        ++m_counts[QStringLiteral("record-refused")];
        abandonEdits();
    }
}

void SoakRun::deleteRecord()
{
    if (m_records.isEmpty())
        return;
    const QString text = anyKey(m_random, m_records);
    showDecorations();
    // The decoration rows looked through below belong to the member that is open, so its owner
    // must be opened first.
    if (!moveToMember(m_records.value(text)))
        return;
    Dataset& records = *m_card.tables().table(kDecorations);
    if (!records.locate([&](int row) { return records.valueAt(row, kDecoration) == text; }))
        return;
    const qsizetype before = m_responder.shown().size();
    answerYes(test::component<QPushButton>(m_card, "BitBtnSLET")); // "Slet post i Dekorationer"
    const bool gone =
        records.find([&](int row) { return records.valueAt(row, kDecoration) == text; }) < 0;
    // Both proofs are needed: the row is gone from the table and no error was shown. Otherwise the
    // text stays in m_records and the journal still reports it as saved.
    if (gone && !failedSince(before)) {
        m_records.remove(text);
        ++m_counts[QStringLiteral("record-deleted")];
    } else {
        ++m_counts[QStringLiteral("record-delete-refused")];
        abandonEdits();
    }
}

void SoakRun::addCode()
{
    Dataset& codes = *m_codes.dataset();
    // The tag and three digits: with tag A, operation 7 gives "A007", and so does operation 1007.
    // The test below skips a code that is still saved or was refused before, while a deleted one
    // may be used again.
    const QString code = m_plan.tag + QString::number(m_done % 1000).rightJustified(3, u'0');
    if (m_codesSaved.contains(code) || m_codesTried.contains(code))
        return;
    QTest::mouseClick(buttonOf(m_codes, "BitBtnOPRET"), Qt::LeftButton);
    if (codes.state() != DatasetState::Insert)
        return;
    codes.setValue(kCode, code);
    codes.setValue(QStringLiteral("BESKRIVELSE"), QStringLiteral("Soak ") + code);
    if (saved(buttonOf(m_codes, "BitBtnGEM"), codes, kCode, code)) {
        m_codesSaved.insert(code);
        ++m_counts[QStringLiteral("code-saved")];
    } else {
        m_codesTried.insert(code);
        ++m_counts[QStringLiteral("code-refused")];
        // abandonEdits() covers the card's tables, not this window's, so the refused row is
        // cancelled here.
        if (codes.isEditing())
            codes.cancel();
    }
}

void SoakRun::deleteCode()
{
    if (m_codesSaved.isEmpty())
        return;
    Dataset& codes = *m_codes.dataset();
    const QString code =
        *std::next(m_codesSaved.cbegin(), m_random.bounded(int(m_codesSaved.size())));
    const auto isCode = [&](int row) {
        // Compared without surrounding blanks, because the column may return a padded value.
        return codes.valueAt(row, kCode).toString().trimmed() == code;
    };
    if (!codes.locate(isCode))
        return;
    const qsizetype before = m_responder.shown().size();
    answerYes(buttonOf(m_codes, "BitBtnSLET")); // "Slet post"
    if (codes.find(isCode) < 0 && !failedSince(before)) {
        m_codesSaved.remove(code);
        ++m_counts[QStringLiteral("code-deleted")];
    } else {
        ++m_counts[QStringLiteral("code-delete-refused")];
    }
}

// Prints through the real criteria window, with the two questions a user would answer, what to do
// in the preview and where to save, answered by functions set for the time of the print.
void SoakRun::printList()
{
    const QString pdf = m_pdfFolder.filePath(QStringLiteral("telefonliste.pdf"));
    // Removed first, so that the size test at the end cannot mistake the file of an earlier print
    // for this one.
    QFile::remove(pdf);
    ReportPreview::setSaveFileChooser([pdf](QWidget*) { return pdf; });
    ReportEngine::setPreviewResponder([](ReportPreview& preview) { preview.saveAsPdf(); });
    {
        TfmKRITERIER criteria;
        criteria.setReportKey(QStringLiteral("TELEFONLISTE"));
        criteria.show();
        QCoreApplication::processEvents();
        test::component<QPushButton>(criteria, "BitBtnUDSKRIV")->click();
    }
    ReportEngine::setPreviewResponder({});
    ReportPreview::setSaveFileChooser({});
    // A missing file has size 0 too, so a print that wrote nothing and one that wrote an empty
    // file both count as refused.
    ++m_counts[QFile(pdf).size() > 0 ? QStringLiteral("printed") : QStringLiteral("print-refused")];
}

void SoakRun::calculate()
{
    const qsizetype before = m_responder.shown().size();
    {
        TfmBeregnEnkadrering calculation;
        calculation.show();
        QCoreApplication::processEvents();
        QTest::mouseClick(buttonOf(calculation, "BitBtn2"), Qt::LeftButton);
    }
    ++m_counts[failedSince(before) ? QStringLiteral("calculation-refused")
                                   : QStringLiteral("calculated")];
}

bool SoakRun::saved(QPushButton* button, Dataset& table, const QString& column,
                    const QString& value)
{
    const qsizetype before = m_responder.shown().size();
    QElapsedTimer waited;
    waited.start();
    QTest::mouseClick(button, Qt::LeftButton);
    // Taken right after the click, before the checks. Refused saves are timed too, including any
    // message boxes they brought up.
    m_longestSaveMs = std::max(m_longestSaveMs, waited.elapsed());
    return !failedSince(before) && table.state() == DatasetState::Browse &&
           table.value(column).toString().trimmed() == value;
}

// A delete asks first; an answer left unused must not answer a later box.
void SoakRun::answerYes(QPushButton* button)
{
    m_responder.answer(QMessageBox::Yes);
    QTest::mouseClick(button, Qt::LeftButton);
    m_responder.clearAnswers();
}

// An error or a warning since then; a question answered is not a failure in itself.
bool SoakRun::failedSince(qsizetype messages) const
{
    const QList<Message>& shown = m_responder.shown();
    for (qsizetype i = messages; i < shown.size(); ++i)
        if (shown.at(i).icon == QMessageBox::Critical || shown.at(i).icon == QMessageBox::Warning)
            return true;
    return false;
}

void SoakRun::abandonEdits()
{
    // Goes through the whole card rather than one table, since the caller may not know which of
    // them was left in editing.
    for (Dataset* table : m_card.tables().all())
        if (table->isEditing())
            table->cancel();
}

// One line per fact, for comparison with the database afterwards. A line "member 17 A-12 A-40"
// means that A-12 was saved and A-40 tried later; a "*" in first place means that no save was
// confirmed. The "-tried" lines name rows that may or may not exist. The order follows the hashes
// and carries no meaning.
QStringList SoakRun::journal() const
{
    QStringList lines;
    for (auto it = m_memberValues.cbegin(); it != m_memberValues.cend(); ++it)
        lines << QStringLiteral("member %1 %2").arg(it.key()).arg(it.value().join(u' '));
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it)
        lines << QStringLiteral("record %1").arg(it.key());
    for (const QString& text : m_recordsTried)
        lines << QStringLiteral("record-tried %1").arg(text);
    for (const QString& code : m_codesSaved)
        lines << QStringLiteral("code %1").arg(code);
    for (const QString& code : m_codesTried)
        lines << QStringLiteral("code-tried %1").arg(code);
    return lines;
}

// What the program's allocations hold, apart from what the heap keeps free for reuse.
qint64 SoakRun::heapInUseKb()
{
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped on their own and are not part of uordblks, so hblkhd is added.
    // mallinfo2 counts in size_t, where the older mallinfo would wrap at 2 GB.
    return qint64(heap.uordblks + heap.hblkhd) / 1024;
}

qint64 SoakRun::residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second number in statm is the resident size in pages: 25000 pages of 4 KB give 100000.
    // An unreadable or short file gives 0, which run() takes as not measured.
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toLongLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

} // namespace mandrol::test
