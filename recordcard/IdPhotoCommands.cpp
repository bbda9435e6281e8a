#include "recordcard/IdPhotoCommands.h"

#include "data/Dataset.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/PictureFile.h"
#include "ui/GuardedCommand.h"

#include <QPushButton>

namespace mandrol
{

namespace
{

const QString Photo = QStringLiteral("IDBILLEDE");

} // namespace

IdPhotoCommands::IdPhotoCommands(IdPhotoBox& box, Dataset& members, bool readOnly, QObject* parent)
    : QObject(parent), m_box(box), m_members(members)
{
    box.BitBtnSelectPicture->setEnabled(!readOnly);
    box.BitBtnFjernBillede->setEnabled(!readOnly);
    connect(box.BitBtnSelectPicture, &QPushButton::clicked, this,
            &IdPhotoCommands::BitBtnSelectPictureClick);
    connect(box.BitBtnFjernBillede, &QPushButton::clicked, this,
            &IdPhotoCommands::BitBtnFjernBilledeClick);
}

void IdPhotoCommands::BitBtnSelectPictureClick()
{
    GuardedCommand::run([this] {
        const std::optional<QByteArray> picture =
            PictureFile::choose(&m_box, PictureFile::sizeLimit(m_members.transaction()));
        if (picture)
            m_members.setValue(Photo, *picture);
    });
}

void IdPhotoCommands::BitBtnFjernBilledeClick()
{
    GuardedCommand::run([this] {
        m_members.setValue(Photo, QVariant());
        m_members.post();
    });
}

} // namespace mandrol
