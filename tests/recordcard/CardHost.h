#pragma once

#include "recordcard/TfmSTAMKORT.h"
#include "shell/WaitPanel.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QWidget>

namespace mandrol::test
{

// A stand-in for the main window: an MDI area for record cards and the wait panel pnVENT.
class CardHost : public QWidget
{
public:
    CardHost()
    {
        mdiArea = new QMdiArea(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(mdiArea);
        pnVENT = new WaitPanel(this);
        resize(1000, 700);
        show();
    }

    // Opens a card as the main window does and lets its first activation run.
    TfmSTAMKORT* openCard()
    {
        pnVENT->showCentred(0);
        auto* card = new TfmSTAMKORT(mdiArea);
        card->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* frame = mdiArea->addSubWindow(card);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
        QCoreApplication::processEvents();
        return card;
    }

    QMdiArea* mdiArea;
    WaitPanel* pnVENT;
};

} // namespace mandrol::test
