// The compiled-in pictures are PNG files of the sizes their users expect,
// each tool-bar strip has a picture per button, and every command of the
// menus and tool bars has its prompt string.
#include <res/CResPicture.h>
#include <res/CResString.h>
#include <res/CResToolBar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace
{
// Width and height from a PNG's header, {0, 0} when the bytes are none.
std::pair<uint32_t, uint32_t> PngSize(std::string_view png)
{
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || png.substr(0, 8) != std::string_view(signature, 8) || png.substr(12, 4) != "IHDR")
        return {0, 0};
    auto word = [&](size_t at) {
        return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
               uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
    };
    return {word(16), word(20)};
}

size_t Buttons(UINT id)
{
    auto ids = CResToolBar::Buttons(id);
    return std::count_if(ids.begin(), ids.end(), [](UINT button) { return button != 0; });
}
}

TEST(ResTest, PicturesAreFoundByKindAndIdWithTheirSizes)
{
    struct Row
    {
        CResPicture::Kind kind;
        UINT id;
        uint32_t width, height;
    } rows[] = {
        {CResPicture::ICON, 135, 32, 32},       {CResPicture::ICON, 21040, 32, 32},
        {CResPicture::ICON, 21042, 16, 16},     {CResPicture::BITMAP, 134, 16, 16},
        {CResPicture::BITMAP, 17005, 160, 16},  {CResPicture::BITMAP, 114, 400, 240},
        {CResPicture::TOOLBAR, 128, uint32_t(16 * Buttons(128)), 16},
        {CResPicture::TOOLBAR, 129, uint32_t(16 * Buttons(129)), 16},
    };
    for (const Row& row : rows)
    {
        auto size = PngSize(CResPicture::Find(row.kind, row.id));
        EXPECT_EQ(size.first, row.width) << row.id;
        EXPECT_EQ(size.second, row.height) << row.id;
    }
    EXPECT_EQ(Buttons(128), 17u);
    EXPECT_EQ(Buttons(129), 20u);
    EXPECT_TRUE(CResToolBar::Buttons(130).empty());
    // An id of another kind, or of none, finds nothing.
    EXPECT_TRUE(CResPicture::Find(CResPicture::BITMAP, 135).empty());
    EXPECT_TRUE(CResPicture::Find(CResPicture::ICON, 114).empty());
    EXPECT_TRUE(CResPicture::Find(CResPicture::BITMAP, 17011).empty());
}

TEST(ResTest, EveryCommandHasItsPromptString)
{
    const std::pair<UINT, UINT> ranges[] = {
        {32775, 32786}, {32793, 32796}, {32798, 32798}, {32800, 32804}, {32809, 32817},
        {32821, 32825}, {32827, 32827}, {32831, 32841}, {32844, 32848}, {32856, 32862},
        {32865, 32868}, {57665, 57665}, {59392, 59393}};
    size_t count = 0;
    for (auto [first, last] : ranges)
        for (UINT id = first; id <= last; ++id, ++count)
        {
            const std::wstring text = CResString::Load(id);
            EXPECT_EQ(text.rfind(L"[紫檀木]", 0), 0u) << id;
            EXPECT_GT(text.size(), 6u) << id;
        }
    EXPECT_EQ(count, 67u);
    // Every button of the tool bars has a short text behind its hint.
    for (UINT bar : {128u, 129u})
    {
        for (UINT id : CResToolBar::Buttons(bar))
        {
            if (id)
            {
                EXPECT_NE(CResString::Load(id).find(L'\n'), std::wstring::npos) << id;
            }
        }
    }

    EXPECT_EQ(CResString::Load(32777), L"[紫檀木]向当前列表中添加图形文件，支持一次选择多个文件\n添加");
    EXPECT_EQ(CResString::Load(32781), L"[紫檀木]将列表中所有文件全部选中，快捷键为Ctrl+A\n全选");
    EXPECT_EQ(CResString::Load(32786), L"[紫檀木]打印当前列表中所有图形文件，并不修改原文件也不保存\n打印");
    EXPECT_EQ(CResString::Load(32817), L"[紫檀木]显示或隐藏主框架信息栏，信息栏提供操作步骤说明\n显隐信息栏");
    EXPECT_EQ(CResString::Load(32822), L"[紫檀木]加载紫檀木批量处理系统二次开发程序，由其他开发者提供\n加载");
    EXPECT_EQ(CResString::Load(32840), L"[紫檀木]列表文件保存时采用相对路径保存");
    EXPECT_EQ(CResString::Load(57665), L"[紫檀木]退出紫檀木批量处理系统，同时提示保存文档\n退出");
    EXPECT_EQ(CResString::Load(59392), L"[紫檀木]显示或隐藏标准工具栏，工具栏提供常用操作按纽\n显隐工具栏");
    // 32821's button text follows a backslash, so the hint is the whole text.
    EXPECT_EQ(CResString::Load(32821).find(L'\n'), std::wstring::npos);
    EXPECT_NE(CResString::Load(32821).find(L'\\'), std::wstring::npos);

    for (UINT id : {0u, 32774u, 32787u, 32797u, 32799u, 32818u, 32842u, 32869u, 57664u, 59394u})
        EXPECT_TRUE(CResString::Load(id).empty()) << id;
}
