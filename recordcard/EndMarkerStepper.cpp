/*
 * Steps through the members and wraps at either end on a second step. Moves reported by the
 * dataset clear both markers, so a marker has to be set after the move.
 */
#include "recordcard/EndMarkerStepper.h"

#include "data/Dataset.h"

namespace mandrol
{

EndMarkerStepper::EndMarkerStepper(Dataset& members, QObject* parent)
    : QObject(parent), m_members(members)
{
    connect(&members, &Dataset::currentRowChanged, this, &EndMarkerStepper::clearMarkers);
    connect(&members, &Dataset::rowsReset, this, &EndMarkerStepper::clearMarkers);
}

void EndMarkerStepper::clearMarkers()
{
    m_atEnd = false;
    m_atBeginning = false;
}

void EndMarkerStepper::down()
{
    if (m_atEnd) {
        m_members.first();
        clearMarkers();
        return;
    }
    // Asked before the move: from the second of three members, Down reaches the third without a
    // marker; the next Down sets it, and one more goes to the first.
    const bool wasLast = m_members.atLast();
    m_members.next();
    if (wasLast) {
        clearMarkers();
        m_atEnd = true;
    }
}

void EndMarkerStepper::up()
{
    if (m_atBeginning) {
        m_members.last();
        // Cleared here as well, in case the move reports no change of row, as with a single
        // member.
        clearMarkers();
        return;
    }
    const bool wasFirst = m_members.atFirst();
    m_members.prior();
    if (wasFirst) {
        clearMarkers();
        m_atBeginning = true;
    }
}

} // namespace mandrol
