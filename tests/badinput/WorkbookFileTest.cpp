/*
 * Runs the DeMars import on spoiled copies of three sample workbooks and checks that it stops with
 * a message and leaves STAMKORT empty. The import helper drives the dialog from choosing the file
 * to starting the import, with a responder in place of the file dialog. The module's responder
 * collects the messages, which are checked after the dialog is gone.
 */
#include "BadFiles.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "import/ImportFixture.h"

#include "data/fb/Statement.h"
#include "import/TfmIMPEXCEL.h"
#include "ui/FileDialogService.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace mandrol;
using test::BadFile;

// A workbook that is no workbook stops the DeMars import with a message before any member is
// written.
class WorkbookFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    QTemporaryDir m_folder;

    // The file must be chosen with sbOPEN before BitBtnIMPORT is clicked. The dialog is local, so
    // each file meets a new one.
    void import(const QString& path)
    {
        FileDialogService::setResponder([&](const FileDialogRequest&) { return path; });
        TfmIMPEXCEL dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>("sbOPEN"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>("BitBtnIMPORT"), Qt::LeftButton);
        // The responder holds a reference to this function's argument and must not outlive the
        // call.
        FileDialogService::setResponder({});
    }

private slots:
    void init() { m_module = std::make_unique<test::TestDataModule>(); }
    void cleanup() { m_module.reset(); }

    void badWorkbookWritesNothing_data()
    {
        test::addBadFileRows("ikke et Excel-regneark", "ikke et Excel-regneark", "beskadiget",
                             "for stor til at være en liste fra DeMars");
    }

    void badWorkbookWritesNothing()
    {
        QFETCH(BadFile, kind);
        QFETCH(QString, message);
        // Both the xls and the xlsx samples are spoiled, and each kind of damage must give the
        // same message for all three.
        for (const QString name : {"personer.xls", "personer.xlsx", "personer_excel95.xls"}) {
            QFile good(test::workbook(name));
            QVERIFY(good.open(QIODevice::ReadOnly));
            const QString path = m_folder.filePath(name);
            test::writeBadFile(path, kind, good.readAll());
            // Makes last() below a message about this workbook and not about the one before.
            m_module->responder().clear();
            import(path);
            const Message shown = m_module->responder().last();
            QCOMPARE(shown.icon, QMessageBox::Critical);
            QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
            QVERIFY(shown.text.endsWith("Import af data afbrydes."));
            QCOMPARE(fb::Statement(m_module->transaction(), "SELECT COUNT(*) FROM STAMKORT")
                         .executeScalar()
                         .toInt(),
                     0);
        }
    }
};

MANDROL_TEST(WorkbookFileTest)
#include "WorkbookFileTest.moc"
