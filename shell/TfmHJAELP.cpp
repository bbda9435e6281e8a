/*
 * Shows the guide's pages in a text browser inside a window of its own. The buttons and keys only
 * ask tbSIDE for another page; its signals then bring the window into line, enabling back and
 * forward by the history and setting the title through pageChanged. The window deletes itself when
 * closed, so a plain pointer to it must not be used after that.
 */
#include "shell/TfmHJAELP.h"

#include "shell/GuideBrowser.h"
#include "ui/PartNames.h"
#include "ui/SizeRule.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

// Room for the guide's window pictures beside the page's margins.
constexpr QSize DesignSize(700, 445); // whole at a 1.5 times font on a 1600 x 1000 screen

} // namespace

// Qt::Window keeps this a separate window even when it is given a parent, which then only owns it.
TfmHJAELP::TfmHJAELP(const QUrl& contents, BrowserOpener openInBrowser, QWidget* parent)
    : QWidget(parent, Qt::Window), m_contents(contents), m_openInBrowser(std::move(openInBrowser))
{
    setObjectName(QStringLiteral("fmHJAELP"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(startSize());
    tbSIDE = new GuideBrowser(this);

    auto* buttons = new QHBoxLayout;
    BitBtnTILBAGE = addButton(QStringLiteral("&Tilbage"), &TfmHJAELP::BitBtnTILBAGEClick);
    BitBtnFREM = addButton(QStringLiteral("&Frem"), &TfmHJAELP::BitBtnFREMClick);
    BitBtnINDHOLD = addButton(QStringLiteral("&Indhold"), &TfmHJAELP::BitBtnINDHOLDClick);
    BitBtnBROWSER = addButton(QStringLiteral("Åbn i &browser"), &TfmHJAELP::BitBtnBROWSERClick);
    BitBtnLUK = addButton(QStringLiteral("&Luk"), &TfmHJAELP::BitBtnLUKClick);
    buttons->addWidget(BitBtnTILBAGE);
    buttons->addWidget(BitBtnFREM);
    buttons->addWidget(BitBtnINDHOLD);
    buttons->addWidget(BitBtnBROWSER);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnLUK);
    BitBtnBROWSER->setVisible(bool(m_openInBrowser));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(tbSIDE, 1);

    // The keys every browser has for the same.
    new QShortcut(QKeySequence::Back, this, this, &TfmHJAELP::BitBtnTILBAGEClick);
    new QShortcut(QKeySequence::Forward, this, this, &TfmHJAELP::BitBtnFREMClick);
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &TfmHJAELP::BitBtnLUKClick);

    connect(tbSIDE, &QTextBrowser::backwardAvailable, BitBtnTILBAGE, &QPushButton::setEnabled);
    connect(tbSIDE, &QTextBrowser::forwardAvailable, BitBtnFREM, &QPushButton::setEnabled);
    connect(tbSIDE, &QTextBrowser::sourceChanged, this, &TfmHJAELP::pageChanged);
    // The signals above report changes in the history, and before the first page there is none, so
    // both buttons must start out disabled.
    BitBtnTILBAGE->setEnabled(false);
    BitBtnFREM->setEnabled(false);
    // Comes after the connections, so that the first page also sets the window title through
    // pageChanged.
    tbSIDE->setSource(m_contents);
    tbSIDE->setFocus();
    nameParts({{tbSIDE, "tbSIDE"},
               {BitBtnTILBAGE, "BitBtnTILBAGE"},
               {BitBtnFREM, "BitBtnFREM"},
               {BitBtnINDHOLD, "BitBtnINDHOLD"},
               {BitBtnBROWSER, "BitBtnBROWSER"},
               {BitBtnLUK, "BitBtnLUK"}});
}

QSize TfmHJAELP::designSize()
{
    return SizeRule::scaled(DesignSize);
}

// Width and height are limited separately to nine tenths of the available screen: 1600 x 1000
// gives at most 1440 x 900. Without a screen the design size is used unlimited.
QSize TfmHJAELP::startSize() const
{
    const QScreen* shownOn = screen();
    return shownOn ? designSize().boundedTo(shownOn->availableSize() * 0.9) : designSize();
}

// Makes and connects the button only; the caller must still place it in a layout.
QPushButton* TfmHJAELP::addButton(const QString& caption, void (TfmHJAELP::*click)())
{
    auto* button = new QPushButton(caption, this);
    // The page keeps the focus, so that the arrow and page keys scroll it.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, click);
    return button;
}

void TfmHJAELP::pageChanged()
{
    const QString title = tbSIDE->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Brugervejledning") : title);
}

void TfmHJAELP::BitBtnTILBAGEClick()
{
    tbSIDE->backward();
}

void TfmHJAELP::BitBtnFREMClick()
{
    tbSIDE->forward();
}

void TfmHJAELP::BitBtnINDHOLDClick()
{
    // Opened like any other page, so back leads to the page the reader came from.
    tbSIDE->setSource(m_contents);
}

void TfmHJAELP::BitBtnBROWSERClick()
{
    // Calling an empty std::function would throw, so the test stays even though the button is
    // hidden then.
    if (m_openInBrowser)
        m_openInBrowser(tbSIDE->source());
}

void TfmHJAELP::BitBtnLUKClick()
{
    close();
}

} // namespace mandrol
