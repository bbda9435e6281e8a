#pragma once

#include <QString>
#include <stdexcept>

namespace mandrol
{

// A report that cannot be produced: a template that cannot be read, a device that fails.
// The text is Danish and names the file (and the template line) concerned.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace mandrol
