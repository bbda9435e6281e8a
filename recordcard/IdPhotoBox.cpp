/*
 * Builds the photo panel as a vertical stack of picture frame, fit check box and two buttons. The
 * check box itself holds the fit setting: a change, by hand or through setFitsPicture, passes
 * through its toggled signal to the image's stretch. Button clicks leave the panel as signals, so
 * loading and removing the photo is the work of whoever connects to them.
 */
#include "recordcard/IdPhotoBox.h"

#include "ui/DbImage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mandrol
{

IdPhotoBox::IdPhotoBox(QWidget* parent) : QWidget(parent)
{
    DBImageIDBILLEDE = new DbImage(this);
    DBImageIDBILLEDE->setObjectName(QStringLiteral("DBImageIDBILLEDE"));
    DBImageIDBILLEDE->setFixedSize(FrameSize);
    DBImageIDBILLEDE->setToolTip(QStringLiteral("Billedestørrelse bør være 160 x 120 pixels"));
    chboxAutoTilpas = new QCheckBox(QStringLiteral("Automatisk tilpas billede"), this);
    chboxAutoTilpas->setObjectName(QStringLiteral("chboxAutoTilpas"));
    connect(chboxAutoTilpas, &QCheckBox::toggled, this, &IdPhotoBox::chboxAutoTilpasClick);
    // Loading and removing the photo come with the picture functions of the card.
    BitBtnSelectPicture = new QPushButton(QStringLiteral("Vælg billede"), this);
    BitBtnSelectPicture->setObjectName(QStringLiteral("BitBtnSelectPicture"));
    // Both buttons start disabled and stay so until enableCommands(true) is called.
    BitBtnSelectPicture->setEnabled(false);
    BitBtnFjernBillede = new QPushButton(QStringLiteral("Fjern billede"), this);
    BitBtnFjernBillede->setObjectName(QStringLiteral("BitBtnFjernBillede"));
    BitBtnFjernBillede->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBImageIDBILLEDE);
    layout->addWidget(chboxAutoTilpas);
    layout->addWidget(BitBtnSelectPicture);
    layout->addWidget(BitBtnFjernBillede);
    layout->addStretch();
    connect(BitBtnSelectPicture, &QPushButton::clicked, this, &IdPhotoBox::selectPictureClicked);
    connect(BitBtnFjernBillede, &QPushButton::clicked, this, &IdPhotoBox::removePictureClicked);
}

bool IdPhotoBox::fitsPicture() const
{
    return chboxAutoTilpas->isChecked();
}

void IdPhotoBox::setFitsPicture(bool fit)
{
    // setChecked emits toggled just when the state changes, so passing the value already set does
    // not reach setStretch.
    chboxAutoTilpas->setChecked(fit);
}

void IdPhotoBox::enableCommands(bool enabled)
{
    BitBtnSelectPicture->setEnabled(enabled);
    BitBtnFjernBillede->setEnabled(enabled);
}

void IdPhotoBox::chboxAutoTilpasClick()
{
    DBImageIDBILLEDE->setStretch(chboxAutoTilpas->isChecked());
}

} // namespace mandrol
