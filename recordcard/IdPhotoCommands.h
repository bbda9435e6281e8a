#pragma once

#include <QObject>

namespace mandrol
{

class Dataset;
class IdPhotoBox;

// "Vælg billede" and "Fjern billede" of the ID photo: a chosen picture becomes a pending change
// of the card row; removing it stores the card row at once, without the steps of a save.
class IdPhotoCommands : public QObject
{
    Q_OBJECT

public:
    IdPhotoCommands(IdPhotoBox& box, Dataset& members, bool readOnly, QObject* parent = nullptr);

    void BitBtnSelectPictureClick();
    void BitBtnFjernBilledeClick();

private:
    IdPhotoBox& m_box;
    Dataset& m_members;
};

} // namespace mandrol
