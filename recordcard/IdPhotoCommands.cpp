#include "recordcard/IdPhotoCommands.h"

#include "data/Dataset.h"
#include "data/fb/DbError.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/PictureFile.h"
#include "ui/DbErrorText.h"

namespace mandrol
{

namespace
{

const QString Photo = QStringLiteral("IDBILLEDE");

} // namespace

IdPhotoCommands::IdPhotoCommands(IdPhotoBox& box, Dataset& members, bool readOnly, QObject* parent)
    : QObject(parent), m_box(box), m_members(members)
{
    box.enableCommands(!readOnly);
    connect(&box, &IdPhotoBox::selectPictureClicked, this,
            &IdPhotoCommands::BitBtnSelectPictureClick);
    connect(&box, &IdPhotoBox::removePictureClicked, this,
            &IdPhotoCommands::BitBtnFjernBilledeClick);
}

void IdPhotoCommands::BitBtnSelectPictureClick()
{
    try {
        const std::optional<QByteArray> picture =
            PictureFile::choose(&m_box, PictureFile::sizeLimit(m_members.transaction()));
        if (picture)
            m_members.setValue(Photo, *picture);
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
    }
}

void IdPhotoCommands::BitBtnFjernBilledeClick()
{
    try {
        m_members.setValue(Photo, QVariant());
        m_members.post();
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
    }
}

} // namespace mandrol
