/*
 * Base object for a page setup identified by object id, whose Name property reads the setup
 * through With. CheckAlive and MarkModified reach the drawing through the weak document pointer.
 */
#include <cadhost/CHostAutoPlotSettings.h>

#include <acdb/AcDbPlotSettings.h>
#include <cadhost/AcApDocument.h>
#include <automation/CAutoMember.h>
#include <cadhost/CHostAutoDocument.h>

CHostAutoPlotSettings::CHostAutoPlotSettings(std::weak_ptr<CHostAutoDocument> document, AcDbObjectId id)
    : m_document(std::move(document)), m_id(id)
{
    Property(CAutoMember::kName, [this] {
        return CAutoValue(With<AcDbPlotSettings>(AcDb::kForRead, [](AcDbPlotSettings& settings) {
            return settings.getPlotSettingsName();
        }));
    });
}

void CHostAutoPlotSettings::CheckAlive() const
{
    CHostAutoDocument::Require(m_document);
}

void CHostAutoPlotSettings::MarkModified() const
{
    // If the document object is gone, nothing is marked; if its drawing is closed, GetDocument
    // throws.
    if (std::shared_ptr<CHostAutoDocument> document = m_document.lock())
        document->GetDocument().SetModified(true);
}

void CHostAutoPlotSettings::Check(Acad::ErrorStatus status)
{
    // Every status other than eOk maps to the same bad-arguments error.
    if (status != Acad::eOk)
        throw CAutoException(CAutoException::kBadArguments, L"图形拒绝了这个值");
}
