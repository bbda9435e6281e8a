/*
 * Reads one line from standard input and refuses an empty one. isatty picks the path: a terminal
 * gets a prompt and a read with the echo off, other input goes straight to the plain read that
 * both paths share.
 */
#include "tools/SecretReader.h"

#include "data/SetupError.h"

#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace mandrol
{

namespace
{

// Restores the terminal's echo however the read ends.
class EchoOff
{
public:
    EchoOff()
    {
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards what was typed before the echo went off, so it does not end up
        // in the secret.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

} // namespace

QString SecretReader::readLine(const QString& prompt)
{
    const QString secret = isatty(STDIN_FILENO) ? readWithoutEcho(prompt) : readPlainLine();
    if (secret.isEmpty())
        throw SetupError(
            QStringLiteral("Der blev ikke læst nogen hemmelighed fra standard-input."));
    return secret;
}

QString SecretReader::readWithoutEcho(const QString& prompt)
{
    QTextStream err(stderr);
    err << prompt << ": " << Qt::flush;
    QString secret;
    {
        EchoOff echoOff;
        secret = readPlainLine();
    }
    // The user's Enter was not echoed either, so the cursor still stands on the prompt's line.
    err << Qt::endl;
    return secret;
}

QString SecretReader::readPlainLine()
{
    QTextStream in(stdin);
    QString line = in.readLine();
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace mandrol
