#pragma once

#include <QObject>

namespace mandrol
{

class Dataset;

// Down and Up in the record card's search field: a step past the last member leaves the last
// one current and sets the end marker, and the next Down wraps to the first member; Up wraps
// the same way at the first member. Any other move clears the markers.
class EndMarkerStepper : public QObject
{
    Q_OBJECT

public:
    explicit EndMarkerStepper(Dataset& members, QObject* parent = nullptr);

    void down();
    void up();

private:
    void clearMarkers();

    Dataset& m_members;
    bool m_atEnd = false;
    bool m_atBeginning = false;
};

} // namespace mandrol
