#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

class QPushButton;

namespace mandrol
{
class Dataset;
class ReferenceTableEditor;
class TfmSTAMKORT;
} // namespace mandrol

namespace mandrol::test
{

class ScriptedResponder;

// What one soak run does: for `seconds`, at most `operations` random user operations.
struct SoakPlan {
    int seconds = 60;
    int operations = 3000;
    quint32 seed = 1;
    // This workstation alone writes this column of STAMKORT and the records and codes that
    // start with `tag`, so that what it was told was saved can be checked exactly.
    QString column;
    QString tag;
    // When the memory is taken to compare the end with.
    int earlySeconds = 20;
};

// Random operations on an open record card and code table as their user makes them: open a
// member, edit its field and save, add and delete decorations and code rows, print the
// telephone list to PDF, run the enkadrering calculation. It keeps a journal of what it was
// told was saved; its answer lines give that journal, the longest save and the memory early
// and at the end.
class SoakRun
{
public:
    SoakRun(TfmSTAMKORT& card, ReferenceTableEditor& codes, ScriptedResponder& responder,
            SoakPlan plan);
    QStringList run();

private:
    void step();
    void editMember();
    void addRecord();
    void deleteRecord();
    void addCode();
    void deleteCode();
    void printList();
    void calculate();

    bool moveToMember(int personId);
    void showDecorations();
    // Clicks a window's save button and tells whether it was saved: nothing went wrong, the
    // table is back to browsing and holds the value typed.
    bool saved(QPushButton* button, Dataset& table, const QString& column, const QString& value);
    bool failedSince(qsizetype messages) const;
    void answerYes(QPushButton* button);
    void abandonEdits();
    QString nextValue();
    QStringList journal() const;
    static qint64 residentKb();
    static qint64 heapInUseKb();

    TfmSTAMKORT& m_card;
    ReferenceTableEditor& m_codes;
    ScriptedResponder& m_responder;
    SoakPlan m_plan;
    QRandomGenerator m_random;
    QTemporaryDir m_pdfFolder;
    QElapsedTimer m_clock;
    int m_done = 0;
    qint64 m_longestSaveMs = 0;
    qint64 m_earlyKb = 0;
    qint64 m_earlyHeapKb = 0;
    QHash<QString, int> m_counts; // per operation: done and refused

    // Per member: the value last told saved, then the values tried after it (a save that
    // failed after its row was written leaves that row to the next commit).
    QHash<int, QStringList> m_memberValues;
    QHash<QString, int> m_records; // decoration text -> member
    QSet<QString> m_recordsTried;
    QSet<QString> m_codesSaved;
    QSet<QString> m_codesTried;
};

} // namespace mandrol::test
