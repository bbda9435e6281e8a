#pragma once

#include <functional>

namespace mandrol
{

// A window's start-up work, run at its first showing only. A database failure is shown in
// Danish and leaves the dialog open, so the user sees what went wrong where it happened.
class FirstShow
{
public:
    void run(const std::function<void()>& work);
    bool done() const { return m_done; }

private:
    bool m_done = false;
};

} // namespace mandrol
