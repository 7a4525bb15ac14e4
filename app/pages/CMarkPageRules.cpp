/*
 * Defines the tables and bindings behind the signature page. Each kSignatures row ties one
 * signer's position controls, file controls and profile fields together. BindPlace and BindFiles
 * loop over these rows, so adding a signer means adding a row. BindSettings binds the kChecks rows
 * plus layer and colour. AddSettingRules enables those controls from their checks and validates
 * the layer. PathFits limits a chosen signature file path to the exchange's text length.
 */
#include <pages/CMarkPageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

namespace
{
// Every name passed must exist in kMarkProfile, because Find's result is dereferenced directly.
const CProfileField& Field(const wchar_t* name)
{
    return *kMarkProfile.Find(name);
}
}

const std::array<const wchar_t*, 4> CMarkPageRules::kCorners = {L"图框左下角", L"图框右下角", L"图框左上角",
                                                                L"图框右上角"};
const std::array<const wchar_t*, 2> CMarkPageRules::kHeights = {L"0", L"10"};

const wchar_t* const CMarkPageRules::kFileFilter = L"签名图形文件(*.dwg)|*.dwg||";
const wchar_t* const CMarkPageRules::kPathTooLong = L"文件路径超过259个字符，请重新选择签名图形文件！";

// Each row gives the titles, the x, y and angle control ids and fields, then the file, choose and
// clear ids and the file field. The position ids match kPlaceTips.
const std::array<CMarkPageRules::Signature, 3> CMarkPageRules::kSignatures = {{
    {L"【设计】：", L"设计签名：", L"选择签名图形文件（设计）", 15003, 15004, 15006, &Field(L"SX"), &Field(L"SY"),
     &Field(L"SA"), IDC_SFILE, IDC_SCHOOSE, IDC_SCLEAR, &Field(L"SFileName")},
    {L"【复核】：", L"复核签名：", L"选择签名图形文件（复核）", 15015, 15016, 15017, &Field(L"FX"), &Field(L"FY"),
     &Field(L"FA"), IDC_FFILE, IDC_FCHOOSE, IDC_FCLEAR, &Field(L"FFileName")},
    {L"【审核】：", L"审核签名：", L"选择签名图形文件（审核）", 15018, 15019, 15020, &Field(L"HX"), &Field(L"HY"),
     &Field(L"HA"), IDC_HFILE, IDC_HCHOOSE, IDC_HCLEAR, &Field(L"HFileName")},
}};

// The first two rows use kHasLayer and kHasColor, which also drive the enable rules in
// AddSettingRules.
const std::array<CMarkPageRules::Check, 5> CMarkPageRules::kChecks = {{
    {IDC_HAS_LAYER, L"为签名（块引用）指定图层", &kHasLayer},
    {IDC_HAS_COLOR, L"为签名（块引用）指定颜色", &kHasColor},
    {IDC_BLOCK_COLOR, L"设置签名块中所有实体颜色为随块（非块引用）", &Field(L"EditBlockColor")},
    {IDC_CLEAR_REF, L"删除所有已有签名（块引用）", &Field(L"ClearRef")},
    {IDC_CLEAR_BLOCK, L"清理未使用签名块（块）", &Field(L"ClearBlock")},
}};

const std::array<CMarkPageRules::Tip, 11> CMarkPageRules::kPlaceTips = {{
    {IDC_POSTYPE, L"$1作原点的图框顶点$2图块和参照图框是图块的四个顶点，多线和单线图框是不包含偏移的四个顶点"},
    {IDC_HEIGHT, L"$1签字高度$2系统将签名缩放到本高度，如果用高度为0将不缩放"},
    {15003, L"$1设计签名的中心坐标$2相对坐标，相对作为原点的图框顶点"},
    {15004, L"$1设计签名的中心坐标$2相对坐标，相对作为原点的图框顶点"},
    {15006, L"$1设计签名的文本角度$2以度单位，0表示水平，90表示字头超左"},
    {15015, L"$1复核签名的中心坐标$2相对坐标，相对作为原点的图框顶点"},
    {15016, L"$1复核签名的中心坐标$2相对坐标，相对作为原点的图框顶点"},
    {15017, L"$1复核签名的文本角度$2以度单位，0表示水平，90表示字头超左"},
    {15018, L"$1审核签名的中心坐标$2相对坐标，相对作为原点的图框顶点"},
    {15019, L"$1审核签名的中心坐标$2相对坐标，相对作为原点的图框顶点"},
    {15020, L"$1审核签名的文本角度$2以度单位，0表示水平，90表示字头超左"},
}};

