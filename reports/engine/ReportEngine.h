#pragma once

#include "reports/engine/LaidOutReport.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportTemplate.h"

#include <QString>
#include <functional>

class QWidget;

namespace mandrol
{

class ReportPreview;

// The report engine as the print command drives it: take the template file name, load the
// template, take the device (and for a file its name), print. Failures throw ReportError.
class ReportEngine
{
public:
    enum class Device { Screen, Printer, Pdf };

    void setTemplateFileName(const QString& path) { m_templateFile = path; }
    QString templateFileName() const { return m_templateFile; }
    void loadFromFile();
    void setTemplate(ReportTemplate layout, const QString& name);
    const ReportTemplate& reportTemplate() const { return m_template; }

    void setDevice(Device device) { m_device = device; }
    // The file of the PDF device.
    void setFileName(const QString& path) { m_fileName = path; }

    LaidOutReport layout(const ReportData& data) const;
    void print(const ReportData& data, QWidget* parent = nullptr);

    // Tests look at the preview instead of waiting for the user to close it.
    using PreviewResponder = std::function<void(ReportPreview&)>;
    static void setPreviewResponder(PreviewResponder responder);

private:
    void showPreview(const LaidOutReport& report, QWidget* parent) const;

    QString m_templateFile;
    QString m_templateName;
    ReportTemplate m_template;
    bool m_loaded = false;
    Device m_device = Device::Screen;
    QString m_fileName;
};

} // namespace mandrol
