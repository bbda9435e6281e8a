#pragma once

#include "recordcard/RecordCardSettings.h"
#include "ui/FirstShow.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace mandrol
{

class Dataset;
class IdPhotoBox;
class OverviewPage;
class RecordCardDatasets;
class RecordCardEditing;
class RecordCardStatusBar;

// The record card: one member at a time with the member's per-person records on nine tabs,
// a child window of the main window. Several cards may be open, each with its own tables and
// position in the member list.
class TfmSTAMKORT : public QWidget
{
    Q_OBJECT

public:
    explicit TfmSTAMKORT(QWidget* parent = nullptr);
    ~TfmSTAMKORT() override;

    RecordCardDatasets& tables() const { return *m_tables; }
    RecordCardEditing& editing() const { return *m_editing; }
    // The converted design size, wider where the overview's columns need it (measured on a
    // card that is not maximised, whose frame has its borders).
    QSize designSize();
    // Shows the member `personId` on the tab captioned `tabCaption` as soon as the card is
    // open (the deadline list opens a card at its line's member).
    void showMember(int personId, const QString& tabCaption);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* PageControl1;
    OverviewPage* tsOversigt;
    QPushButton* BitBtnLUK;
    QPushButton* BitBtnOPRET;
    QPushButton* BitBtnGEM;
    QPushButton* BitBtnSLET;
    RecordCardStatusBar* StatusBar1;
    IdPhotoBox* photo = nullptr; // made with the details tab, the first time it is shown
    QAction* Frste1;
    QAction* Forrige1;
    QAction* Nste1;
    QAction* Sidste1;
    QAction* Opret1;
    QAction* Gem1;
    QAction* Slet1;
    QAction* GemsomvCardfil1;
    QAction* Historik1;
    QAction* Registerindsigt1;
    QAction* Luk1;

    QWidget* createButtons();
    void createPages();
    void createActions();
    QAction* addCommand(const QString& caption, const QKeySequence& key,
                        const std::function<void()>& work);
    void connectTables();
    void addDeferredPage(const QString& caption, std::function<QWidget*()> build);
    void pageBuilt(QWidget* content);
    QLabel* labelOf(const QString& controlName) const;

    void FormShow();
    void FormActivate();
    void FormClose();
    void PageControl1Change(int index);
    // Keeps the user on the tab while changes are pending; true when the change was refused.
    bool PageControl1Changing(int index);
    void BitBtnOPRETClick();
    void BitBtnGEMClick();
    void BitBtnSLETClick();
    void StatusBarAjour();
    void showEditState();
    void Aarstegn();
    void showLatestService();
    void updateCaption();
    void fillChoiceLists(QWidget& page);
    void fillBuiltChoiceLists();
    void disableEditCommands();
    void navigate(void (Dataset::*move)());
    void closeWindow();
    void showHistory();
    void writeRegisterExtract();
    // The member shown, or none while a new one is being made.
    std::optional<int> shownMember() const;
    QWidget* frame();
    void applyPlacement(const WindowPlacement& placement);
    void followMaximized();
    static QStringList recordsShownOn(int index);
    void focusControl(int index, const QString& table, const QString& column = {});
    bool readyToStore();
    void showWantedMember();

    RecordCardDatasets* m_tables;
    RecordCardEditing* m_editing;
    RecordCardSettings m_settings;
    bool m_maximized = false;
    bool m_readOnly;
    FirstShow m_firstShow;
    bool m_opened = false;
    bool m_firstActivation = false;
    int m_activeTab = 0;
    struct WantedMember {
        int personId;
        QString tabCaption;
    };
    std::optional<WantedMember> m_wantedMember;
};

} // namespace mandrol
