#pragma once

#include <QString>
#include <firebird/Interface.h>

namespace mandrol::fb
{

// Process-wide Firebird entry points.
Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();
// Ends the database engine's work in this process (embedded: closes the database files). Run
// once, after the last connection is gone, in the normal flow of the program's end.
void shutdownEngine() noexcept;

constexpr unsigned kSqlDialect = 1;

// Runs fn with a throwing status wrapper and turns any Firebird error into a DbError.
template <typename Fn>
auto call(Fn&& fn) -> decltype(fn(std::declval<Firebird::ThrowStatusWrapper&>()));

[[noreturn]] void throwStatus(Firebird::IStatus* status);

} // namespace mandrol::fb

#include "data/fb/DbError.h"

#include <cerrno>

namespace mandrol::fb
{

template <typename Fn>
auto call(Fn&& fn) -> decltype(fn(std::declval<Firebird::ThrowStatusWrapper&>()))
{
    // Firebird 3 retries some file calls for as long as errno reads EINTR, without looking at
    // their result: an EINTR left by an earlier interrupted system call of this thread would
    // make a commit or a detach spin for ever.
    errno = 0;
    Firebird::ThrowStatusWrapper status(master()->getStatus());
    struct Disposer {
        Firebird::ThrowStatusWrapper& s;
        ~Disposer() { s.dispose(); }
    } disposer{status};
    try {
        return fn(status);
    } catch (const Firebird::FbException& error) {
        throwStatus(error.getStatus());
    }
}

} // namespace mandrol::fb
