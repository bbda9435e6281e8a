#pragma once

#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace mandrol::gallery
{

class Stage;

// Where a shot hands each picture: its name, the window to show and, for a window with a
// design size, that size converted by the size rule.
using Capture = std::function<void(const QString& name, QWidget& window, QSize designSize)>;
using ShotFunction = std::function<void(Stage& stage, const Capture& capture)>;

// Each subsystem adds its windows with one source file in shots/ that registers its shots;
// they run in the order of their names.
int registerShots(const char* name, ShotFunction shots);
void runShots(Stage& stage, const Capture& capture);

} // namespace mandrol::gallery

#define MANDROL_SHOTS(Name)                                                                        \
    static void Name(mandrol::gallery::Stage& stage, const mandrol::gallery::Capture& capture);    \
    static const int Name##Registered = mandrol::gallery::registerShots(#Name, Name);              \
    static void Name(mandrol::gallery::Stage& stage, const mandrol::gallery::Capture& capture)
