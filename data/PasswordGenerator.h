#pragma once

#include <QString>

namespace mandrol
{

// Random passwords that a person can read off a screen and type: letters and digits without
// the look-alikes 0/O, 1/l/I.
class PasswordGenerator
{
public:
    static constexpr int DefaultLength = 12;

    // Throws SetupError when the system cannot give random bytes.
    static QString generate(int length = DefaultLength);
};

} // namespace mandrol
