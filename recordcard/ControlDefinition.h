#pragma once

#include "ui/ListItem.h"
#include "ui/TypedEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mandrol
{

// How a control on the record card's tabs shows and edits its column.
enum class ControlKind {
    Text,     // one-line edit limited to the column's width
    Date,     // dd-MM-yyyy with a calendar; may be empty
    Lookup,   // incremental box over a code table, storing its key column
    List,     // fixed texts; the chosen text is stored
    Suggest,  // a list of texts, any text may be typed
    Check,    // "JA" / "NEJ"
    Radio,    // options with stored values
    Memo,     // multi-line text
    Image,    // a picture shown from its bytes
    Shown,    // read-only display of the column
    Computed, // read-only box the window fills itself (no column)
};

struct LookupSource {
    QString table;
    QStringList shownColumns;
    QString keyColumn;
};

// One data-bound control of a tab: where it stands, what it edits and how.
struct ControlDefinition {
    QString name;  // component name, e.g. dbeARSTAL
    QString group; // group box caption
    QString label; // empty for a control without label
    QString table; // the card row (STAMKORT) or the tab's per-person table
    QString column;
    ControlKind kind = ControlKind::Text;
    QList<ListItem> items; // List, Suggest and Radio
    LookupSource lookup;   // Lookup
    QString inputMask;     // Text
    TypedEntry::Rule rule; // Text of a fixed form
    QString suffix;        // a unit written after the control, e.g. "cm"
    int radioColumns = 1;
    bool beside = false; // on the same line as the control before it
};

// Where a tab's groups stand: columns side by side, each a stack of rows from the top down,
// each row the titles of groups that stand side by side.
using GroupRow = QStringList;
using GroupColumn = QList<GroupRow>;
using GroupArrangement = QList<GroupColumn>;

} // namespace mandrol
