// The compiled-in pictures are PNG files of the sizes their users expect,
// each tool-bar strip has a picture per button, every command of the menus
// and tool bars has its prompt string, and the menus hold their items.
#include <res/CResAccel.h>
#include <res/CResMenu.h>
#include <res/CResPicture.h>
#include <res/CResString.h>
#include <res/CResToolBar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Width and height from a PNG's header, {0, 0} when the bytes are none.
std::pair<uint32_t, uint32_t> PngSize(std::string_view png)
{
    // The PNG signature fills bytes 0 to 7 and the IHDR chunk type bytes 12 to 15. The size check
    // of 24 keeps the height read at byte 20 in bounds. Anything shorter or different, including
    // an empty result from a failed lookup, gives {0, 0}.
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || png.substr(0, 8) != std::string_view(signature, 8) || png.substr(12, 4) != "IHDR")
        return {0, 0};
    // Reads four bytes big-endian, as PNG stores them. For example, bytes 00 00 01 90 give 400.
    // Each char is cast through uint8_t first so that high bytes are not sign-extended.
    auto word = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    // In IHDR the width sits at byte 16 and the height at byte 20.
    return {word(16), word(20)};
}

// Counts the strip's buttons by their nonzero ids, because the list that Buttons returns may hold
// zero entries.
size_t Buttons(UINT id)
{
    auto ids = CResToolBar::Buttons(id);
    return std::count_if(ids.begin(), ids.end(), [](UINT button) { return button != 0; });
}
}

TEST(ResTest, PicturesAreFoundByKindAndIdWithTheirSizes)
{
    // One expected picture: its kind, its id and the width and height its PNG header must give.
    struct Row
    {
        CResPicture::Kind kind;
        UINT id;
        uint32_t width, height;
    } rows[] = {
        {CResPicture::ICON, 135, 32, 32},       {CResPicture::ICON, 21040, 32, 32},
        {CResPicture::ICON, 21042, 16, 16},     {CResPicture::BITMAP, 134, 16, 16},
        {CResPicture::BITMAP, 17005, 160, 16},  {CResPicture::BITMAP, 114, 400, 240},
        {CResPicture::BITMAP, 139, 64, 16},     {CResPicture::BITMAP, CResPicture::IDB_HEADIMAGE, 32, 16},
        {CResPicture::TOOLBAR, 128, uint32_t(16 * Buttons(128)), 16},
        {CResPicture::TOOLBAR, 129, uint32_t(16 * Buttons(129)), 16},
    };
    // Every row is checked, even after a mismatch. Streaming the id labels the failing row.
    for (const Row& row : rows)
    {
        auto size = PngSize(CResPicture::Find(row.kind, row.id));
        EXPECT_EQ(size.first, row.width) << row.id;
        EXPECT_EQ(size.second, row.height) << row.id;
    }
    // These counts also fix the strips' expected widths above: 16 × 17 = 272 pixels for bar 128
    // and 16 × 20 = 320 for bar 129.
    EXPECT_EQ(Buttons(128), 17u);
    EXPECT_EQ(Buttons(129), 20u);
    // Id 130 names no tool bar here, so it has no buttons.
    EXPECT_TRUE(CResToolBar::Buttons(130).empty());
    // An id of another kind, or of none, finds nothing.
    EXPECT_TRUE(CResPicture::Find(CResPicture::BITMAP, 135).empty());
    // The lookup is keyed by kind as well as id, so bitmap 114 is not found as an icon.
    EXPECT_TRUE(CResPicture::Find(CResPicture::ICON, 114).empty());
    EXPECT_TRUE(CResPicture::Find(CResPicture::BITMAP, 17011).empty());
}

