#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mandrol
{

// The record card's other search ("Anden søgning"): a text and the column to look in. One
// dialog serves the whole run, so the text typed stays between uses.
class TfmANDENSOG : public QDialog
{
    Q_OBJECT

public:
    enum class SearchFrom { Top, Current };

    explicit TfmANDENSOG(QWidget* parent = nullptr);

    // The run's dialog: the main window's companion, else one made on first use.
    static TfmANDENSOG& instance();
    // The fields of cboxFELT: text and column.
    static const QList<std::pair<QString, QString>>& fields();

    QString searchText() const;
    QString column() const;
    // Which of the two search buttons closed the dialog.
    SearchFrom searchFrom() const { return m_searchFrom; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edSEARCH;
    QComboBox* cboxFELT;
    QPushButton* BitBtnSEARCH;
    QPushButton* BitBtnSearchNext;
    QPushButton* BitBtnANNULLER;

    QWidget* createSearchPage();
    QWidget* createButtons();
    void searchClicked(SearchFrom from);

    SearchFrom m_searchFrom = SearchFrom::Top;
};

} // namespace mandrol
