#pragma once

#include <QDialog>
#include <QVariant>

class QPrinter;
class QPushButton;

namespace mandrol
{

class Dataset;
class DbImage;

// The map of a member's address, a modal window made once per run. It reads the member's row
// through a cursor of its own each time it is shown and stores only the map column, at once,
// so the record card's later save of the same row leaves the map alone.
class TfmADRKORT : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize DesignSize{408, 462};

    explicit TfmADRKORT(QWidget* parent = nullptr);
    ~TfmADRKORT() override;

    // The run's window: the main window's companion, else one made on first use.
    static TfmADRKORT& instance();

    // The member to show at the next showing.
    void setPersonId(const QVariant& personId) { m_personId = personId; }
    // Prints an image of the window's contents, scaled to the page in proportion.
    void printImage(QPrinter& printer);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    DbImage* DBImageADRBILLEDE;
    QPushButton* BitBtnIND;
    QPushButton* BitBtnFjernBillede;
    QPushButton* BitBtnUDSKRIV;
    QPushButton* BitBtnLUK;

    QWidget* createButtons();
    bool FormShow();
    void FormClose();
    void BitBtnINDClick();
    void BitBtnFjernBilledeClick();
    void BitBtnUDSKRIVClick();
    // Puts the map into the member's row and stores the row; a refusal is shown.
    void storeMap(const QVariant& picture);

    Dataset* m_member = nullptr;
    QVariant m_personId;
};

} // namespace mandrol
