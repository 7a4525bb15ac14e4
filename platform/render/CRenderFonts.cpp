#include <render/CRenderFonts.h>

#include <acdb/AcDbTextStyleTableRecord.h>
#include <base/CFilePath.h>
#include <base/CStrUtil.h>

namespace
{
// Typefaces and the files Windows keeps them in, upper case.
const wchar_t* const kSerifNames[] = {
    L"宋体",      L"新宋体",          L"SIMSUN",     L"NSIMSUN",       L"仿宋",  L"仿宋_GB2312",
    L"FANGSONG", L"FANGSONG_GB2312", L"楷体",       L"楷体_GB2312",   L"KAITI", L"KAITI_GB2312",
    L"TIMES NEW ROMAN", L"SIMFANG",   L"SIMKAI",     L"TIMES",
};
}

const char* CRenderFonts::FamilyOf(const std::wstring& typeface, const std::wstring& fileName)
{
    const std::wstring name =
        CStrUtil::Upper(typeface.empty() ? CFilePath::RemoveExtension(CFilePath::GetFileNameAnySep(fileName)) : typeface);
    for (const wchar_t* serif : kSerifNames)
        if (name == serif)
            return kSerif;
    return kSans;
}

const char* CRenderFonts::FamilyOfStyle(AcDbObjectId style)
{
    AcDbTextStyleTableRecord* record = nullptr;
    if (acdbOpenObject(record, style, AcDb::kForRead) != Acad::eOk)
        return kSans;
    std::wstring typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    if (record->font(typeface, bold, italic, charset, pitch) != Acad::eOk)
        typeface.clear();
    const char* family = FamilyOf(typeface, record->fileName());
    record->close();
    return family;
}
