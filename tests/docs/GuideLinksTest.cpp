/*
 * Checks the finished HTML guide for broken pictures and links, and for pages that the start page
 * does not lead to. The folder is found once at the start; if there is none, all tests are
 * skipped. Both tests read pages as plain text and pick out src and href values with a regular
 * expression, so only attributes in double quotes are seen.
 */
#include "common/TestRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

namespace
{

// The built guide, or an installed one named by MANDROL_GUIDE (the package's check).
QString guideFolder()
{
    // The environment variable wins over the folder set at build time, and an empty value counts
    // as not set. An empty result means there is no guide to check.
    const QString installed = qEnvironmentVariable("MANDROL_GUIDE");
    if (!installed.isEmpty())
        return installed;
#ifdef MANDROL_GUIDE_FOLDER
    return QStringLiteral(MANDROL_GUIDE_FOLDER);
#else
    return {};
#endif
}

// A file that cannot be opened gives an empty text, so an anchor looked for in it counts as
// missing.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a page points to: pictures (src) and links (href) within the guide.
struct Reference {
    bool picture;
    QString target;
};

QList<Reference> references(const QString& html)
{
    static const QRegularExpression attribute(QStringLiteral("\\b(src|href)=\"([^\"]*)\""));
    // Targets that begin with a scheme, such as "https:" or "mailto:", are left out, so the check
    // needs no network.
    static const QRegularExpression scheme(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*:"));
    QList<Reference> found;
    for (const auto& match : attribute.globalMatch(html)) {
        const QString target = match.captured(2);
        if (!scheme.match(target).hasMatch())
            found.append({match.captured(1) == QLatin1String("src"), target});
    }
    return found;
}

} // namespace

class GuideLinksTest : public QObject
{
    Q_OBJECT

    QDir m_guide;
    QStringList m_pages;

private slots:
    void initTestCase()
    {
        const QString folder = guideFolder();
        if (folder.isEmpty())
            QSKIP("The user guide is not built (MANDROL_USER_GUIDE=OFF).");
        m_guide.setPath(folder);
        QVERIFY2(m_guide.exists(QStringLiteral("index.html")), qPrintable(folder));
        m_pages = m_guide.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    }

    void everyPictureAndLinkResolves()
    {
        QStringList broken;
        int pictures = 0;
        for (const QString& page : m_pages) {
            for (const Reference& reference : references(readText(m_guide.filePath(page)))) {
                // "a%20b.html#top" splits into the file "a b.html" and the anchor "top". A target
                // of just "#top" has no path and refers to the page it stands on.
                const QString path = QUrl::fromPercentEncoding(
                    reference.target.section(QLatin1Char('#'), 0, 0).toUtf8());
                const QString anchor = reference.target.section(QLatin1Char('#'), 1);
                const QString file =
                    path.isEmpty() ? m_guide.filePath(page) : m_guide.filePath(path);
                // A picture must load as an image, so an empty or damaged file counts as broken
                // even though it exists.
                const bool there =
                    reference.picture ? !QImage(file).isNull() : QFileInfo(file).isFile();
                const bool anchored =
                    anchor.isEmpty() ||
                    readText(file).contains(QStringLiteral("id=\"%1\"").arg(anchor));
                if (!there || !anchored)
                    broken.append(page + QStringLiteral(": ") + reference.target);
                pictures += reference.picture ? 1 : 0;
            }
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QLatin1Char('\n'))));
        // Requires on average one picture per page. A picture used on two pages counts twice.
        QVERIFY2(pictures >= m_pages.size(), "a guide with pictures of the windows");
    }

    void everyPageIsReachableFromTheStartPage()
    {
        QStringList linked;
        // Only links on index.html itself count: a page linked just from another page fails. The
        // part after "#" is cut off, so a link to a section also covers its page.
        for (const Reference& reference : references(readText(m_guide.filePath("index.html"))))
            linked.append(reference.target.section(QLatin1Char('#'), 0, 0));
        for (const QString& page : m_pages)
            if (page != QLatin1String("index.html"))
                QVERIFY2(linked.contains(page), qPrintable(page));
    }
};

MANDROL_TEST(GuideLinksTest)
#include "GuideLinksTest.moc"
