/*
 * Describes the catalog page as tables without widgets: three rectangles of four coordinate edits
 * each, the sort, merge and extra-info ticks, the output choice and the tooltips. Bind walks the
 * tables and ties each edit, tick and choice to its catalog profile field. AddRules adds a single
 * enabling rule and no refusals. The tables are built during static initialisation, looking up
 * their fields by name.
 */
#include <pages/CCatalogPageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>

namespace
{
// The tables store the pointer this returns and Bind dereferences it, so every name passed here
// must exist in the catalog profile.
const CProfileField* Field(const wchar_t* name)
{
    return kCatalogProfile.Find(name);
}
}

const std::array<const wchar_t*, 4> CCatalogPageRules::kCorners = {L"图框左下角点", L"图框右下角点",
                                                                   L"图框左上角点", L"图框右上角点"};
const std::array<const wchar_t*, 4> CCatalogPageRules::kCornerLabels = {L"起点X：", L"起点Y：", L"终点X：",
                                                                        L"终点Y："};

// The first two regions list no label ids. The third lists them because AddRules disables its
// labels together with its edits.
const std::array<CCatalogPageRules::Region, 3> CCatalogPageRules::kRegions = {{
    {L"图纸编号：", {1000, 1001, 1002, 1003}, {0, 0, 0, 0},
     {Field(L"SX1"), Field(L"SY1"), Field(L"EX1"), Field(L"EY1")}},
    {L"图纸名称：", {1004, 1005, 1006, 1007}, {0, 0, 0, 0},
     {Field(L"SX2"), Field(L"SY2"), Field(L"EX2"), Field(L"EY2")}},
    {L"附加信息：", {1008, 1009, 1010, 1011}, {1018, 1019, 1020, 1021},
     {Field(L"SX3"), Field(L"SY3"), Field(L"EX3"), Field(L"EY3")}},
}};

const std::array<CCatalogPageRules::Check, 3> CCatalogPageRules::kChecks = {{
    {IDC_SORT, L"按图纸编号排序", Field(L"Sort")},
    {IDC_MERGE, L"合并编号相同项", Field(L"Merge")},
    {IDC_ADDINFO, L"启用附加信息项", Field(L"AddInfo")},
}};

const std::array<const wchar_t*, 2> CCatalogPageRules::kOutputs = {L"输出为文本文件", L"输出到Excel表格"};

const std::array<CCatalogPageRules::Tip, 20> CCatalogPageRules::kTips = {{
    {1000, L"$1图纸编号起点横坐标$2坐标值为相对图框定位点"},
    {1001, L"$1图纸编号起点纵坐标$2坐标值为相对图框定位点"},
    {1002, L"$1图纸编号终点横坐标$2坐标值为相对图框定位点"},
    {1003, L"$1图纸编号终点纵坐标$2坐标值为相对图框定位点"},
    {1004, L"$1图纸名称起点横坐标$2坐标值为相对图框定位点"},
    {1005, L"$1图纸名称起点纵坐标$2坐标值为相对图框定位点"},
    {1006, L"$1图纸名称终点横坐标$2坐标值为相对图框定位点"},
    {1007, L"$1图纸名称终点纵坐标$2坐标值为相对图框定位点"},
    {1008, L"$1附加信息起点横坐标$2坐标值为相对图框定位点"},
    {1009, L"$1附加信息起点纵坐标$2坐标值为相对图框定位点"},
    {1010, L"$1附加信息终点横坐标$2坐标值为相对图框定位点"},
    {1011, L"$1附加信息终点纵坐标$2坐标值为相对图框定位点"},
    {IDC_POSITION, L"$1图框定位点$2所有坐标值均相对该点"},
    {IDC_SORT, L"$1按编号排序$2输出目录信息时按图纸编号排序"},
    {IDC_MERGE, L"$1合并编号项$2输出目录信息时将图纸编号相同项合并"},
    {IDC_ADDINFO, L"$1启用附加项$2按图纸编号合并时，附加项按第一项处理"},
    {IDC_TEXT, L"$1输出文本文件$2将目录信息输出到文本文件"},
    {IDC_EXCEL, L"$1输出表格文件$2将目录信息输出到Excel，要求安装Excel2000及以上版本"},
    {IDC_CODE, L"$1图纸编号前缀$2该文本串将添加到图纸编号前面组成新编号"},
    {IDC_INDEX, L"$1图纸起始页码$2图纸目录中页码的起始序号，必须大于0"},
}};

void CCatalogPageRules::Bind(CDataExchange& dx)
{
    // Edits and fields pair by position, so edit 1000 binds SX1, 1003 binds EY1, and 1011 binds
    // EY3.
    for (const Region& region : kRegions)
        for (size_t i = 0; i < region.edits.size(); ++i)
            dx.AddText(region.edits[i], *region.fields[i]);
    dx.AddListIndex(IDC_POSITION, *Field(L"Position"));
    for (const Check& check : kChecks)
        dx.AddCheck(check.id, *check.field);
    dx.AddText(IDC_CODE, *Field(L"Code"));
    dx.AddText(IDC_INDEX, *Field(L"Index"));
    // The text and Excel radio buttons share the single InfoType field.
    dx.AddRadio({IDC_TEXT, IDC_EXCEL}, 0, *Field(L"InfoType"));
}

void CCatalogPageRules::AddRules(CPageRules& rules)
{
    // The third region, "附加信息：", is the one the AddInfo tick governs.
    const Region& extra = kRegions[2];
    // Its edits 1008–1011 and labels 1018–1021 are joined into one list, which is enabled only
    // while "启用附加信息项" is ticked.
    std::vector<int> controls(extra.edits.begin(), extra.edits.end());
    controls.insert(controls.end(), extra.labels.begin(), extra.labels.end());
    rules.AddEnable({CPageRules::IsChecked(kAddInfo.Name()), controls});
}