TEST(ResTest, EveryCommandHasItsPromptString)
{
    // Inclusive ranges of command ids. A pair with equal ends, such as {32798, 32798}, stands for
    // a single id.
    const std::pair<UINT, UINT> ranges[] = {
        {32775, 32786}, {32793, 32796}, {32798, 32798}, {32800, 32804}, {32809, 32817},
        {32821, 32825}, {32827, 32827}, {32831, 32841}, {32844, 32848}, {32856, 32862},
        {32865, 32868}, {57665, 57665}, {59392, 59393}};
    // The count is bumped with the id in the inner loop, so it ends as the total number of ids
    // tested.
    size_t count = 0;
    for (auto [first, last] : ranges)
        for (UINT id = first; id <= last; ++id, ++count)
        {
            const std::wstring text = CResString::Load(id);
            // rfind with position 0 matches only at the start, so this tests for the prefix.
            EXPECT_EQ(text.rfind(L"[紫檀木]", 0), 0u) << id;
            // The prefix is 5 wide characters long. Requiring more than 6 means at least two
            // characters must follow it.
            EXPECT_GT(text.size(), 6u) << id;
        }
    // 67 is the sum of the range lengths: 12 + 4 + 1 + 5 + 9 + 5 + 1 + 11 + 5 + 7 + 4 + 1 + 2.
    // Adding, dropping or mistyping a range changes it.
    EXPECT_EQ(count, 67u);
    // Every button of the tool bars has a short text behind its hint.
    for (UINT bar : {128u, 129u})
    {
        for (UINT id : CResToolBar::Buttons(bar))
        {
            if (id)
            {
                // For these prompts a newline separates the hint from the button's short text.
                // Zero ids are skipped because they load no string.
                EXPECT_NE(CResString::Load(id).find(L'\n'), std::wstring::npos) << id;
            }
        }
    }

    EXPECT_EQ(CResString::Load(32777), L"[紫檀木]向当前列表中添加图形文件，支持一次选择多个文件\n添加");
    EXPECT_EQ(CResString::Load(32781), L"[紫檀木]将列表中所有文件全部选中，快捷键为Ctrl+A\n全选");
    EXPECT_EQ(CResString::Load(32786), L"[紫檀木]打印当前列表中所有图形文件，并不修改原文件也不保存\n打印");
    EXPECT_EQ(CResString::Load(32817), L"[紫檀木]显示或隐藏主框架信息栏，信息栏提供操作步骤说明\n显隐信息栏");
    EXPECT_EQ(CResString::Load(32822), L"[紫檀木]加载紫檀木批量处理系统二次开发程序，由其他开发者提供\n加载");
    // This prompt has no newline part, unlike the command prompts checked around it.
    EXPECT_EQ(CResString::Load(32840), L"[紫檀木]列表文件保存时采用相对路径保存");
    EXPECT_EQ(CResString::Load(57665), L"[紫檀木]退出紫檀木批量处理系统，同时提示保存文档\n退出");
    EXPECT_EQ(CResString::Load(59392), L"[紫檀木]显示或隐藏标准工具栏，工具栏提供常用操作按纽\n显隐工具栏");
    // 32821's button text follows a backslash, so the hint is the whole text.
    EXPECT_EQ(CResString::Load(32821).find(L'\n'), std::wstring::npos);
    EXPECT_NE(CResString::Load(32821).find(L'\\'), std::wstring::npos);

    // Each id lies just outside a range above, or is 0, and must load an empty string rather than
    // a neighbour's text.
    for (UINT id : {0u, 32774u, 32787u, 32797u, 32799u, 32818u, 32842u, 32869u, 57664u, 59394u})
        EXPECT_TRUE(CResString::Load(id).empty()) << id;
}

