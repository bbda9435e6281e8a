/*
 * Checks that the grid's selection and the dataset's current row stay the same in both directions:
 * a click moves the dataset, and a move in the dataset moves the selection. Most tests share a
 * grid over three AFDELING rows, numbered 0 to 2, so an appended row is row 3. The last test
 * builds its own longer table to see that the grid scrolls and aligns numbers.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "ui/DbGrid.h"
#include "ui/SizeRule.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace mandrol;

class DbGridTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;
    std::unique_ptr<Dataset> m_afdelinger;
    std::unique_ptr<DbGrid> m_grid;

    int selectedRow() const
    {
        const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
        // -1 stands for no selected row as well as for several, so a comparison with a row number
        // fails in both cases.
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    void clickRow(int row)
    {
        // visualRect() answers in viewport coordinates, so the click has to be sent to the
        // viewport and not to the grid itself.
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row, 0));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void init()
    {
        m_data = std::make_unique<test::TestDataModule>();
        // The rows go in before the dataset is opened, so that open() reads them.
        for (const char* code : {"ART", "ING", "TRSK"})
            fb::Statement(m_data->transaction(),
                          "INSERT INTO AFDELING (AFDELINGSKODE, BESKRIVELSE) VALUES (?, ?)")
                .execute({code, QString("Afdeling %1").arg(code)});
        m_afdelinger = std::make_unique<Dataset>(m_data->transaction(), "AFDELING");
        m_afdelinger->open();
        m_grid = std::make_unique<DbGrid>();
        m_grid->setDataset(m_afdelinger.get(), {{"AFDELINGSKODE", "Afdelingskode", 84},
                                                {"BESKRIVELSE", "Beskrivelse"}});
        m_grid->resize(400, 300);
        m_grid->show();
    }

    void cleanup()
    {
        // The reverse of the order in init(): the grid was given a plain pointer to the dataset,
        // and the dataset works on the transaction of the data module.
        m_grid.reset();
        m_afdelinger.reset();
        m_data.reset();
    }

    void showsTitlesWidthsAndWholeRowsReadOnly()
    {
        QCOMPARE(m_grid->model()->headerData(0, Qt::Horizontal).toString(),
                 QString("Afdelingskode"));
        // At least the design width, not exactly, because the title or the font may need more.
        QVERIFY(m_grid->columnWidth(0) >= SizeRule::scaled(84));
        QCOMPARE(m_grid->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(m_grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The first row is selected as soon as the dataset is shown, without a click.
        QCOMPARE(selectedRow(), 0);
        QSignalSpy titles(m_grid.get(), &DbGrid::titleClicked);
        // Ten pixels past the right edge of column 0 is inside the title of column 1, the number
        // the signal must carry.
        QTest::mouseClick(m_grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(m_grid->columnWidth(0) + 10, 5));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.first().first().toInt(), 1);
    }

    void selectionAndCurrentRowFollowEachOther()
    {
        clickRow(2);
        QCOMPARE(m_afdelinger->text("AFDELINGSKODE"), QString("TRSK"));
        m_afdelinger->first();
        QCOMPARE(selectedRow(), 0);
        // The new row goes to the end, although the current row was 0. Cancelling it leaves the
        // selection on the last remaining row, 2, and does not return it to row 0.
        m_afdelinger->append();
        QCOMPARE(selectedRow(), 3);
        m_afdelinger->cancel();
        QCOMPARE(selectedRow(), 2);
    }

    void aRowThatCannotBeSavedKeepsTheSelection()
    {
        m_afdelinger->append();
        m_afdelinger->setValue("BESKRIVELSE", "Uden kode"); // the key is required
        // Leaving a pending row tries to save it first. Without its key the save is refused, so
        // the dataset stays in Insert on row 3 and the click on row 0 must not win.
        clickRow(0);
        QCOMPARE(m_data->responder().last().text, QString("Feltet 'AFDELINGSKODE' skal udfyldes."));
        QCOMPARE(m_afdelinger->state(), DatasetState::Insert);
        QCOMPARE(m_afdelinger->currentRow(), 3);
        // The click may have moved the selection for a moment, so the grid is given time to put it
        // back.
        QTRY_COMPARE(selectedRow(), 3);
    }
    void rightAlignsWholeNumbersAndShowsAnAppendedRow()
    {
        // Forty rows are more than a grid 150 pixels high can show, so the appended row comes into
        // view only by scrolling. The codes are padded to two digits: 7 gives K07.
        for (int i = 0; i < 40; ++i)
            fb::Statement(m_data->transaction(),
                          "INSERT INTO UDDTITLER (FORKORTELSE, NORMTIMER) VALUES (?, ?)")
                .execute({QString("K%1").arg(i, 2, 10, QChar('0')), i});
        Dataset titles(m_data->transaction(), "UDDTITLER");
        titles.open();
        DbGrid grid;
        grid.setDataset(&titles, {{"FORKORTELSE", "Forkortelse", 100}, {"NORMTIMER", "Timer", 30}});
        grid.resize(300, 150);
        grid.show();
        // Only the horizontal flags are compared. A column that gives no alignment yields 0, which
        // leaves the choice to the view.
        const auto alignment = [&](int column) {
            return grid.model()->index(0, column).data(Qt::TextAlignmentRole).toInt() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(1), int(Qt::AlignRight));
        QCOMPARE(alignment(0), 0);
        titles.append();
        // Lets pending layout and scrolling finish before the position of the row is measured.
        QCoreApplication::processEvents();
        const QModelIndex appended = grid.model()->index(titles.currentRow(), 0);
        QVERIFY(grid.viewport()->rect().contains(grid.visualRect(appended)));
    }
};

MANDROL_TEST(DbGridTest)
#include "DbGridTest.moc"
