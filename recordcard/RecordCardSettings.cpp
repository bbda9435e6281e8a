/*
 * Loads and stores the record card's window placement, chosen search order and photo fitting in
 * one section of the settings file; read() and write() use the same keys and must change together.
 */
#include "recordcard/RecordCardSettings.h"

#include "data/IniFile.h"
#include "recordcard/SearchOrder.h"
#include "ui/SizeRule.h"

namespace mandrol
{

namespace
{

const QString Section = QStringLiteral("Stamkort");
const QString SearchOrderKey = QStringLiteral("SøgPå");
const QString FitPhotoKey = QStringLiteral("AutoTilpasBilledeID");

} // namespace

RecordCardSettings RecordCardSettings::read(const IniFile& ini)
{
    RecordCardSettings settings;
    settings.placement = storedPlacement(ini, SizeRule::scaled(DesignSize));
    // A missing entry counts as order 0, and the number read passes through validIndex() before it
    // is used as an index.
    settings.searchOrder = SearchOrder::validIndex(ini.readInteger(Section, SearchOrderKey, 0));
    settings.fitPhoto = ini.readBool(Section, FitPhotoKey, false);
    return settings;
}

WindowPlacement RecordCardSettings::storedPlacement(const IniFile& ini, QSize designSize)
{
    // A size stored below the design (by an older version) counts as the design size.
    WindowPlacement placement = WindowPlacement::read(ini, Section, designSize);
    // Width and height are raised separately: 700 x 900 stored with a design of 800 x 600 becomes
    // 800 x 900.
    placement.geometry.setSize(placement.geometry.size().expandedTo(designSize));
    return placement;
}

void RecordCardSettings::write(IniFile& ini) const
{
    placement.write(ini, Section);
    ini.writeInteger(Section, SearchOrderKey, searchOrder);
    ini.writeBool(Section, FitPhotoKey, fitPhoto);
}

} // namespace mandrol
