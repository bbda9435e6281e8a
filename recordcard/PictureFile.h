#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

namespace mandrol
{

namespace fb
{
class Transaction;
}

// A picture file for the ID photo or the address map: chosen in the picture dialog, refused
// with a message when larger than the limit, not a JPEG or bitmap or a picture cut short, else its
// bytes unchanged.
class PictureFile
{
public:
    // PICTURESIZE of the settings row, in kilobytes of 1024 bytes; 0 when not set.
    static int sizeLimit(fb::Transaction& transaction);
    // The picture dialog, then read(); nullopt on cancel or refusal.
    static std::optional<QByteArray> choose(QWidget* parent, int limitKilobytes);
    // The file's bytes; nullopt after telling the user why the file is refused.
    static std::optional<QByteArray> read(const QString& path, int limitKilobytes);
};

} // namespace mandrol
