#include <cadhost/AcApDocument.h>

#include <acdb/AcDbDatabase.h>
#include <base/CFilePath.h>
#include <cadhost/CHostActiveView.h>
#include <cadhost/CHostFileLock.h>
#include <cadhost/CHostPicker.h>

AcApDocument::AcApDocument(std::wstring fileName, std::shared_ptr<AcDbDatabase> database)
    : m_strFileName(std::move(fileName)), m_database(std::move(database)), m_lock(std::make_unique<CHostFileLock>())
{
    if (!m_database)
        return;
    CHostActiveView::Read(*m_database, m_viewCenter, m_dViewHeight);
    m_picker = std::make_unique<CHostPicker>(*m_database);
}

AcApDocument::~AcApDocument() = default;

std::wstring AcApDocument::docTitle() const
{
    return CFilePath::GetFileName(m_strFileName);
}

void AcApDocument::QueueInput(const std::wstring& text, bool echo)
{
    m_queue.emplace_back(text, echo);
}

bool AcApDocument::TakeQueuedInput(std::wstring& text, bool& echo)
{
    if (m_queue.empty())
        return false;
    text = m_queue.front().first;
    echo = m_queue.front().second;
    m_queue.pop_front();
    return true;
}

std::wstring AcApDocument::GetCurrentLayout() const
{
    std::wstring layout = m_database ? m_database->layoutManager().getActiveLayoutName() : L"";
    return layout.empty() ? L"Model" : layout;
}

bool AcApDocument::InModelSpace() const
{
    return m_database && m_database->currentSpaceId() == m_database->modelSpaceId();
}

// A zoom only notes model space's view: writing it into the drawing at once
// would count as a change of the drawing and make the picker box the space
// again before every window a command asks for.
void AcApDocument::SetView(const AcGePoint3d& center, double height)
{
    m_viewCenter = center;
    m_dViewHeight = height;
    // A paper layout's view belongs to its own viewport entity, which the
    // host does not keep; only model space's view goes into the drawing.
    if (!InModelSpace())
        return;
    m_modelViewCenter = center;
    m_dModelViewHeight = height;
    m_bModelViewMoved = true;
}

void AcApDocument::WriteModelView()
{
    if (m_bModelViewMoved && m_database)
        CHostActiveView::Write(*m_database, m_modelViewCenter, m_dModelViewHeight);
    m_bModelViewMoved = false;
}
