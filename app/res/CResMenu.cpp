#include <res/CResMenu.h>

#include <array>

namespace
{
using Item = CResMenu::Item;

template <size_t N, size_t M>
constexpr std::array<Item, N + M> Joined(const Item (&first)[N], const Item (&second)[M])
{
    std::array<Item, N + M> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = first[i];
    for (size_t i = 0; i < M; ++i)
        all[N + i] = second[i];
    return all;
}

constexpr Item kSeparator = {};

// The ten sort orders, also offered by the tool bar's sort button.
constexpr Item g_sort[] = {
    {32833, L"↓文件路径优先，文件名称其次"}, {32834, L"↑文件路径优先，文件名称其次"},
    {32831, L"↓文件名称优先，文件路径其次"}, {32832, L"↑文件名称优先，文件路径其次"},
    {32835, L"↓结果信息（文本方式）"},       {32836, L"↑结果信息（文本方式）"},
    {32837, L"↓结果信息（数值方式）"},       {32838, L"↑结果信息（数值方式）"},
    {32857, L"↓文件状态图标（列表图标）"},   {32858, L"↑文件状态图标（列表图标）"},
};

// The list commands of the edit menu, the result output and the sort orders.
constexpr Item g_view[] = {
    {32777, L"添加图形文件(&I)"},
    {32804, L"添加文件目录(&P)"},
    {32812, L"读入列表文件(&R)"},
    {32778, L"删除图形文件(&D)"},
    kSeparator,
    {32779, L"图形文件上移(&T)"},
    {32780, L"图形文件下移(&D)"},
    kSeparator,
    {32781, L"选择全部文件(&A)"},
    {32776, L"反选图形文件(&U)"},
    {32839, L"选择指定文件(&F)"},
    {32844, L"选择同名文件(&S)"},
    {32856, L"选择同类文件(&S)"},
    kSeparator,
    {32821, L"输出结果信息(&F)"},
    {0, L"排序", g_sort},
};

// One row selected, or Shift held: the drawing and its folder come first.
constexpr Item g_openFirst[] = {{32801, L"打开选定文件(&O)"}, {32802, L"打开所在目录(&O)"}, kSeparator};
constexpr auto g_viewOpen = Joined(g_openFirst, g_view);

// The check mark shows the mode in use.
constexpr Item g_pathMode[] = {{32840, L"相对路径(&R)", {}, true}, {32841, L"绝对路径(&A)", {}, true}};

constexpr Item g_add[] = {
    {32777, L"添加图形文件(&I)"},
    {32804, L"添加文件目录(&P)"},
    {32812, L"读入列表文件(&R)"},
    {32778, L"删除图形文件(&D)"},
};

constexpr Item g_select[] = {
    {32781, L"选择全部文件(&A)"}, {32776, L"反选图形文件(&U)"}, {32839, L"选择指定文件(&F)"},
    {32844, L"选择同名文件(&S)"}, {32856, L"选择同类文件(&S)"},
};

// The check mark shows what the clock pane counts.
constexpr Item g_time[] = {
    {32861, L"当前时间(&C)", {}, true}, {32862, L"启动时间(&T)", {}, true}, {32848, L"参数设置(&O)"}};

constexpr Item g_help[] = {
    {32814, L"系统帮助主题(&H)"}, {32847, L"显示日积月累(&T)"}, kSeparator,
    {32823, L"紫檀木工作室(&I)"}, {32824, L"发送电子邮件(&E)"}, {32825, L"检测最新版本(&U)"},
};

constexpr Item g_menu141[] = {
    {0, L"视图(1)", g_view}, {0, L"视图(2)", g_viewOpen}, {0, L"排序", g_sort}, {0, L"路径", g_pathMode},
    {0, L"添加", g_add},     {0, L"选择", g_select},      {0, L"时间", g_time}, {0, L"帮助", g_help},
};

// The configuration buttons' menus: the frame pages' and the sheet
// information pages', with the same two commands.
constexpr Item g_frameConfig[] = {{32863, L"读入图框配置"}, {32864, L"保存图框配置"}};
constexpr Item g_sheetConfig[] = {{32863, L"读入图幅配置"}, {32864, L"保存图幅配置"}};
constexpr Item g_menu196[] = {{0, L"图框配置", g_frameConfig}, {0, L"图框配置", g_sheetConfig}};
}

std::span<const CResMenu::Item> CResMenu::Items(UINT id)
{
    switch (id)
    {
    case IDR_LISTMENU:
        return g_menu141;
    case IDR_CONFIGMENU:
        return g_menu196;
    default:
        return {};
    }
}

std::span<const CResMenu::Item> CResMenu::Popup(UINT id, size_t index)
{
    const std::span<const Item> items = Items(id);
    return index < items.size() ? items[index].popup : std::span<const Item>();
}
