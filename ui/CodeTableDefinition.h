#pragma once

#include "ui/DatasetModel.h"
#include "ui/ListItem.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace mandrol
{

// A label in the search choice list and the column it sorts and searches by.
struct SearchChoice {
    QString label;
    QString column;
};

// A drop-down of another table's rows beside a field, storing the chosen row's key.
struct LookupList {
    QString table;
    QString keyColumn;
    QList<GridColumn> columns; // what the drop-down shows; the first is shown when closed
    QStringList order{};
    int dropDownRows = 0; // 0: the toolkit's default
    int listWidth = 0;
};

struct EditFieldDefinition {
    QString label;
    QString column;
    int lengthLimit = 0; // below the column's width; 0: the width
    bool upperCase = false;
    bool lettersOnly = false;
    QList<ListItem> choices{};          // a fixed list to choose from
    std::optional<LookupList> lookup{}; // shown beside the field
    bool filledByDatabase = false;      // read-only and skipped by the Tab key
};

// Where the members' data use a code: the rows of `table` whose `columns` (any of them) hold
// the code row's `codeColumn`, counted as `one` / `many` of them.
struct CodeUse {
    QString codeColumn;
    QString table;
    QStringList columns;
    QString one;
    QString many;
};

// What "&Gem" does besides saving the row.
enum class SaveBehaviour {
    Save,
    // Re-reads the table so that a new row shows the key the database gave it.
    SaveAndReread,
    // Commits even with nothing to save: every pending change of the program becomes permanent.
    SaveAndCommit,
};

// Everything that makes one code-table window.
struct CodeTableDefinition {
    QString windowClass;
    QString caption;
    QString table;
    QSize size;
    QList<SearchChoice> searchChoices;
    QStringList initialOrder;
    QList<GridColumn> listColumns;
    QList<EditFieldDefinition> editFields;
    QString firstField; // the column whose field gets the focus after "&Opret"
    QString deleteQuestion{};
    // Deleting a code in use is asked about first; the database accepts it.
    QList<CodeUse> uses{};
    // The first field keeps the focus while a new row's key is empty.
    bool holdFocusOnEmptyKey = false;
    SaveBehaviour saveBehaviour = SaveBehaviour::Save;
    QString createdColumn = QStringLiteral("OPRETTETDEN");
    QString changedColumn = QStringLiteral("RETTETDEN");
};

} // namespace mandrol
