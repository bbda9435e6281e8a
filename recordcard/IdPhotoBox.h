#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace mandrol
{

class DbImage;

// The ID photo on tab 6 with its fit check box and the two picture buttons.
class IdPhotoBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize FrameSize{124, 164};

    explicit IdPhotoBox(QWidget* parent = nullptr);

    DbImage* DBImageIDBILLEDE;
    QCheckBox* chboxAutoTilpas;
    QPushButton* BitBtnSelectPicture;
    QPushButton* BitBtnFjernBillede;

private:
    void chboxAutoTilpasClick();
};

} // namespace mandrol
