#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace mandrol
{

// The update tool's message boxes and its file-open dialog. The tool links no part of the
// program, so it has its own small seam: tests put recording functions in place of the real
// modal dialogs.
struct DbopdatDialogs {
    using ShowMessage = std::function<QMessageBox::StandardButton(
        QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons)>;
    // The chosen file's full name, or empty when the dialog is cancelled.
    using ChooseScriptFile = std::function<QString(QWidget* parent)>;

    ShowMessage showMessage;
    ChooseScriptFile chooseScriptFile;

    static DbopdatDialogs native();
};

} // namespace mandrol
