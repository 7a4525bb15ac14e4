#include "AcApDocument.h"

#include "CFilePath.h"
#include "CStrUtil.h"

AcApDocument::AcApDocument(std::wstring fileName, std::shared_ptr<AcDbDatabase> database)
    : m_strFileName(std::move(fileName)), m_database(std::move(database))
{
}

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

void AcApDocument::SetView(const AcGePoint3d& center, double height)
{
    m_viewCenter = center;
    m_dViewHeight = height;
}

bool AcApDocument::GetHeaderVar(const std::wstring& name, CHostSysVarValue& value) const
{
    auto it = m_header.find(CStrUtil::Upper(name));
    if (it == m_header.end())
        return false;
    value = it->second;
    return true;
}

void AcApDocument::SetHeaderVar(const std::wstring& name, const CHostSysVarValue& value)
{
    m_header[CStrUtil::Upper(name)] = value;
}
