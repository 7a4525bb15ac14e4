/*
 * Keeps numbered selection sets and numbered entity names for plug-ins, and runs the questions
 * that fill sets from the current drawing's picker. Selections gather ids through AddNew, which
 * drops duplicates, and Keep files them under a new number for Find and Free; Forget drops a
 * closing drawing's sets and names together.
 */
#include <cadhost/CHostSelector.h>

#include <cadhost/CHostContext.h>
#include <cadhost/CHostPicker.h>
#include <cadhost/CHostPointText.h>
#include <cadhost/resbuf.h>

#include <algorithm>

const CHostPicker* CHostSelector::CurrentPicker() const
{
    AcApDocument* document = m_host.GetDocuments().curDocument();
    // No current drawing means no picker, and every select call then answers RTERROR.
    return document ? document->GetPicker() : nullptr;
}

void CHostSelector::AddNew(std::vector<AcDbObjectId>& ids, const std::vector<AcDbObjectId>& found) const
{
    size_t added = 0;
    // Duplicates are found by linear search and only new ids are counted: with ids {1,2} and found
    // {2,3}, 3 is added and the message says 1.
    for (AcDbObjectId id : found)
    {
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            continue;
        ids.push_back(id);
        ++added;
    }
    m_host.GetEditor().Printf(L"找到 %d 个\n", static_cast<int>(added));
}

double CHostSelector::PickMargin() const
{
    // The pick box: a small part of the view's height, as a few pixels of
    // a screen would be.
    AcApDocument* document = m_host.GetDocuments().curDocument();
    // A view 100 units high gives a margin of 0.5; no drawing gives zero.
    return document ? document->GetViewHeight() / 200.0 : 0.0;
}

int CHostSelector::Keep(std::vector<AcDbObjectId> ids, long long& set)
{
    // An empty selection gets no number; numbers increase from 1 and a freed one is never handed
    // out again.
    if (ids.empty())
        return RTERROR;
    set = m_nNext++;
    m_sets[set] = std::move(ids);
    return RTNORM;
}

int CHostSelector::SelectWindow(const AcGePoint3d& first, const AcGePoint3d& second,
                                const std::vector<std::wstring>& types, long long& set)
{
    const CHostPicker* picker = CurrentPicker();
    if (!picker)
        return RTERROR;
    return Keep(picker->Window(first, second, types), set);
}

int CHostSelector::SelectByQuestion(const std::wstring& prompt, const std::vector<std::wstring>& types,
                                    long long& set)
{
    const CHostPicker* picker = CurrentPicker();
    if (!picker)
        return RTERROR;
    std::vector<AcDbObjectId> ids;
    for (;;)
    {
        AcEdCommandItem answer;
        // A cancel drops everything picked so far and keeps no set.
        if (m_host.GetProcessor().GetInput(prompt, CHostInput::kWord, answer) != RTNORM)
            return RTCAN;
        // Enter ends the loop; with nothing gathered Keep then answers RTERROR.
        if (answer.IsEnter())
            break;
        AcGePoint3d point;
        if (answer.m_nKind == AcEdCommandItem::kText && CStrUtil::EqualNoCase(answer.m_strText, L"W"))
        {
            if (AskWindow(*picker, types, ids) != RTNORM)
                return RTCAN;
        }
        else if (AcDbObjectId id = PickAnswer(*picker, answer, point); id.isNull())
            m_host.GetEditor().Printf(L"未找到对象。\n");
        else
            AddNew(ids, CHostPicker::IsTypeOf(id, types) ? std::vector<AcDbObjectId>{id} : std::vector<AcDbObjectId>{});
    }
    return Keep(std::move(ids), set);
}

int CHostSelector::AskWindow(const CHostPicker& picker, const std::vector<std::wstring>& types,
                             std::vector<AcDbObjectId>& ids)
{
    AcGePoint3d first;
    AcGePoint3d second;
    CHostCommandProcessor& processor = m_host.GetProcessor();
    if (processor.GetPoint(L"指定第一个角点: ", first) != RTNORM ||
        processor.GetPoint(L"指定对角点: ", second) != RTNORM)
        return RTCAN;
    AddNew(ids, picker.Window(first, second, types));
    return RTNORM;
}

int CHostSelector::PickOne(const std::wstring& prompt, AcDbObjectId& id, AcGePoint3d& point)
{
    const CHostPicker* picker = CurrentPicker();
    if (!picker)
        return RTERROR;
    AcEdCommandItem answer;
    if (m_host.GetProcessor().GetInput(prompt, CHostInput::kWord, answer) != RTNORM)
        return RTCAN;
    id = PickAnswer(*picker, answer, point);
    // Enter picks nothing and prints nothing, but still answers RTERROR like a miss.
    if (id.isNull() && !answer.IsEnter())
        m_host.GetEditor().Printf(L"未找到对象。\n");
    return id.isNull() ? RTERROR : RTNORM;
}

AcDbObjectId CHostSelector::PickAnswer(const CHostPicker& picker, const AcEdCommandItem& answer,
                                       AcGePoint3d& point) const
{
    // A point answer, or text that parses as a point, picks at that point within the pick margin;
    // any other text is read as a handle and gives the origin as the point.
    if (answer.m_nKind == AcEdCommandItem::kPoint || CHostPointText::Parse(answer.m_strText, point))
    {
        if (answer.m_nKind == AcEdCommandItem::kPoint)
            point = answer.m_point;
        return picker.AtPoint(point, PickMargin());
    }
    point = AcGePoint3d::kOrigin;
    return picker.ByHandle(answer.m_strText);
}

const std::vector<AcDbObjectId>* CHostSelector::Find(long long set) const
{
    auto it = m_sets.find(set);
    return it == m_sets.end() ? nullptr : &it->second;
}

bool CHostSelector::Free(long long set)
{
    return m_sets.erase(set) > 0;
}

long long CHostSelector::NameOf(AcDbObjectId id)
{
    // try_emplace leaves an existing entry alone, so an id asked for twice keeps its first name
    // and the counter moves only for a new id.
    auto [it, added] = m_nameOfId.try_emplace(id, m_nNextName);
    if (added)
        m_idOfName[m_nNextName++] = id;
    return it->second;
}

AcDbObjectId CHostSelector::IdOf(long long name) const
{
    auto it = m_idOfName.find(name);
    return it == m_idOfName.end() ? AcDbObjectId() : it->second;
}

void CHostSelector::Forget(const AcDbDatabase* database)
{
    // A set goes whole if any of its ids belongs to the closing database, even when other ids come
    // from another drawing.
    std::erase_if(m_sets, [&](const auto& set) {
        return std::any_of(set.second.begin(), set.second.end(),
                           [&](AcDbObjectId id) { return id.database() == database; });
    });
    // Both name maps lose the drawing's entries; the counter is not reset, so those names are
    // never given to new ids.
    std::erase_if(m_nameOfId, [&](const auto& name) {
        if (name.first.database() != database)
            return false;
        m_idOfName.erase(name.second);
        return true;
    });
}
