#include "CHostExportCommand.h"

#include "AcApDocManager.h"
#include "AcDbDatabase.h"
#include "AcEdApi.h"
#include "AcEdCommandStack.h"
#include "CFilePath.h"
#include "CHostOutputFile.h"
#include "CHostWblockCommand.h"
#include "CStrUtil.h"

void CHostExportCommand::Register()
{
    acedRegCmds->addCommand(L"ACAD_MAIN", L"EXPORT", L"EXPORT", 0, &CHostExportCommand::Export);
}

CHostExportCommand::Format CHostExportCommand::FormatOf(const std::wstring& path)
{
    const struct
    {
        const wchar_t* extension;
        Format format;
    } formats[] = {
        {L".DXF", kDrawing}, {L".DWG", kDrawing}, {L".SAT", kSolids},  {L".STL", kSolids},
        {L".3DS", kSolids},  {L".WMF", kPicture}, {L".EPS", kPicture}, {L".BMP", kPicture},
        {L".DXX", kAttributes},
    };
    const std::wstring extension = CStrUtil::Upper(CFilePath::GetExtension(path));
    for (const auto& entry : formats)
        if (extension == entry.extension)
            return entry.format;
    return kUnknown;
}

void CHostExportCommand::Export()
{
    AcApDocument* document = acDocManager->curDocument();
    if (!document || !document->database())
    {
        acutPrintf(L"没有打开的图形。\n");
        return;
    }
    std::wstring name;
    std::vector<AcDbObjectId> ids;
    if (acedGetString(1, L"输入文件名: ", name) != RTNORM || !CHostWblockCommand::AskObjects(ids))
        return;
    const std::wstring path = CHostOutputFile::Resolve(name, document->fileName());
    switch (FormatOf(path))
    {
    case kDrawing:
        if (ids.empty())
            acutPrintf(L"没有选择对象。\n");
        else
            CHostWblockCommand::WriteDrawing(*document->database(), ids, AcGePoint3d(), path);
        return;
    case kSolids: acutPrintf(L"没有选择三维实体，不输出“%s”。\n", path); return;
    case kPicture:
    case kAttributes: acutPrintf(L"此版本不能输出“%s”的格式。\n", path); return;
    case kUnknown: acutPrintf(L"无法识别“%s”的文件类型。\n", path); return;
    }
}
