#pragma once

#include <QHeaderView>
#include <QSet>

namespace mandrol
{

// Column titles of the overview list; the titles that order the list when clicked are blue.
class BlueTitleHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit BlueTitleHeader(QWidget* parent = nullptr);

    void setBlueSections(const QSet<int>& sections);
    bool isBlue(int section) const { return m_blue.contains(section); }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    QSet<int> m_blue;
};

} // namespace mandrol
