/*
 * Builds every registry path from one product name, so ProductKey, ProfileKey and InstallFolder
 * all share one root.
 */
#include <shared/CProductKey.h>

#include <shared/CQEXRegeditBase.h>

const std::wstring& CProductKey::ProductName()
{
    static const std::wstring name = L"紫檀木批量处理系统";
    return name;
}

std::wstring CProductKey::ProductKey()
{
    return L"SOFTWARE\\紫檀木工作室\\" + ProductName();
}

std::wstring CProductKey::ProfileKey(const std::wstring& name)
{
    return ProductKey() + L"\\QEXSoftProf\\" + name;
}

std::wstring CProductKey::InstallFolder()
{
    std::wstring folder;
    // A missing key or Location value gives an empty folder, and the reader reports the failure.
    if (!CQEXRegeditBase::ReadKeyVal(HKEY_LOCAL_MACHINE, ProductKey(), L"Location", CQEXRegeditBase::TypeString,
                                     &folder))
        return L"";
    return folder;
}
