/*
 * Wraps a lister function as an automation collection. Count and Item each call the lister, so
 * every call sees the drawing's current entries.
 */
#include <cadhost/CHostAutoCollection.h>

#include <automation/CAutoException.h>
#include <automation/CAutoMember.h>
#include <base/CStrUtil.h>

CHostAutoCollection::CHostAutoCollection(Lister lister) : m_lister(std::move(lister))
{
    Property(CAutoMember::kCount, [this] { return CAutoValue(static_cast<int>(m_lister().size())); });
    Method(CAutoMember::kItem,
           [this](const Args& args, CAutoObjectTable& objects) { return Item(Arg(args, 0), objects); });
}

// A text index matches names without case, and the first match wins. Any other value is read as an
// integer from 0. With three entries, indices 0 to 2 are valid, and 3 or −1 gives a bad-arguments
// error.
CAutoValue CHostAutoCollection::Item(const CAutoValue& index, CAutoObjectTable& objects) const
{
    std::vector<Entry> entries = m_lister();
    if (index.GetType() == CAutoValue::kText)
    {
        for (const Entry& entry : entries)
            if (CStrUtil::EqualNoCase(entry.first, index.AsText()))
                return objects.Reference(entry.second);
        throw CAutoException(CAutoException::kBadArguments, L"没有名为“" + index.AsText() + L"”的项");
    }
    std::int64_t position = index.AsInt();
    if (position < 0 || position >= static_cast<std::int64_t>(entries.size()))
        throw CAutoException(CAutoException::kBadArguments, L"索引超出范围");
    return objects.Reference(entries[static_cast<size_t>(position)].second);
}
