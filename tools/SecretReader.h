#pragma once

#include <QString>

namespace mandrol
{

// Reads one secret line from standard input. At a terminal it asks on standard error and
// turns the echo off, so the secret is never shown; from a pipe it just reads the line.
class SecretReader
{
public:
    // Throws SetupError when nothing but an empty line (or nothing at all) was read.
    static QString readLine(const QString& prompt);

private:
    static QString readWithoutEcho(const QString& prompt);
    static QString readPlainLine();
};

} // namespace mandrol
