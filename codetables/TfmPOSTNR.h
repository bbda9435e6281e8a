#pragma once

#include "codetables/ReferenceTableEditor.h"

class QPushButton;

namespace mandrol
{

// The postal codes, with an import of the whole list from a text file.
class TfmPOSTNR : public ReferenceTableEditor
{
    Q_OBJECT

public:
    explicit TfmPOSTNR(QWidget* parent = nullptr);
    static CodeTableDefinition definition();

protected:
    void FormShow() override;

private:
    void BitBtnIMPORTClick();

    QPushButton* BitBtnIMPORT;
};

} // namespace mandrol
