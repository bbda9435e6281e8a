#pragma once

#include "reports/engine/Pipeline.h"

#include <QMap>

namespace mandrol
{

// The data sources a template may name, by their names.
class ReportData
{
public:
    void add(Pipeline pipeline) { m_pipelines.insert(pipeline.name(), std::move(pipeline)); }
    const Pipeline* find(const QString& name) const
    {
        const auto it = m_pipelines.constFind(name);
        return it == m_pipelines.cend() ? nullptr : &*it;
    }
    QStringList names() const { return m_pipelines.keys(); }

private:
    QMap<QString, Pipeline> m_pipelines;
};

} // namespace mandrol
