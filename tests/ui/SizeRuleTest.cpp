/*
 * Checks that sizes given in design pixels grow and shrink with the application font, and that
 * table columns built on them stay readable. SizeRule::scaled() converts single sizes;
 * fitColumns() combines it with the widths of titles and cell texts. The application font is
 * shared by the whole process, so each test starts by remembering it and ends by putting it back.
 */
#include "common/TestRunner.h"

#include "ui/SizeRule.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace mandrol;

class SizeRuleTest : public QObject
{
    Q_OBJECT

    QFont m_original;

    void setFontScale(double scale)
    {
        // Starts from the remembered font each time, so scales do not multiply: 1.0 followed by
        // 1.5 gives 1.5.
        QFont font = m_original;
        font.setPointSizeF(m_original.pointSizeF() * scale);
        QApplication::setFont(font);
    }

private slots:
    void init() { m_original = QApplication::font(); }
    void cleanup() { QApplication::setFont(m_original); }

    void scaledSizesKeepProportionsAndFitText_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("1.5 times") << 1.5;
        QTest::newRow("small font") << 0.75;
    }

    void scaledSizesKeepProportionsAndFitText()
    {
        QFETCH(double, fontScale);
        setFontScale(fontScale);
        const QFontMetricsF metrics(QApplication::font());
        // A design line of 13 px holds a line of the font; 13 letters of 5.5 px fit in 72 px.
        QVERIFY(SizeRule::scaled(13) >= std::floor(metrics.height()));
        // One pixel of slack allows for rounding to whole pixels.
        QVERIFY(SizeRule::scaled(72) + 1 >= metrics.horizontalAdvance("abcdefghijklm"));
        const QSize design(753, 461);
        const QSize size = SizeRule::scaled(design);
        QCOMPARE(size.width(), SizeRule::scaled(753));
        // Width and height are rounded separately, so the proportion, about 1.633, can only be met
        // approximately.
        QVERIFY(qAbs(double(size.width()) / size.height() - 753.0 / 461) < 0.01);
        QCOMPARE(SizeRule::scaled(0), 0);
    }

    void scaleFollowsTheFont()
    {
        const int normal = SizeRule::scaled(400);
        setFontScale(1.5);
        const int larger = SizeRule::scaled(400);
        // Dividing by 1.5 brings the larger size back to the normal font. If normal were 400,
        // anything between 540 and 660 would pass; text widths do not grow exactly in step with
        // the point size.
        QVERIFY2(qAbs(larger / 1.5 - normal) < normal * 0.1,
                 qPrintable(QString("%1 -> %2").arg(normal).arg(larger)));
    }

    void columnIsNeverNarrowerThanTitleOrFixedForm_data()
    {
        QTest::addColumn<QString>("title");
        // 0 means that no width is given, and the number of characters then has to guide the
        // column.
        QTest::addColumn<int>("designWidth");
        QTest::addColumn<QStringList>("fixedForms");
        QTest::addColumn<int>("characters");
        QTest::newRow("date in a narrow column") << "Født" << 40 << QStringList{"28-12-2000"} << 0;
        QTest::newRow("long title") << "Personnummer" << 20 << QStringList{} << 0;
        // Ten pixels are far too few for six of the widest characters, so the fixed form must
        // decide the width.
        QTest::newRow("code of its width")
            << "Kode" << 10 << QStringList{SizeRule::widestCode(6)} << 6;
        QTest::newRow("number of its digits")
            << "Nr" << 10 << QStringList{SizeRule::widestNumber(4)} << 0;
        QTest::newRow("no width, short field") << "A" << 0 << QStringList{} << 2;
        // The field is long enough to run into the upper limit that the test checks further down.
        QTest::newRow("no width, long field") << "Beskrivelse" << 0 << QStringList{} << 200;
    }

    void columnIsNeverNarrowerThanTitleOrFixedForm()
    {
        QFETCH(QString, title);
        QFETCH(int, designWidth);
        QFETCH(QStringList, fixedForms);
        QFETCH(int, characters);
        for (double scale : {1.0, 1.5}) {
            setFontScale(scale);
            // The second column is there to take up the spare room, so that the width of the first
            // can be judged by itself.
            QStandardItemModel model(1, 2);
            model.setHorizontalHeaderLabels({title, "Sidste"});
            QTableView list;
            list.setModel(&model);
            list.resize(SizeRule::scaled(QSize(600, 200)));
            // Shown before the columns are fitted, so that the viewport has its real width.
            list.show();
            const SizeRule::ColumnContent column{title, designWidth, fixedForms, characters};
            SizeRule::fitColumns(list, {column, {"Sidste", 30, {}, 0}});
            const int width = list.columnWidth(0);
            // These are lower limits that hold together: the title, the design width and each
            // fixed form must all fit, whichever is widest.
            QVERIFY(width >= SizeRule::titleWidth(list, 0));
            QVERIFY(width >= SizeRule::scaled(designWidth));
            for (const QString& value : fixedForms)
                QVERIFY(width >= SizeRule::cellWidth(list, value));
            // Within reason: a column without a given width is at most 30 characters wide.
            QVERIFY(width <= std::max(SizeRule::cellWidth(list, QString(30, 'W')),
                                      SizeRule::titleWidth(list, 0)));
            // The last column takes the spare room.
            QCOMPARE(list.columnWidth(0) + list.columnWidth(1), list.viewport()->width());
        }
    }
};

MANDROL_TEST(SizeRuleTest)
#include "SizeRuleTest.moc"
