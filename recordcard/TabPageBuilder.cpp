/*
 * Turns lists of control definitions into the widgets of a tab page. build() lays out columns of
 * rows of groups, buildGroup() places one group's controls on a grid, and createControl() picks
 * the widget by kind and, except for computed fields, has it tied to its dataset column through
 * bound(). The order of the definitions decides the layout, since a control marked as beside
 * continues the row of the one before it. The builder keeps only a reference to the datasets, so
 * they must outlive it.
 */
#include "recordcard/TabPageBuilder.h"

#include "data/Dataset.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/RecordCardDatasets.h"
#include "ui/DbCheckBox.h"
#include "ui/DbDateEdit.h"
#include "ui/DbEdit.h"
#include "ui/DbImage.h"
#include "ui/DbListCombo.h"
#include "ui/DbLookupCombo.h"
#include "ui/DbMemo.h"
#include "ui/DbRadioGroup.h"
#include "ui/DbSuggestCombo.h"
#include "ui/FieldLooks.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

#include <algorithm>
#include <iterator>

namespace mandrol
{

namespace
{

constexpr int CodeWidth = 70;
constexpr int TextWidth = 200;
constexpr int PictureColumn = 5; // after label, control, beside label, beside control, suffix
constexpr int SpareColumn = PictureColumn + 1;
// Fields take most of the room a wider window gives, up to their own limits.
constexpr int FieldStretch = 4;

QList<ControlDefinition> controlsOfGroup(const QList<ControlDefinition>& controls,
                                         const QString& title)
{
    // The definitions keep their relative order, which buildGroup() needs to form its rows.
    QList<ControlDefinition> group;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(group),
                 [&](const ControlDefinition& control) { return control.group == title; });
    return group;
}

QList<GridColumn> lookupColumns(const LookupSource& source)
{
    QList<GridColumn> columns;
    for (const QString& column : source.shownColumns)
        columns.append(
            {column, column, column == QLatin1String("BESKRIVELSE") ? TextWidth : CodeWidth});
    return columns;
}

// A template, so that the caller gets the concrete control type back and can go on with calls such
// as setRule() or setBirthDate().
template <typename Control>
Control* bound(Control* control, const RecordCardDatasets& tables,
               const ControlDefinition& definition, bool readOnly)
{
    control->bind(tables.table(definition.table), definition.column);
    // A conflict or a missing value is then named as the card names the field.
    if (!definition.label.isEmpty())
        tables.table(definition.table)->setDisplayLabel(definition.column, definition.label);
    control->setReadOnly(readOnly);
    return control;
}

} // namespace

TabPageBuilder::TabPageBuilder(const RecordCardDatasets& tables, bool readOnly)
    : m_tables(tables), m_readOnly(readOnly)
{
}

QWidget* TabPageBuilder::build(const QList<ControlDefinition>& controls,
                               const GroupArrangement& arrangement) const
{
    // The page has no parent yet; the caller takes it over. The layouts and groups made below end
    // up belonging to it.
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    for (const GroupColumn& column : arrangement) {
        auto* stack = new QVBoxLayout;
        for (const GroupRow& row : column) {
            auto* line = new QHBoxLayout;
            for (const QString& title : row)
                line->addWidget(buildGroup(title, controlsOfGroup(controls, title)), 1);
            stack->addLayout(line);
        }
        // The stretch takes the spare height, so a column with fewer rows keeps its groups at the
        // top.
        stack->addStretch();
        columns->addLayout(stack, 1);
    }
    return page;
}

QGroupBox* TabPageBuilder::buildGroup(const QString& title,
                                      const QList<ControlDefinition>& controls) const
{
    auto* group = new QGroupBox(title);
    auto* grid = new QGridLayout(group);
    // Starts at -1 so that the first control not marked as beside opens row 0. A group's first
    // control other than a picture must therefore not be marked as beside.
    int row = -1;
    int column = 0;
    for (const ControlDefinition& definition : controls) {
        QWidget* control = createControl(definition);
        if (definition.kind == ControlKind::Image) {
            // A picture stands to the right of the group's other controls.
            grid->addWidget(control, 0, PictureColumn, -1, 1, Qt::AlignTop);
            // Row and column stay as they were, so a picture uses up no grid row and does not
            // disturb a control that stands beside the one before it.
            continue;
        }
        if (!definition.beside) {
            ++row;
            column = 0;
        }
        // Check boxes and radio groups get the label in their constructors, so a label here would
        // show it twice.
        if (!definition.label.isEmpty() && definition.kind != ControlKind::Check &&
            definition.kind != ControlKind::Radio) {
            auto* label = new QLabel(definition.label, group);
            label->setBuddy(control);
            grid->addWidget(label, row, column);
        }
        grid->addWidget(control, row, column + 1);
        grid->setColumnStretch(column + 1, FieldStretch);
        // Label and control take two cells even when the label is left out, so that fields stay
        // aligned below each other. Two controls in a row, the second with a suffix, fill cells 0
        // to 4 and end just before PictureColumn.
        column += 2;
        if (!definition.suffix.isEmpty())
            grid->addWidget(new QLabel(definition.suffix, group), row, column++);
    }
    // What the fields cannot use stays empty at the right, not between labels and fields.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding), 0, SpareColumn);
    // One field column shares the extra width 4 to 1 with the spare column, two share it 4 to 4 to
    // 1. A field that has reached its maximum width does not grow with its cell.
    grid->setColumnStretch(SpareColumn, 1);
    return group;
}

