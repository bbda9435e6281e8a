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

    DbImage* picture() const { return DBImageIDBILLEDE; }
    // "Automatisk tilpas billede": the photo stretched to its frame.
    bool fitsPicture() const;
    void setFitsPicture(bool fit);
    // "Vælg billede" and "Fjern billede" work unless the card is read-only.
    void enableCommands(bool enabled);

signals:
    void selectPictureClicked();
    void removePictureClicked();

private:
    DbImage* DBImageIDBILLEDE;
    QCheckBox* chboxAutoTilpas;
    QPushButton* BitBtnSelectPicture;
    QPushButton* BitBtnFjernBillede;

    void chboxAutoTilpasClick();
};

} // namespace mandrol
