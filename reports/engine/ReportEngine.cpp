/*
 * Holds one template, lays it over the data given and sends the result to the chosen device. A
 * template must be loaded from file or set before layout() or print() is called, or a ReportError
 * is thrown. For the screen, a preview responder takes the place of the window if one is set.
 */
#include "reports/engine/ReportEngine.h"

#include "data/HeapReuse.h"
#include "reports/engine/ReportDevices.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/TemplateParser.h"
#include "ui/PrinterSettings.h"

#include <QFileInfo>

namespace mandrol
{

namespace
{

// One responder shared by all engines, empty until setPreviewResponder() fills it.
ReportEngine::PreviewResponder& previewResponder()
{
    static ReportEngine::PreviewResponder responder;
    return responder;
}

} // namespace

void ReportEngine::loadFromFile()
{
    // Parsed first: if this throws, the earlier template, its name and the loaded flag stay as
    // they were.
    m_template = TemplateParser::parseFile(m_templateFile);
    m_templateName = QFileInfo(m_templateFile).fileName();
    m_loaded = true;
}

void ReportEngine::setTemplate(ReportTemplate layout, const QString& name)
{
    m_template = std::move(layout);
    m_templateName = name;
    m_loaded = true;
}

LaidOutReport ReportEngine::layout(const ReportData& data) const
{
    if (!m_loaded)
        throw ReportError(QStringLiteral("Der er ingen rapportskabelon indlæst."));
    return ReportLayout(m_template, data, m_templateName).run();
}

void ReportEngine::print(const ReportData& data, QWidget* parent)
{
    const HeapReuse::DuringJob job;
    // Laid out before the device is chosen, so an error in the template or data stops the job
    // before a file or printer is touched.
    const LaidOutReport report = layout(data);
    switch (m_device) {
    case Device::Screen:
        showPreview(report, parent);
        break;
    case Device::Printer:
        ReportDevices::print(report, PrinterSettings::printer(), m_template.title);
        break;
    case Device::Pdf:
        ReportDevices::writePdf(report, m_fileName, m_template.title);
        break;
    }
}

void ReportEngine::setPreviewResponder(PreviewResponder responder)
{
    previewResponder() = std::move(responder);
}

void ReportEngine::showPreview(const LaidOutReport& report, QWidget* parent) const
{
    ReportPreview preview(report, m_template.title, parent);
    if (previewResponder()) {
        previewResponder()(preview);
        return;
    }
    preview.showMaximized();
    preview.exec();
}

} // namespace mandrol