QWidget* TabPageBuilder::createControl(const ControlDefinition& definition) const
{
    // Each case that goes on to the end has to set this pointer, because the naming after the
    // switch uses it unchecked. A new kind needs a case of its own here.
    QWidget* control = nullptr;
    switch (definition.kind) {
    case ControlKind::Text:
    case ControlKind::Shown:
    case ControlKind::Computed:
        control = createEdit(definition);
        break;
    case ControlKind::Date: {
        auto* date = bound(new DbDateEdit, m_tables, definition, m_readOnly);
        date->setBirthDate(definition.column == QLatin1String("FOEDSELSDATO"));
        control = date;
        break;
    }
    case ControlKind::Lookup:
        control = createLookup(definition);
        break;
    case ControlKind::List:
    case ControlKind::Suggest:
    case ControlKind::Radio:
        control = createChoice(definition);
        break;
    case ControlKind::Check:
        control = bound(new DbCheckBox(definition.label), m_tables, definition, m_readOnly);
        break;
    case ControlKind::Memo:
        control = bound(new DbMemo, m_tables, definition, m_readOnly);
        break;
    case ControlKind::Image: {
        // The picture inside the box is what gets bound, while the box around it goes into the
        // layout. This case returns before the naming below.
        auto* photo = new IdPhotoBox;
        bound(photo->picture(), m_tables, definition, m_readOnly);
        return photo;
    }
    }
    control->setObjectName(definition.name);
    return control;
}

QWidget* TabPageBuilder::createEdit(const ControlDefinition& definition) const
{
    // A computed field is not bound to any dataset: it is a plain line edit, read-only for every
    // user, and its text has to be set by other code.
    if (definition.kind == ControlKind::Computed) {
        auto* box = new QLineEdit;
        box->setReadOnly(true);
        FieldLooks::showReadOnly(*box, true);
        return box;
    }
    // A Shown field is read-only even when the user may edit the rest of the card.
    auto* edit = bound(new DbEdit, m_tables, definition,
                       m_readOnly || definition.kind == ControlKind::Shown);
    if (!definition.inputMask.isEmpty())
        edit->setInputMask(definition.inputMask);
    if (definition.rule)
        edit->setRule(definition.rule);
    edit->setMaximumWidth(edit->naturalWidth()); // however wide the window grows
    return edit;
}

QWidget* TabPageBuilder::createLookup(const ControlDefinition& definition) const
{
    // Two datasets take part: the lookup table supplies the list with its key column, and the
    // definition's own table, bound afterwards, holds the field itself.
    auto* combo = new DbLookupCombo;
    combo->setLookup(m_tables.table(definition.lookup.table), definition.lookup.keyColumn,
                     lookupColumns(definition.lookup));
    return bound(combo, m_tables, definition, m_readOnly);
}

QWidget* TabPageBuilder::createChoice(const ControlDefinition& definition) const
{
    if (definition.kind == ControlKind::List) {
        auto* list = new DbListCombo;
        list->setItems(definition.items);
        return bound(list, m_tables, definition, m_readOnly);
    }
    if (definition.kind == ControlKind::Radio) {
        auto* radio = new DbRadioGroup(definition.label);
        radio->setItems(definition.items, definition.radioColumns);
        return bound(radio, m_tables, definition, m_readOnly);
    }
    // Any kind other than List and Radio ends up here, so a further kind sent to this method needs
    // its own branch above. Only the texts of the items are passed on.
    auto* suggest = new DbSuggestCombo;
    QStringList texts;
    for (const ListItem& item : definition.items)
        texts.append(item.text);
    suggest->setSuggestions(texts);
    return bound(suggest, m_tables, definition, m_readOnly);
}

} // namespace mandrol
