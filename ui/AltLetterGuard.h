#pragma once

#include <QObject>

namespace mandrol
{

// An Alt+letter that no command takes is dropped, so that it never types its letter into a
// field (the toolkit would type it on Linux).
class AltLetterGuard : public QObject
{
    Q_OBJECT

public:
    // Once for the application; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace mandrol
