/*
 * Lists a drawing's layouts from its layout dictionary and tracks the current one by name. Every
 * query opens the dictionary and each layout for read afresh and closes them before returning, so
 * nothing is held between calls. Lookups by name or by block walk getLayoutIds() and return the
 * first match in tab order. The current layout is only the name stored by setCurrentLayout() or
 * ResetCurrent(), resolved to a layout again on each use.
 */
#include <acdb/AcDbLayoutManager.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbDictionary.h>
#include <acdb/AcDbLayout.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <utility>

std::vector<AcDbObjectId> AcDbLayoutManager::getLayoutIds() const
{
    std::vector<std::pair<int, AcDbObjectId>> layouts;
    AcDbDictionary* dict = nullptr;
    // A dictionary that will not open gives no layouts; a layout that will not open is left out.
    if (acdbOpenObject(dict, m_db.layoutDictionaryId(), AcDb::kForRead) != Acad::eOk)
        return {};
    for (auto it = dict->newIterator(); !it->done(); it->step())
    {
        AcDbLayout* layout = nullptr;
        if (acdbOpenObject(layout, it->objectId(), AcDb::kForRead) != Acad::eOk)
            continue;
        // Model space leads whatever tab order a writer gave it, as its tab
        // always comes first in AutoCAD.
        layouts.emplace_back(layout->isModelLayout() ? -1 : layout->getTabOrder(), it->objectId());
        layout->close();
    }
    dict->close();
    // Stable sorting keeps dictionary order among layouts of equal tab order, for example two
    // layouts both at order 1.
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AcDbObjectId> ids;
    for (const auto& entry : layouts)
        ids.push_back(entry.second);
    return ids;
}

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const std::wstring& name) const
{
    for (AcDbObjectId id : getLayoutIds())
    {
        AcDbLayout* layout = nullptr;
        if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
            continue;
        // Names compare without regard to case, so "layout1" finds "Layout1".
        bool match = CStrUtil::EqualNoCase(layout->getLayoutName(), name);
        layout->close();
        if (match)
            return id;
    }
    return AcDbObjectId();
}

AcDbObjectId AcDbLayoutManager::findLayoutOfBlock(AcDbObjectId block) const
{
    for (AcDbObjectId id : getLayoutIds())
    {
        AcDbLayout* layout = nullptr;
        if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
            continue;
        bool match = layout->getBlockTableRecordId() == block;
        layout->close();
        if (match)
            return id;
    }
    return AcDbObjectId();
}

std::wstring AcDbLayoutManager::getActiveLayoutName() const
{
    return m_strCurrent;
}

AcDbObjectId AcDbLayoutManager::getActiveLayoutBTRId() const
{
    AcDbLayout* layout = nullptr;
    // An empty or stale current name finds no layout, and model space is returned.
    if (acdbOpenObject(layout, findLayoutNamed(m_strCurrent), AcDb::kForRead) != Acad::eOk)
        return m_db.modelSpaceId();
    AcDbObjectId block = layout->getBlockTableRecordId();
    layout->close();
    return block;
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const std::wstring& name)
{
    AcDbLayout* layout = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layout, findLayoutNamed(name), AcDb::kForRead);
    if (es == Acad::eNullObjectId)
        return Acad::eKeyNotFound;
    if (es != Acad::eOk)
        return es;
    // The layout's own spelling of the name is kept, not the caller's.
    m_strCurrent = layout->getLayoutName();
    bool model = layout->isModelLayout();
    layout->close();
    // A drawing without a header has no TILEMODE to keep.
    m_db.setIntVar("$TILEMODE", model ? 1 : 0);
    return Acad::eOk;
}

void AcDbLayoutManager::ResetCurrent()
{
    AcDbObjectId block = m_db.tilemode() ? m_db.modelSpaceId() : m_db.paperSpaceId();
    AcDbObjectId id = findLayoutOfBlock(block);
    if (id.isNull())
        id = findLayoutOfBlock(m_db.modelSpaceId());
    AcDbLayout* layout = nullptr;
    // The name is cleared before the open, so a drawing with no matching layout ends with no
    // current layout.
    m_strCurrent.clear();
    if (acdbOpenObject(layout, id, AcDb::kForRead) != Acad::eOk)
        return;
    m_strCurrent = layout->getLayoutName();
    layout->close();
}