namespace
{
// A pop-up's items, one text each: "id text", with " ✓" when the item takes a
// check mark, "|" for a separator, "> text" for a pop-up.
std::vector<std::wstring> Rows(std::span<const CResMenu::Item> items)
{
    // Rows are built in item order, so comparing these vectors also checks the order and the
    // separators.
    std::vector<std::wstring> rows;
    for (const CResMenu::Item& item : items)
    {
        if (item.IsSeparator())
            rows.push_back(L"|");
        else if (item.IsPopup())
            rows.push_back(L"> " + std::wstring(item.text));
        else
            rows.push_back(std::to_wstring(item.id) + L" " + item.text + (item.checkable ? L" ✓" : L""));
    }
    return rows;
}

// The first vector is taken by value, so appending to it leaves the caller's vector unchanged.
std::vector<std::wstring> Joined(std::vector<std::wstring> first, const std::vector<std::wstring>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
}

// The list's menu: the two context menus, the sort orders (also the tool
// bar's drop-down), the path modes of saving, and the four status-bar menus.
TEST(ResTest, ListMenuHoldsItsEightPopups)
{
    // Listed in menu order, not numeric order: 32833 comes before 32831.
    const std::vector<std::wstring> sort = {
        L"32833 ↓文件路径优先，文件名称其次", L"32834 ↑文件路径优先，文件名称其次",
        L"32831 ↓文件名称优先，文件路径其次", L"32832 ↑文件名称优先，文件路径其次",
        L"32835 ↓结果信息（文本方式）",       L"32836 ↑结果信息（文本方式）",
        L"32837 ↓结果信息（数值方式）",       L"32838 ↑结果信息（数值方式）",
        L"32857 ↓文件状态图标（列表图标）",   L"32858 ↑文件状态图标（列表图标）",
    };
    // The last row is the pop-up that opens the sort orders.
    const std::vector<std::wstring> view = {
        L"32777 添加图形文件(&I)", L"32804 添加文件目录(&P)", L"32812 读入列表文件(&R)", L"32778 删除图形文件(&D)",
        L"|",
        L"32779 图形文件上移(&T)", L"32780 图形文件下移(&D)",
        L"|",
        L"32781 选择全部文件(&A)", L"32776 反选图形文件(&U)", L"32839 选择指定文件(&F)", L"32844 选择同名文件(&S)",
        L"32856 选择同类文件(&S)",
        L"|",
        L"32821 输出结果信息(&F)", L"> 排序",
    };
    // Index is the pop-up's position in the menu's top level; text is its title.
    struct Popup
    {
        size_t index;
        const wchar_t* text;
        std::vector<std::wstring> rows;
    };
    // The second context menu is the first one preceded by two open commands and a separator.
    const Popup popups[] = {
        {CResMenu::LIST_VIEW, L"视图(1)", view},
        {CResMenu::LIST_VIEW_OPEN, L"视图(2)", Joined({L"32801 打开选定文件(&O)", L"32802 打开所在目录(&O)", L"|"}, view)},
        {CResMenu::LIST_SORT, L"排序", sort},
        {CResMenu::LIST_PATH_MODE, L"路径", {L"32840 相对路径(&R) ✓", L"32841 绝对路径(&A) ✓"}},
        {CResMenu::LIST_ADD, L"添加",
         {L"32777 添加图形文件(&I)", L"32804 添加文件目录(&P)", L"32812 读入列表文件(&R)", L"32778 删除图形文件(&D)"}},
        {CResMenu::LIST_SELECT, L"选择",
         {L"32781 选择全部文件(&A)", L"32776 反选图形文件(&U)", L"32839 选择指定文件(&F)", L"32844 选择同名文件(&S)",
          L"32856 选择同类文件(&S)"}},
        {CResMenu::LIST_TIME, L"时间", {L"32861 当前时间(&C) ✓", L"32862 启动时间(&T) ✓", L"32848 参数设置(&O)"}},
        {CResMenu::LIST_HELP, L"帮助",
         {L"32814 系统帮助主题(&H)", L"32847 显示日积月累(&T)", L"|", L"32823 紫檀木工作室(&I)",
          L"32824 发送电子邮件(&E)", L"32825 检测最新版本(&U)"}},
    };

    const auto menu = CResMenu::Items(CResMenu::IDR_LISTMENU);
    // Stopping here on a count mismatch keeps the indexing below from running past the end.
    ASSERT_EQ(menu.size(), std::size(popups));
    for (const Popup& popup : popups)
    {
        SCOPED_TRACE(popup.text);
        ASSERT_LT(popup.index, menu.size());
        EXPECT_TRUE(menu[popup.index].IsPopup());
        EXPECT_EQ(std::wstring(menu[popup.index].text), popup.text);
        // Popup(menu, index) gives the items of one top-level pop-up, which are compared row by
        // row with the expected text.
        EXPECT_EQ(Rows(CResMenu::Popup(CResMenu::IDR_LISTMENU, popup.index)), popup.rows);
    }

    // Both context menus end in the sort orders' own pop-up.
    for (size_t index : {size_t(CResMenu::LIST_VIEW), size_t(CResMenu::LIST_VIEW_OPEN)})
    {
        const auto items = CResMenu::Popup(CResMenu::IDR_LISTMENU, index);
        // Guards the call to back() on the next line.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(Rows(items.back().popup), sort);
        // Comparing the data() pointers shows that the trailing pop-up shares LIST_SORT's storage,
        // not just equal rows.
        EXPECT_EQ(items.back().popup.data(), CResMenu::Popup(CResMenu::IDR_LISTMENU, CResMenu::LIST_SORT).data());
    }

    // Every command there has its prompt string.
    for (const CResMenu::Item& popup : menu)
        for (const CResMenu::Item& item : popup.popup)
            for (const CResMenu::Item& command : item.IsPopup() ? item.popup : std::span(&item, 1))
                if (!command.IsSeparator())
                {
                    // The loops reach one level below each item. A pop-up's children are walked,
                    // and a plain command is wrapped in a one-element span.
                    EXPECT_FALSE(CResString::Load(command.id).empty()) << command.id;
                }

    // An unknown menu id, or an index past the last pop-up, yields an empty span instead of
    // failing.
    EXPECT_TRUE(CResMenu::Items(142).empty());
    EXPECT_TRUE(CResMenu::Popup(CResMenu::IDR_LISTMENU, std::size(popups)).empty());
    EXPECT_TRUE(CResMenu::Popup(142, 0).empty());
}

// The main menu as the system lists it, pop-up by pop-up; every command in
// it has its prompt, and each batch operation sits in it once.
TEST(ResTest, MainMenuHoldsItsSixPopups)
{
    struct Popup
    {
        const wchar_t* text;
        std::vector<std::wstring> rows;
    };
    const Popup popups[] = {
        {L"文件(&F)",
         {L"32785 新建列表文件(&N)", L"32784 打开列表文件(&O)", L"|", L"32782 保存列表文件(&S)",
          L"32783 另存列表文件(&A)", L"|", L"32848 系统参数设置(&O)", L"32810 指定图形平台(&C)",
          L"32821 输出结果信息(&F)", L"|", L"> 最近打开文件(&L)", L"|", L"57665 退出批量处理(&X)"}},
        {L"编辑(&E)",
         {L"32777 添加图形文件(&I)", L"32804 添加文件目录(&P)", L"32812 读入列表文件(&R)", L"32778 删除图形文件(&D)",
          L"|", L"32779 图形文件上移(&T)", L"32780 图形文件下移(&D)", L"|", L"32781 选择全部文件(&A)",
          L"32776 反选图形文件(&U)", L"32839 选择指定文件(&F)", L"32844 选择同名文件(&S)", L"32856 选择同类文件(&S)",
          L"|", L"32811 文件自动排序(&S)", L"32813 增加文件序号(&N)"}},
        {L"操作(&D)",
         {L"32786 打印图形文件(&P)", L"|", L"32815 统计图幅个数(&N)", L"32800 拆分图形文件(&E)",
          L"32794 输出图形文件(&E)", L"> 处理图幅信息(&M)", L"32846 批量处理签名(&A)", L"32809 提取图纸目录(&C)", L"|",
          L"32775 清理图形文件(&U)", L"32845 文件预览保存(&V)", L"32803 外部参照管理(&X)", L"32867 批量替换图块(&B)",
          L"|", L"32798 替换文本内容(&T)", L"32865 修改文本样式(&S)", L"32866 修改单行文本(&G)", L"|",
          L"32795 运行指定命令(&R)", L"32796 用户定制命令(&D)"}},
        {L"扩展(&E)", {L"32822 加载应用程序(&L)"}},
        {L"查看(&V)",
         {L"59392 显示工具栏(&T) ✓", L"59393 显示状态栏(&S) ✓", L"32817 显示信息栏(&I) ✓", L"|",
          L"32859 自适应列宽(&A) ✓", L"32860 全屏总列宽(&C) ✓", L"32793 最合适列宽(&W)"}},
        {L"帮助(&H)",
         {L"32814 系统帮助主题(&H)", L"32847 显示日积月累(&T)", L"|", L"32823 紫檀木工作室(&I)",
          L"32824 发送电子邮件(&E)", L"32825 检测最新版本(&U)"}},
    };
    const auto menu = CResMenu::Items(CResMenu::IDR_MAINFRAME);
    ASSERT_EQ(menu.size(), std::size(popups));
    // Pop-ups are matched by position, so a reordered menu fails here.
    for (size_t i = 0; i < menu.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::wstring(menu[i].text), popups[i].text);
        EXPECT_EQ(Rows(CResMenu::Popup(CResMenu::IDR_MAINFRAME, i)), popups[i].rows);
    }
    // Item 10 of the file pop-up is its nested pop-up. Its first item is a separator.
    EXPECT_EQ(Rows(CResMenu::Popup(CResMenu::IDR_MAINFRAME, CResMenu::MAIN_FILE)[10].popup),
              (std::vector<std::wstring>{L"|", L"32827 文件列表设置(&S)"}));
    // Item 5 of the operations pop-up is the nested pop-up holding the two expression commands.
    EXPECT_EQ(Rows(CResMenu::Popup(CResMenu::IDR_MAINFRAME, CResMenu::MAIN_OPERATE)[5].popup),
              (std::vector<std::wstring>{L"32816 符号表达式(&M)", L"32868 公式表达式(&D)"}));
    for (const CResMenu::Item& popup : menu)
        for (const CResMenu::Item& item : popup.popup)
            for (const CResMenu::Item& command : item.IsPopup() ? item.popup : std::span(&item, 1))
                if (!command.IsSeparator())
                {
                    // Same one-level walk as for the list menu: every command in the main menu
                    // must load a prompt.
                    EXPECT_FALSE(CResString::Load(command.id).empty()) << command.id;
                }
}

TEST(ResTest, TheMainWindowsKeys)
{
    std::vector<std::wstring> keys;
    // The entries of accelerator table 128 are joined as "id key", in the order the table returns
    // them.
    for (const CResAccel::Entry& entry : CResAccel::Entries(128))
        keys.push_back(std::to_wstring(entry.id) + L" " + entry.key);
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"32786 Ctrl+P", L"32798 Ctrl+R", L"32843 F11", L"32842 Shift+F11"}));
    EXPECT_STREQ(CResAccel::KeyOf(128, 32798), L"Ctrl+R");
    // A command with no key gets nullptr, not an empty string.
    EXPECT_EQ(CResAccel::KeyOf(128, 32775), nullptr);
    // Table 129 holds no keys.
    EXPECT_TRUE(CResAccel::Entries(129).empty());
}
