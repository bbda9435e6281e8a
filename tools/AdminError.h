#pragma once

#include <QString>
#include <stdexcept>

namespace mandrol
{

// A command of mandrol-admin could not be done; the message is for the administrator.
class AdminError : public std::runtime_error
{
public:
    explicit AdminError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace mandrol
