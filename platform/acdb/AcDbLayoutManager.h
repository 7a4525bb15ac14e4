#pragma once
#include <acdb/AcDbObjectId.h>
#include <acdb/Acad.h>

#include <string>
#include <vector>

class AcDbDatabase;

// The layouts of one drawing and which of them is current. Making a layout
// current sets TILEMODE (1 for model space, 0 for a paper layout), as the
// editor does; CTAB is the current layout's name.
class AcDbLayoutManager
{
public:
    explicit AcDbLayoutManager(AcDbDatabase& db) : m_db(db) {}

    // The layouts in tab order, model space first; equal tab orders keep
    // the dictionary's order.
    std::vector<AcDbObjectId> getLayoutIds() const;
    int countLayouts() const { return static_cast<int>(getLayoutIds().size()); }
    AcDbObjectId findLayoutNamed(const std::wstring& name) const;
    bool layoutExists(const std::wstring& name) const { return !findLayoutNamed(name).isNull(); }
    AcDbObjectId findLayoutOfBlock(AcDbObjectId block) const;

    std::wstring getActiveLayoutName() const;
    AcDbObjectId getActiveLayoutBTRId() const;
    Acad::ErrorStatus setCurrentLayout(const std::wstring& name);
    // The layout the drawing shows when read: model space under TILEMODE 1,
    // else the layout of *Paper_Space.
    void ResetCurrent();

private:
    AcDbDatabase& m_db;
    std::wstring m_strCurrent;
};
