/*
 * Asks for one file name, either from an installed responder or from a modal Qt dialog. Both
 * opening and saving pass through openFileName(), where the request's save flag chooses the
 * dialog's mode. The responder is shared by the whole process and stays in force until it is
 * replaced.
 */
#include "ui/FileDialogService.h"

#include <QFileDialog>

namespace mandrol
{

FileDialogService::Responder& FileDialogService::responder()
{
    // Built at first use, so it does not depend on the order in which static objects are
    // initialised.
    static Responder installed;
    return installed;
}

void FileDialogService::setResponder(Responder responder)
{
    FileDialogService::responder() = std::move(responder);
}

QString FileDialogService::openFileName(QWidget* parent, const FileDialogRequest& request)
{
    if (responder())
        return responder()(request);
    QFileDialog dialog(parent, request.title, request.folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save) // the caller replaces an existing file without asking
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The request is taken by value, so setting its save flag leaves the caller's copy alone.
QString FileDialogService::saveFileName(QWidget* parent, FileDialogRequest request)
{
    request.save = true;
    return openFileName(parent, request);
}

} // namespace mandrol
