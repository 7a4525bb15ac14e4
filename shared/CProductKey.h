#pragma once
#include <string>

// The product's registry area under HKEY_LOCAL_MACHINE. The program and the
// plug-in build every key from here, so both always name the same keys.
class CProductKey
{
public:
    virtual ~CProductKey() = default;

    // "紫檀木批量处理系统"
    static const std::wstring& ProductName();
    // "SOFTWARE\紫檀木工作室\紫檀木批量处理系统": CommandWorking and Location.
    static std::wstring ProductKey();
    // "SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf\<name>"; the name is
    // used as it stands (a '%' in it means nothing), and an empty name gives
    // the key with its trailing backslash, where the exported store lives.
    static std::wstring ProfileKey(const std::wstring& name);
    // The installation folder (value Location of the product key), or empty.
    static std::wstring InstallFolder();
};
