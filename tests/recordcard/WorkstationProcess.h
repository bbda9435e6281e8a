#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

namespace mandrol::test
{

// A running mandrol-workstation: a copy of the program with its own connection and
// transaction, worked by line commands. Answers are the lines up to the one starting with
// "ok" or "error"; the windows' messages come before it.
class WorkstationProcess
{
public:
    explicit WorkstationProcess(const QString& iniPath)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MANDROL_INI"), iniPath);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MANDROL_WORKSTATION_PROGRAM), {});
    }

    ~WorkstationProcess()
    {
        if (m_process.state() == QProcess::Running)
            send(QStringLiteral("quit"));
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }

    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    // The whole answer; a dead or silent workstation answers with an error line.
    QStringList send(const QString& command)
    {
        post(command);
        return answer(command);
    }

    // Sends without waiting, so that two workstations can be set to work at the same moment.
    void post(const QString& command) { m_process.write(command.toUtf8() + '\n'); }

    // The answer to the command posted last.
    QStringList answer(const QString& command)
    {
        QStringList lines;
        const QDeadlineTimer deadline(AnswerSeconds * 1000);
        while (true) {
            while (!m_process.canReadLine()) {
                if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
                    return lines << QStringLiteral("error no answer to ") + command;
            }
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
            if (lines.last().startsWith(QLatin1String("ok")) ||
                lines.last().startsWith(QLatin1String("error")))
                return lines;
        }
    }

    // The text after "ok " of the answer's last line; the whole answer when it failed.
    QString ask(const QString& command)
    {
        const QStringList answer = send(command);
        if (!answer.last().startsWith(QLatin1String("ok")))
            return answer.join(u'\n');
        return answer.last().mid(3);
    }

private:
    static constexpr int AnswerSeconds = 120;

    QProcess m_process;
};

} // namespace mandrol::test
