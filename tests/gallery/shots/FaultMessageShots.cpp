/*
 * Takes pictures of the error messages for a lost connection, a locked row, a full disk and a file
 * that cannot be written. The faults are built by hand from a server text and its status codes, so
 * nothing has to fail for real. DbErrorText turns them into the user's text and the details, and
 * captureBox shows and captures the box.
 */
#include "Stage.h"

#include "data/FileErrorText.h"
#include "data/fb/DbError.h"
#include "shell/TfmMAINMENU.h"
#include "ui/DbErrorText.h"

#include <QMessageBox>
#include <cerrno>
#include <ibase.h>

using namespace mandrol;
using namespace mandrol::gallery;

namespace
{

// Uses show() and not exec(), which would wait for an answer. The box is closed when it goes out
// of scope.
void captureBox(const QString& name, const QString& title, const QString& text, Stage& stage,
                const Capture& capture, const QString& details = {})
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, &stage.mainWindow());
    box.setDetailedText(details);
    box.show();
    Stage::settle();
    capture(QStringLiteral("message-") + name, box, QSize());
}

} // namespace

// The messages of faults while the program runs, with the server's own wording under
// "Vis detaljer".
MANDROL_SHOTS(f_faultmessages)
{
    // The same fault serves two pictures, as it is worded while working and as it is worded at the
    // end.
    const fb::DbError lost(QStringLiteral("Error reading data from the connection."),
                           QList<long>{isc_net_read_err});
    captureBox(QStringLiteral("forbindelse-afbrudt"), QStringLiteral("Fejl"),
               DbErrorText::describe(lost), stage, capture, DbErrorText::details(lost));
    captureBox(QStringLiteral("forbindelse-afbrudt-ved-lukning"), QStringLiteral("Fejl"),
               DbErrorText::describeAtEnd(lost), stage, capture, DbErrorText::details(lost));
    // The text has several lines, as from the server, with three status codes beside it.
    const fb::DbError locked(QStringLiteral("lock time-out on wait transaction\ndeadlock\n"
                                            "-update conflicts with concurrent update\n"
                                            "-concurrent transaction number is 1234"),
                             QList<long>{isc_lock_timeout, isc_deadlock, isc_update_conflict});
    captureBox(QStringLiteral("anden-arbejdsplads"), QStringLiteral("Fejl"),
               DbErrorText::describe(locked), stage, capture, DbErrorText::details(locked));
    // Also carries the system's error number, ENOSPC, beside the server's codes.
    const fb::DbError full(QStringLiteral("I/O error during \"write\" operation for file "
                                          "\"/srv/mandrol/mandrol.fdb\"\n-Error while trying to "
                                          "write to file\n-No space left on device"),
                           QList<long>{isc_io_error, isc_io_write_err}, ENOSPC);
    captureBox(QStringLiteral("databasedrev-fuldt"), QStringLiteral("Fejl"),
               DbErrorText::describe(full), stage, capture, DbErrorText::details(full));
    // Not a database fault, so there are no details to show.
    captureBox(QStringLiteral("fil-kan-ikke-skrives"), QStringLiteral("Stamkort"),
               FileErrorText::notWritten(QStringLiteral("/media/usb/Eksport/TELEFONLISTE.TXT"),
                                         4096, QStringLiteral("No such file or directory")),
               stage, capture);
}
