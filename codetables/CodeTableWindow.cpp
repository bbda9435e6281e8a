/*
 * Grants or withholds all three editing rights together, from one session check.
 */
#include "codetables/CodeTableWindow.h"

#include "shell/Session.h"

namespace mandrol
{

EditRights CodeTableWindow::rights() const
{
    const bool mayChange = Session::allows(Right::EditCodeTables);
    return {mayChange, mayChange, mayChange};
}

} // namespace mandrol
