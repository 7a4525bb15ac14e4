/*
 * Fills the purge page's tables and rules. Bind ties each of the eight ticks and the passes list
 * to the purge profile. AddRules enables the passes list and its label only while some kind is
 * unticked, and TickAll sets all eight at once for the two buttons.
 */
#include <pages/CPurgePageRules.h>

#include <ui/CDataExchange.h>
#include <ui/CPageRules.h>
#include <ui/CPageValues.h>

// Ids are in page order, not numeric order. Bind, AllTicked and TickAll walk this array, so a kind
// left out here is neither bound, tested nor set.
const std::array<CPurgePageRules::Kind, 8> CPurgePageRules::kKinds = {{
    {1020, L"标注样式", &kPurgeProfile.Field(L"HasDimStyle")},
    {1023, L"打印样式", &kPurgeProfile.Field(L"HasPlotType")},
    {1022, L"线型", &kPurgeProfile.Field(L"HasLineType")},
    {1019, L"块", &kPurgeProfile.Field(L"HasBlock")},
    {1025, L"文本样式", &kPurgeProfile.Field(L"HasTextStyle")},
    {1026, L"多线样式", &kPurgeProfile.Field(L"HasMLineType")},
    {1021, L"图层", &kPurgeProfile.Field(L"HasLayer")},
    {1024, L"形", &kPurgeProfile.Field(L"HasShape")},
}};

// Choosing "3" stores 2.
const std::array<const wchar_t*, 9> CPurgePageRules::kPasses = {
    L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9",
};

const std::array<CPurgePageRules::Tip, 10> CPurgePageRules::kTips = {{
    {1020, L"$1清理标注样式$2以下标注样式不能清理：默认标注样式、当前标注样式、被使用的标注样式"},
    {1023, L"$1清理打印样式$2以下打印样式不能清理：默认打印样式、当前打印样式、被使用的打印样式"},
    {1022, L"$1清理线型$2以下线型不能清理：默认线型、随层线型、随块线型、当前线型、被使用的线型"},
    {1019, L"$1清理块$2以下块不能清理：嵌套块、外部参照、被使用的块"},
    {1026, L"$1清理多线样式$2以下多线样式不能清理：默认多线样式、被使用的多线样式"},
    {1021, L"$1清理图层$2以下图层不能清理：默认图层0或DEFPOINTS、当前图层、被使用的图层"},
    {1024, L"$1清理形$2以下形不能清理：线型中的形、被使用的形"},
    {IDC_COUNT, L"$1嵌套清理次数$2仅适用于非全部清理情况"},
    {IDC_SELECT_ALL, L"$1选择所有项目$2将以上清理项目全部选中"},
    {IDC_CLEAR_ALL, L"$1放弃所有项目$2将以上清理项目全部不选中"},
}};

void CPurgePageRules::Bind(CDataExchange& dx)
{
    for (const Kind& kind : kKinds)
        dx.AddCheck(kind.id, *kind.field);
    dx.AddListIndex(IDC_COUNT, kCount);
}

void CPurgePageRules::AddRules(CPageRules& rules)
{
    // Ticking the last unticked kind disables the passes list and its label; unticking any one
    // enables them again.
    rules.AddEnable({[](const CPageValues& values) { return !AllTicked(values); }, {IDC_COUNT, IDC_COUNT_LABEL}});
}

bool CPurgePageRules::AllTicked(const CPageValues& values)
{
    // One unticked kind is enough for false; only when all eight are non-zero is the purge whole.
    for (const Kind& kind : kKinds)
        if (values.GetInt(kind.field->Name()) == 0)
            return false;
    return true;
}

void CPurgePageRules::TickAll(CDataExchange& dx, bool tick)
{
    // Sets the values through the exchange, not the controls: 1 for each kind when tick is true, 0
    // otherwise.
    for (const Kind& kind : kKinds)
        dx.SetValue(*kind.field, tick ? 1 : 0);
}
