// Feeds any bytes to the .xls reader: it must return cells or throw WorkbookError, nothing else.
#include "import/WorkbookError.h"
#include "import/xls/XlsReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        mandrol::xls::XlsReader::read(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const mandrol::WorkbookError&) {
    }
    return 0;
}
