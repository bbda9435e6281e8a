#pragma once

#include <QString>
#include <stdexcept>

namespace mandrol
{

// Making a database or a configuration could not be done (mandrol-admin, the first start);
// the message says why, in Danish.
class SetupError : public std::runtime_error
{
public:
    explicit SetupError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace mandrol
