#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QPushButton;

namespace mandrol
{

class GuideBrowser;

// The user guide inside the program: its pages and pictures, with back, forward and the
// contents, so that it can be read on a PC without a web browser. Where a browser exists,
// "Åbn i browser" hands it the page shown.
class TfmHJAELP : public QWidget
{
    Q_OBJECT

public:
    // Hands a page to the browser.
    using BrowserOpener = std::function<void(const QUrl&)>;

    // `openInBrowser` empty: there is no browser, and the button is not offered.
    TfmHJAELP(const QUrl& contents, BrowserOpener openInBrowser, QWidget* parent = nullptr);

    // The design size, for the window's first showing.
    static QSize designSize();

private:
    GuideBrowser* tbSIDE;
    QPushButton* BitBtnTILBAGE;
    QPushButton* BitBtnFREM;
    QPushButton* BitBtnINDHOLD;
    QPushButton* BitBtnBROWSER;
    QPushButton* BitBtnLUK;

    // The design size, within the screen.
    QSize startSize() const;
    QPushButton* addButton(const QString& caption, void (TfmHJAELP::*click)());
    void BitBtnINDHOLDClick();
    void BitBtnBROWSERClick();
    void BitBtnTILBAGEClick();
    void BitBtnFREMClick();
    void BitBtnLUKClick();
    void pageChanged();

    QUrl m_contents;
    BrowserOpener m_openInBrowser;
};

} // namespace mandrol
