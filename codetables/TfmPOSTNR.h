#pragma once

#include "codetables/CodeTableWindow.h"

class QPushButton;

namespace mandrol
{

// The postal codes, with an import of the whole list from a text file.
class TfmPOSTNR : public CodeTableWindow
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
