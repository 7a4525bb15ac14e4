/*
 * Keeps the host window's title in a function-local static. Mark saves the current title as
 * shortened by Cut and shows the batch caption, and Restore shows the saved text again.
 */
#include <framework/CRunvaleTitle.h>

#include <cadhost/AcEdApi.h>
#include <base/CStrUtil.h>

std::wstring& CRunvaleTitle::Saved()
{
    static std::wstring saved;
    return saved;
}

std::wstring CRunvaleTitle::Cut(const std::wstring& title)
{
    int dash = CStrUtil::Find(title, L'-');
    return dash < 0 ? title : CStrUtil::Left(title, dash - 1);
}

void CRunvaleTitle::Mark()
{
    std::wstring title;
    acedGetAcadFrameText(title);
    Saved() = Cut(title);
    acedSetAcadFrameText(L"AutoCAD（紫檀木批量处理中）");
}

void CRunvaleTitle::Restore()
{
    acedSetAcadFrameText(Saved());
}
