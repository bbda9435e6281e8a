#include "ui/FirstShow.h"

#include "data/fb/DbError.h"
#include "ui/DbErrorText.h"

namespace mandrol
{

void FirstShow::run(const std::function<void()>& work)
{
    if (m_done)
        return;
    m_done = true;
    try {
        work();
    } catch (const fb::DbError& error) {
        DbErrorText::show(error);
    }
}

} // namespace mandrol
