#include "dbopdat/DbopdatDialogs.h"

#include "data/ProgramFolders.h"

#include <QApplication>
#include <QFileDialog>

namespace mandrol
{

namespace
{

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons)
{
    // The tool's texts break lines with CR as well; a label breaks only at LF.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title, shown, buttons, QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString chooseFile(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Vælg SQL Opdateringsfil"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("SQL Opdateringsfil (*.SQL)"), QStringLiteral("Alle filer (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("SQL"));
    // The update scripts that come with the program.
    dialog.setDirectory(ProgramFolders::updateScriptFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

DbopdatDialogs DbopdatDialogs::native()
{
    return {showBox, chooseFile};
}

} // namespace mandrol
