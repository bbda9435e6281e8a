#pragma once

#include "ui/ReferenceTableEditor.h"

class QLineEdit;

namespace mandrol
{

// User administration on the data module's shared user table. An administrator maintains
// every user; any other user sees the own row only and may change only the own password.
// The password entry never shows the stored value; saving stores the hash of what was typed.
class TfmBRUGERE : public ReferenceTableEditor
{
    Q_OBJECT

public:
    explicit TfmBRUGERE(QWidget* parent = nullptr);
    ~TfmBRUGERE() override;
    static CodeTableDefinition definition();

protected:
    EditRights rights() const override;
    void FormShow() override;
    void BitBtnOPRETClick() override;
    void BitBtnGEMClick() override;

private:
    void dbePASSWORDEdited();
    void clearPassword();
    void refreshPasswordEntry();
    void installSaveChecks();
    void refuseTakenName();
    void refuseIncompleteNewUser();
    void storePasswordHash();
    void prepareServerSave();
    void saveServerUser();

    QLineEdit* dbePASSWORD;
    bool m_passwordTyped = false;
    QVariant m_storedPassword; // the row's hash before the password was typed
};

} // namespace mandrol
