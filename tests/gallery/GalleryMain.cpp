#include "shots/Shots.h"
#include "shots/Stage.h"

#include "data/fb/FbApi.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

using namespace mandrol;

namespace
{

// The window with the menus open over it, as the user sees them.
QPixmap picture(QWidget& window)
{
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    for (QWidget* popup : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu*>(popup) && popup->isVisible())
            painter.drawPixmap(window.mapFromGlobal(popup->pos()), popup->grab());
    return shot;
}

// The offscreen platform tells of every window feature it lacks; the pictures do not need them.
void quietPlatform(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(QStringLiteral("This plugin does not support")))
        QTextStream(stderr) << (type == QtDebugMsg ? "" : "Advarsel: ") << message << Qt::endl;
}

} // namespace

// Renders every window into PNG files in the folder given (default build/gallery), at the
// toolkit's font and at 1.5 times it; with --normal-only (the user guide's pictures) at the
// toolkit's font alone.
int main(int argc, char** argv)
{
    qInstallMessageHandler(quietPlatform);
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool normalOnly = arguments.removeAll(QStringLiteral("--normal-only")) > 0;
    const QString folder = arguments.value(0, QStringLiteral("gallery"));
    const QFont normal = QApplication::font();
    int written = 0;
    for (const auto& [scale, subfolder] : {std::pair{1.0, "normal"}, std::pair{1.5, "1.5x"}}) {
        if (normalOnly && scale != 1.0)
            continue;
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        const QDir out(QDir(folder).filePath(QString::fromLatin1(subfolder)));
        QDir().mkpath(out.path());
        gallery::Stage stage;
        gallery::runShots(stage, [&](const QString& name, QWidget& window, QSize) {
            const QString file = out.filePath(name + QStringLiteral(".png"));
            if (picture(window).save(file))
                ++written;
            else
                QTextStream(stderr) << "Kunne ikke skrive " << file << Qt::endl;
        });
    }
    QTextStream(stdout) << written << " billeder i " << QDir(folder).absolutePath() << Qt::endl;
    // Every stage has detached; the engine ends before the exit handlers run, as at the
    // program's own end.
    fb::shutdownEngine();
    return 0;
}
