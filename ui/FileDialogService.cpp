#include "ui/FileDialogService.h"

#include <QFileDialog>

namespace mandrol
{

FileDialogService::Responder& FileDialogService::responder()
{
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
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(request.filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace mandrol
