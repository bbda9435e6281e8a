/*
 * Connects the photo panel's two signals to edits of the IDBILLEDE field in the member dataset,
 * both run inside GuardedCommand::run. Box and dataset are held by reference, so they must outlive
 * this object.
 */
#include "recordcard/IdPhotoCommands.h"

#include "data/Dataset.h"
#include "recordcard/IdPhotoBox.h"
#include "recordcard/PictureFile.h"
#include "ui/GuardedCommand.h"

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
    GuardedCommand::run([this] {
        const std::optional<QByteArray> picture =
            PictureFile::choose(&m_box, PictureFile::sizeLimit(m_members.transaction()));
        // Without a chosen picture the field is left untouched.
        if (picture)
            m_members.setValue(Photo, *picture);
    });
}

void IdPhotoCommands::BitBtnFjernBilledeClick()
{
    GuardedCommand::run([this] {
        // The null value empties the field; post must follow it, since setValue alone leaves a
        // pending change.
        m_members.setValue(Photo, QVariant());
        m_members.post();
    });
}

} // namespace mandrol
