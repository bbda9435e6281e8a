#pragma once

#include <QObject>
#include <QUrl>

class QLabel;

namespace mandrol
{

class Dataset;

// The two active labels of the card's details tab: "Adresse 1" opens the map of the member's
// address, "E-mail adresse" a new e-mail to the member (the product's home page when the
// member has no address).
class CardLinks : public QObject
{
    Q_OBJECT

public:
    // MANDROL.ini [Program] Hjemmeside, with its default: a section of the shared file that no
    // user's own file replaces.
    static constexpr auto HomePageSection = "Program";
    static constexpr auto HomePageKey = "Hjemmeside";
    static constexpr auto DefaultHomePage = "https://www.mandrol.dk/";

    CardLinks(QLabel* addressLabel, QLabel* emailLabel, Dataset& members,
              QObject* parent = nullptr);

    static QString homePage();
    // "mailto:" and the address, else the home page.
    static QUrl emailTarget(const QString& email);

    void Label5Click();
    void WebLabel1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void makeActive(QLabel* label, const QString& hint);

    QLabel* m_addressLabel;
    QLabel* m_emailLabel;
    Dataset& m_members;
};

} // namespace mandrol
