#pragma once
#include <cadhost/CHostAutoObject.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A drawing's collection as automation sees it (its layouts, its page
// setups): Count, and Item by position from 0 or by name without case. The
// items are listed afresh at every call, so the collection follows the
// drawing as commands change it.
class CHostAutoCollection : public CHostAutoObject
{
public:
    using Entry = std::pair<std::wstring, std::shared_ptr<CAutoObject>>;
    using Lister = std::function<std::vector<Entry>()>;

    explicit CHostAutoCollection(Lister lister);

private:
    CAutoValue Item(const CAutoValue& index, CAutoObjectTable& objects) const;

    Lister m_lister;
};
