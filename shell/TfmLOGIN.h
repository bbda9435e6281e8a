#pragma once

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mandrol
{

// The login: one attempt per start. Accepted: the user is logged in with LoginLevel and the
// name typed in. Rejected (cancel or a failed attempt): the program must end.
class TfmLOGIN : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int LoginLevel READ loginLevel)

public:
    explicit TfmLOGIN(QWidget* parent = nullptr);

    int loginLevel() const { return m_loginLevel; }
    // The name the user logged in with.
    QString userName() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* Image1;
    QGroupBox* GroupBox1;
    QLineEdit* edBRUGERNAVN;
    QLineEdit* edPASSWORD;
    QPushButton* BitBtnLogin;
    QPushButton* BitBtnAnnuller;

    void buildLoginGroup();
    void BitBtnLoginClick();
    // The level of the user with exactly this name and password; nullopt when there is none.
    std::optional<int> levelOf(const QString& name, const QString& password);
    std::optional<int> serverLevelOf(const QString& name, const QString& password);
    bool findUserRow(const QString& name);
    void replaceLegacyPassword(const QString& hash);

    int m_loginLevel;
    bool m_connectionFailed = false;
};

} // namespace mandrol
