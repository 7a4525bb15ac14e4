/*
 * Plot service of one drawing, keeping its quiet-error flag only in memory; each call first checks
 * through Require that the drawing is open.
 */
#include <cadhost/CHostAutoPlot.h>

#include <automation/CAutoMember.h>
#include <cadhost/CHostAutoDocument.h>

CHostAutoPlot::CHostAutoPlot(std::weak_ptr<CHostAutoDocument> document) : m_document(std::move(document))
{
    Property(
        CAutoMember::kQuietErrorMode, [this] { return CAutoValue(m_bQuiet); },
        [this](const CAutoValue& value) { m_bQuiet = value.AsBool(); });
}

void CHostAutoPlot::CheckAlive() const
{
    CHostAutoDocument::Require(m_document);
}
