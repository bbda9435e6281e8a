/*
 * Asks for a text and a field to look in, and leaves the searching itself to the caller. Both
 * search buttons go through searchClicked(), which notes the starting point and accepts the
 * dialog; the cancel button rejects it. The caller should read searchText(), column() and
 * searchFrom() only after an accepted dialog, because after a cancel searchFrom() still holds the
 * earlier choice.
 */
#include "recordcard/TfmANDENSOG.h"

#include "shell/TfmMAINMENU.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mandrol
{

TfmANDENSOG::TfmANDENSOG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmANDENSOG"));
    setWindowTitle(QStringLiteral("Stamkort"));
    setModal(true);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(createSearchPage(), QStringLiteral("Anden søgning"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(createButtons());
}

TfmANDENSOG& TfmANDENSOG::instance()
{
    if (TfmMAINMENU* main = fmMAINMENU())
        if (auto* companion = qobject_cast<TfmANDENSOG*>(main->companion("TfmANDENSOG")))
            return *companion;
    // Without a main window (tests, tools) the card still gets one dialog for the run.
    static QPointer<TfmANDENSOG> own;
    // Should the dialog be destroyed, the QPointer becomes null and the next call makes a fresh
    // one.
    if (!own)
        own = new TfmANDENSOG;
    return *own;
}

const QList<std::pair<QString, QString>>& TfmANDENSOG::fields()
{
    static const QList<std::pair<QString, QString>> items = {
        {QStringLiteral("Mobiltelefon"), QStringLiteral("MOBILTLF")},
        {QStringLiteral("P-nummer"), QStringLiteral("PNUMMER")},
        {QStringLiteral("S-nummer"), QStringLiteral("SNUMMER")},
        {QStringLiteral("Våben nr 1"), QStringLiteral("VABENNR1")},
        {QStringLiteral("Mobilisabel"), QStringLiteral("MOB")},
    };
    return items;
}

QWidget* TfmANDENSOG::createSearchPage()
{
    auto* page = new QWidget;
    edSEARCH = new QLineEdit(page);
    edSEARCH->setObjectName(QStringLiteral("edSEARCH"));
    cboxFELT = new QComboBox(page);
    cboxFELT->setObjectName(QStringLiteral("cboxFELT"));
    // The column name travels as item data, so column() depends neither on the shown text nor on
    // the position.
    for (const auto& [text, column] : fields())
        cboxFELT->addItem(text, column);
    // activated comes only from a choice by the user, so the reset of the index in showEvent()
    // does not set it off. The focus moves on so that the text can be typed at once.
    connect(cboxFELT, &QComboBox::activated, edSEARCH, [this] { edSEARCH->setFocus(); });
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("&Data"), edSEARCH);
    form->addRow(QStringLiteral("&Felt"), cboxFELT);
    return page;
}

QWidget* TfmANDENSOG::createButtons()
{
    auto* buttons = new QWidget;
    BitBtnSEARCH = new QPushButton(QStringLiteral("&Søg fra top"), buttons);
    BitBtnSEARCH->setObjectName(QStringLiteral("BitBtnSEARCH"));
    BitBtnSEARCH->setToolTip(QStringLiteral("Søger fra starten af databasen"));
    // Enter in the text field thus searches from the top.
    BitBtnSEARCH->setDefault(true);
    BitBtnSearchNext = new QPushButton(QStringLiteral("Søg næ&ste"), buttons);
    BitBtnSearchNext->setObjectName(QStringLiteral("BitBtnSearchNext"));
    BitBtnSearchNext->setToolTip(QStringLiteral("Søger fra nuværende position i databasen"));
    BitBtnANNULLER = new QPushButton(QStringLiteral("&Annuller"), buttons);
    BitBtnANNULLER->setObjectName(QStringLiteral("BitBtnANNULLER"));
    connect(BitBtnSEARCH, &QPushButton::clicked, this, [this] { searchClicked(SearchFrom::Top); });
    connect(BitBtnSearchNext, &QPushButton::clicked, this,
            [this] { searchClicked(SearchFrom::Current); });
    connect(BitBtnANNULLER, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QHBoxLayout(buttons);
    layout->addStretch();
    layout->addWidget(BitBtnSEARCH);
    layout->addWidget(BitBtnSearchNext);
    layout->addWidget(BitBtnANNULLER);
    return buttons;
}

void TfmANDENSOG::searchClicked(SearchFrom from)
{
    // Set before accept(), so that the caller finds the new value as soon as the dialog has ended.
    m_searchFrom = from;
    accept();
}

QString TfmANDENSOG::searchText() const
{
    // Given as typed, neither trimmed nor checked; it may be empty, which the caller has to
    // handle.
    return edSEARCH->text();
}

QString TfmANDENSOG::column() const
{
    return cboxFELT->currentData().toString();
}

void TfmANDENSOG::showEvent(QShowEvent* event)
{
    // Each showing starts at the first field again, so column() must be read before the dialog is
    // shown anew.
    cboxFELT->setCurrentIndex(0);
    edSEARCH->setFocus();
    // The size has to be settled first, because the centring below works from rect().
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

} // namespace mandrol
