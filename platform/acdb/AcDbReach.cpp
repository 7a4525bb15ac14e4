/*
 * Walks the entities and what the look and their children lead to, taking each from the back of a
 * work list, so the walk goes depth first. m_seen starts with the entities themselves, so a name
 * that leads back to one of them does not queue it twice.
 */
#include <acdb/AcDbReach.h>

#include <acdb/AcDbStub.h>

AcDbReach::AcDbReach(const std::vector<AcDbStub*>& entities)
    : m_work(entities.begin(), entities.end()), m_seen(entities.begin(), entities.end())
{
}

void AcDbReach::Visit(const AcDbStub* stub)
{
    // insert reports false for a stub already seen, which keeps cycles between blocks from
    // looping.
    if (stub && !stub->IsErased() && m_seen.insert(stub).second)
        m_work.push_back(stub);
}

std::wstring AcDbReach::FirstRefusal(const std::function<std::wstring(const AcDbStub&)>& look)
{
    while (!m_work.empty())
    {
        const AcDbStub* stub = m_work.back();
        m_work.pop_back();
        if (std::wstring why = look(*stub); !why.empty())
            return why;
        for (const AcDbStub* child : stub->Children())
            Visit(child);
    }
    return L"";
}