const std::array<CMarkPageRules::Tip, 9> CMarkPageRules::kFileTips = {{
    {IDC_SFILE, L"$1设计签名文件$2设计签名对应的图形文件名称（含路径）"},
    {IDC_FFILE, L"$1复核签名文件$2复核签名对应的图形文件名称（含路径）"},
    {IDC_HFILE, L"$1审核签名文件$2审核签名对应的图形文件名称（含路径）"},
    {IDC_SCHOOSE, L"$1选择签名文件$2选择设计签名对应的图形文件"},
    {IDC_FCHOOSE, L"$1选择签名文件$2选择复核签名对应的图形文件"},
    {IDC_HCHOOSE, L"$1选择签名文件$2选择审核签名对应的图形文件"},
    {IDC_SCLEAR, L"$1清除签名文件$2清除设计签名对应的图形文件，即不签名"},
    {IDC_FCLEAR, L"$1清除签名文件$2清除复核签名对应的图形文件，即不签名"},
    {IDC_HCLEAR, L"$1清除签名文件$2清除审核签名对应的图形文件，即不签名"},
}};

const std::array<CMarkPageRules::Tip, 7> CMarkPageRules::kSettingTips = {{
    {IDC_HAS_LAYER, L"$1是否需要指定图层$2指块引用的图层"},
    {IDC_LAYER, L"$1块引用图层$2不存在时自动创建"},
    {IDC_HAS_COLOR, L"$1是否需要指定颜色$2指块引用的颜色"},
    {IDC_COLOR, L"$1块引用颜色$2如果块颜色非随块，本设置可能无效"},
    {IDC_BLOCK_COLOR, L"$1块颜色随块$2将签名做成块后，是否需要将块中各实体颜色设置为随块"},
    {IDC_CLEAR_REF, L"$1删除文件中签名块引用$2只能是由紫檀木生成的签名块"},
    {IDC_CLEAR_BLOCK, L"$1删除文件中没有被使用的签名块$2只能是由紫檀木生成的签名块"},
}};

void CMarkPageRules::BindPlace(CDataExchange& dx)
{
    // The corner is stored as the list's selection index. The height is kept as the combo's text.
    dx.AddListIndex(IDC_POSTYPE, kPosType);
    dx.AddComboText(IDC_HEIGHT, kHeight);
    for (const Signature& signature : kSignatures)
    {
        dx.AddText(signature.xId, *signature.x);
        dx.AddText(signature.yId, *signature.y);
        dx.AddText(signature.angleId, *signature.angle);
    }
}

void CMarkPageRules::BindFiles(CDataExchange& dx)
{
    for (const Signature& signature : kSignatures)
        dx.AddText(signature.fileId, *signature.file);
}

void CMarkPageRules::BindSettings(CDataExchange& dx)
{
    for (const Check& check : kChecks)
        dx.AddCheck(check.id, *check.field);
    dx.AddText(IDC_LAYER, kLayer);
    // Colour uses the same 0 to 256 range as the frame colour.
    dx.AddInteger(IDC_COLOR, kColor, 0, 256);
}

void CMarkPageRules::AddSettingRules(CPageRules& rules)
{
    rules.AddEnable({CPageRules::IsChecked(kHasColor.Name()), {IDC_COLOR_LABEL, IDC_COLOR}});
    rules.AddEnable({CPageRules::IsChecked(kHasLayer.Name()), {IDC_LAYER_LABEL, IDC_LAYER}});
    // The layer is trimmed whether or not it is in use; only a ticked one
    // must be named.
    rules.AddApply({{}, kLayer.Name(), true, [](const std::wstring&) { return true; }, L"", L"", IDC_LAYER});
    // The check runs on the trimmed text. Example: a ticked layer of spaces is refused with focus
    // on the layer, while an unticked one is only stored trimmed.
    rules.AddApply({CPageRules::IsChecked(kHasLayer.Name()), kLayer.Name(), true, CPageRules::NotEmpty(),
                    L"图层名称不能为空，请重新输入或不指定图层名称", L"图层错误", IDC_LAYER});
}

bool CMarkPageRules::PathFits(const std::wstring& path)
{
    // Counts wchar_t units, and a path exactly MaxText long fits.
    return path.size() <= CDataExchange::MaxText;
}
