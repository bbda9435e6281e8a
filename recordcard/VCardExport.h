#pragma once

class QWidget;

namespace mandrol
{

class Dataset;

// "&Gem som vCard-fil...": the current member's contact data into a file the user names,
// replacing a file of that name without asking.
class VCardExport
{
public:
    static void run(QWidget* parent, const Dataset& members, const Dataset& postalCodes);
};

} // namespace mandrol
