#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace mandrol
{

struct FileDialogRequest {
    QString title;
    QString folder;      // a save dialog's proposed file name goes here
    QStringList filters; // "Tekstfiler (*.txt)", ...
    QString defaultSuffix;
    bool save = false;
};

// Every file dialog of the program goes through here, so that tests can answer it.
class FileDialogService
{
public:
    using Responder = std::function<QString(const FileDialogRequest&)>;

    // The chosen file; empty when the user cancels.
    static QString openFileName(QWidget* parent, const FileDialogRequest& request);
    // The file to write, in the folder and under the name proposed; empty on cancel.
    static QString saveFileName(QWidget* parent, FileDialogRequest request);
    // Replaces the real dialog (tests); an empty responder restores it.
    static void setResponder(Responder responder);

private:
    static Responder& responder();
};

} // namespace mandrol
