#include <shared/CProductKey.h>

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
