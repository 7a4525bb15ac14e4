#pragma once
#include <acdb/AcDbObjectId.h>
#include <base/AcGePoint3d.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct AcEdCommandItem;
class CHostContext;
class CHostPicker;

// The selection sets handed to plug-ins, each a list of entity ids numbered
// until it is freed, and the questions that fill them in the current
// drawing's current space, answered by the pick rule: a handle or a point
// picks one object, "W" and two points take a window, Enter ends.
// Every call answers RTNORM, RTERROR (no drawing, nothing found or selected)
// or RTCAN (nobody answered).
class CHostSelector
{
public:
    explicit CHostSelector(CHostContext& host) : m_host(host) {}
    CHostSelector(const CHostSelector&) = delete;
    CHostSelector& operator=(const CHostSelector&) = delete;
    virtual ~CHostSelector() = default;

    // types: DXF type names without case; every type when empty.
    int SelectWindow(const AcGePoint3d& first, const AcGePoint3d& second, const std::vector<std::wstring>& types,
                     long long& set);
    int SelectByQuestion(const std::wstring& prompt, const std::vector<std::wstring>& types, long long& set);
    // One object, and the point it was picked at (its handle's pick gives
    // the origin).
    int PickOne(const std::wstring& prompt, AcDbObjectId& id, AcGePoint3d& point);

    // Null for a set that is not (or no longer) there.
    const std::vector<AcDbObjectId>* Find(long long set) const;
    bool Free(long long set);

    // Entity names handed to plug-ins are numbers the host looks up, never
    // addresses, so a stale or made-up name is refused instead of followed.
    long long NameOf(AcDbObjectId id);
    AcDbObjectId IdOf(long long name) const;
    // A drawing is closing: its sets and names go, and are refused from
    // then on, however many drawings the host runs through.
    void Forget(const AcDbDatabase* database);

private:
    int Keep(std::vector<AcDbObjectId> ids, long long& set);
    int AskWindow(const CHostPicker& picker, const std::vector<std::wstring>& types,
                  std::vector<AcDbObjectId>& ids);
    AcDbObjectId PickAnswer(const CHostPicker& picker, const AcEdCommandItem& answer, AcGePoint3d& point) const;
    double PickMargin() const;
    const CHostPicker* CurrentPicker() const;
    // Adds the ids not there yet and says how many were found.
    void AddNew(std::vector<AcDbObjectId>& ids, const std::vector<AcDbObjectId>& found) const;

    CHostContext& m_host;
    std::map<long long, std::vector<AcDbObjectId>> m_sets;
    long long m_nNext = 1;
    // Names are numbered from 1 and never given again.
    std::unordered_map<long long, AcDbObjectId> m_idOfName;
    std::map<AcDbObjectId, long long> m_nameOfId;
    long long m_nNextName = 1;
};
