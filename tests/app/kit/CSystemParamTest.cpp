/*
 * Checks the option store that keeps program settings as values under one registry key in
 * HKEY_LOCAL_MACHINE: its key path, defaults while nothing is stored, REG_DWORD round trips for
 * every integer and colour option, the fallback for negative or text values, and the window
 * rectangle's conversion between corners and position plus size. SetUp gives every test a fresh
 * registry database, so no test reads what another wrote. Two tables pair each option's value name
 * and default with pointers to its getter and setter, so one loop covers them all.
 */
#include <kit/CSystemParam.h>
#include <base/CCodePage.h>
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
class CSystemParamTest : public testing::Test
{
protected:
    // An empty registry database per test, so the defaults test finds no key left by an earlier
    // one.
    void SetUp() override { CTestEnv::NewRegistry(); }

    // The stored registry type and 32 bits of the value, REG_NONE when missing.
    static DWORD Stored(const std::wstring& name, DWORD& bits)
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, CSystemParam().GetKeyPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return REG_NONE;
        DWORD type = REG_NONE;
        DWORD size = sizeof(bits);
        const LONG status = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&bits), &size);
        RegCloseKey(key);
        // A failed query, including one for a value longer than four bytes, is reported as
        // REG_NONE, like a missing value.
        return status == ERROR_SUCCESS ? type : REG_NONE;
    }

    // Stores the option as text instead of a DWORD, so its getter meets a value of the wrong type.
    static void StoreText(const std::wstring& name, const std::wstring& text)
    {
        ASSERT_TRUE(CQEXRegeditBase::WriteKeyVal(HKEY_LOCAL_MACHINE, CSystemParam().GetKeyPath(), name,
                                                 CQEXRegeditBase::TypeString, &text, TRUE));
    }
};

// One integer option: its registry value name, what the getter returns when nothing is stored, and
// pointers to its getter and setter, called through .*.
struct IntOption
{
    const wchar_t* name;
    int defaultValue;
    int (CSystemParam::*get)() const;
    void (CSystemParam::*set)(int) const;
};

// The names are the registry value names and are used exactly as they stand, since Stored reads
// them directly.
const IntOption kIntOptions[] = {
    {L"CADSelTime", 60, &CSystemParam::GetCADSelTime, &CSystemParam::SetCADSelTime},
    {L"PlotWait", 180, &CSystemParam::GetPlotWait, &CSystemParam::SetPlotWait},
    {L"TryAgain", 5, &CSystemParam::GetTryAgain, &CSystemParam::SetTryAgain},
    {L"StartupTip", 1, &CSystemParam::GetStartupTip, &CSystemParam::SetStartupTip},
    {L"TipIndex", 1, &CSystemParam::GetTipIndex, &CSystemParam::SetTipIndex},
    {L"AutoCADSelUI", 0, &CSystemParam::GetAutoCADSelUI, &CSystemParam::SetAutoCADSelUI},
    {L"CloseAutoCAD", 0, &CSystemParam::GetCloseAutoCAD, &CSystemParam::SetCloseAutoCAD},
    {L"AskQuit", 0, &CSystemParam::GetAskQuit, &CSystemParam::SetAskQuit},
    {L"QuitSave", 2, &CSystemParam::GetQuitSave, &CSystemParam::SetQuitSave},
    {L"EmptyRun", 2, &CSystemParam::GetEmptyRun, &CSystemParam::SetEmptyRun},
    {L"BackUp", 1, &CSystemParam::GetBackUp, &CSystemParam::SetBackUp},
    {L"CADVersion", 0, &CSystemParam::GetCADVersion, &CSystemParam::SetCADVersion},
    {L"DecrTime", 1, &CSystemParam::GetDecrTime, &CSystemParam::SetDecrTime},
    {L"UseAutoCAD", 0, &CSystemParam::GetUseAutoCAD, &CSystemParam::SetUseAutoCAD},
    {L"ShowPlotWaitUI", 1, &CSystemParam::GetShowPlotWaitUI, &CSystemParam::SetShowPlotWaitUI},
    {L"ShowTryAgainUI", 1, &CSystemParam::GetShowTryAgainUI, &CSystemParam::SetShowTryAgainUI},
    {L"FrameStatus", 0, &CSystemParam::GetFrameStatus, &CSystemParam::SetFrameStatus},
    {L"WindowStatus", 8, &CSystemParam::GetWindowStatus, &CSystemParam::SetWindowStatus},
    {L"WindowWidth", 0, &CSystemParam::GetWindowWidth, &CSystemParam::SetWindowWidth},
    {L"WindowHeigh", 0, &CSystemParam::GetWindowHeigh, &CSystemParam::SetWindowHeigh},
    {L"WindowPosx", 0, &CSystemParam::GetWindowPosx, &CSystemParam::SetWindowPosx},
    {L"GetWindowPosy", 0, &CSystemParam::GetWindowPosy, &CSystemParam::SetWindowPosy},
    {L"MenuTip", 1, &CSystemParam::GetMenuTip, &CSystemParam::SetMenuTip},
    {L"MenuIcon", 1, &CSystemParam::GetMenuIcon, &CSystemParam::SetMenuIcon},
    {L"MenuAccel", 0, &CSystemParam::GetMenuAccel, &CSystemParam::SetMenuAccel},
    {L"MenuEnable", 0, &CSystemParam::GetMenuEnable, &CSystemParam::SetMenuEnable},
    {L"StatusTime", 1, &CSystemParam::GetStatusTime, &CSystemParam::SetStatusTime},
    {L"StatusWork", 1, &CSystemParam::GetStatusWork, &CSystemParam::SetStatusWork},
    {L"StatusTimeTotal", 1, &CSystemParam::GetStatusTimeTotal, &CSystemParam::SetStatusTimeTotal},
    {L"ListGrid", 0, &CSystemParam::GetListGrid, &CSystemParam::SetListGrid},
    {L"ListFull", 1, &CSystemParam::GetListFull, &CSystemParam::SetListFull},
    {L"ListTip", 1, &CSystemParam::GetListTip, &CSystemParam::SetListTip},
    {L"ListStagger", 1, &CSystemParam::GetListStagger, &CSystemParam::SetListStagger},
};

// A colour option in the same shape, with COLORREF values and accessors.
struct ColorOption
{
    const wchar_t* name;
    COLORREF defaultValue;
    COLORREF (CSystemParam::*get)() const;
    void (CSystemParam::*set)(COLORREF) const;
};

// The two defaults taken from the desktop are read when the table is used.
std::vector<ColorOption> ColorOptions()
{
    return {
        {L"InfoBarBkColor", CSystemParam::ButtonShadowColor(), &CSystemParam::GetInfoBarBkColor,
         &CSystemParam::SetInfoBarBkColor},
        {L"InfoBarTxColor", 0xFFFFFF, &CSystemParam::GetInfoBarTxColor, &CSystemParam::SetInfoBarTxColor},
        {L"ListNormBkColor", 0xFFFFFF, &CSystemParam::GetListNormBkColor, &CSystemParam::SetListNormBkColor},
        {L"ListOddBkColor", 0xFFFFFF, &CSystemParam::GetListOddBkColor, &CSystemParam::SetListOddBkColor},
        {L"ListEvenBkColor", 0xFFFFFF, &CSystemParam::GetListEvenBkColor, &CSystemParam::SetListEvenBkColor},
        {L"ListNormTxColor", 0, &CSystemParam::GetListNormTxColor, &CSystemParam::SetListNormTxColor},
        {L"ListOddTxColor", 0, &CSystemParam::GetListOddTxColor, &CSystemParam::SetListOddTxColor},
        {L"ListEvenTxColor", 0, &CSystemParam::GetListEvenTxColor, &CSystemParam::SetListEvenTxColor},
        {L"MenuTipTxColor", 0xFF0000, &CSystemParam::GetMenuTipTxColor, &CSystemParam::SetMenuTipTxColor},
        {L"MenuTipBkColor", CSystemParam::TooltipColor(), &CSystemParam::GetMenuTipBkColor,
         &CSystemParam::SetMenuTipBkColor},
    };
}

TEST_F(CSystemParamTest, TheKeyIsTheProductsSystemParam)
{
    // The whole path is compared; Stored opens it under HKEY_LOCAL_MACHINE.
    EXPECT_EQ(CSystemParam().GetKeyPath(), L"SOFTWARE\\紫檀木工作室\\紫檀木批量处理系统\\SystemParam");
}

// A fresh machine: every option its default, and reading creates nothing.
TEST_F(CSystemParamTest, WithoutTheKeyEveryOptionIsItsDefault)
{
    const CSystemParam options;
    for (const IntOption& o : kIntOptions)
        EXPECT_EQ((options.*o.get)(), o.defaultValue) << CCodePage::Utf8(o.name);
    for (const ColorOption& o : ColorOptions())
        EXPECT_EQ((options.*o.get)(), o.defaultValue) << CCodePage::Utf8(o.name);
    // After every getter has run, the key still does not exist.
    EXPECT_FALSE(CQEXRegeditBase::KeyExists(HKEY_LOCAL_MACHINE, options.GetKeyPath()));
}

// Each setter writes a REG_DWORD under the option's own name, which its
// getter, and only its getter, reads back at once through a new object.
TEST_F(CSystemParamTest, EachOptionRoundTripsAsADwordUnderItsName)
{
    // The integer options get 1000, 1001 and so on through 1032 for the 33 entries; the colours
    // continue the count, the first getting 0x010203 x 34 = 0x224466 and the last 0x010203 x 43 =
    // 0x2B5681.
    int n = 0;
    for (const IntOption& o : kIntOptions)
        (CSystemParam().*o.set)(1000 + n++);
    for (const ColorOption& o : ColorOptions())
        (CSystemParam().*o.set)(static_cast<COLORREF>(0x010203 * ++n));
    // n is reset so the checks rebuild the same sequence; since every option has a distinct value,
    // a getter that read another option's name would fail here.
    n = 0;
    for (const IntOption& o : kIntOptions)
    {
        const int value = 1000 + n++;
        DWORD bits = 0;
        EXPECT_EQ(Stored(o.name, bits), static_cast<DWORD>(REG_DWORD)) << CCodePage::Utf8(o.name);
        EXPECT_EQ(bits, static_cast<DWORD>(value)) << CCodePage::Utf8(o.name);
        EXPECT_EQ((CSystemParam().*o.get)(), value) << CCodePage::Utf8(o.name);
    }
    for (const ColorOption& o : ColorOptions())
    {
        const COLORREF value = static_cast<COLORREF>(0x010203 * ++n);
        DWORD bits = 0;
        EXPECT_EQ(Stored(o.name, bits), static_cast<DWORD>(REG_DWORD)) << CCodePage::Utf8(o.name);
        EXPECT_EQ(bits, value) << CCodePage::Utf8(o.name);
        EXPECT_EQ((CSystemParam().*o.get)(), value) << CCodePage::Utf8(o.name);
    }
}

// A negative integer, or an option stored as text, reads as the default; a
// colour with every bit set is a colour and comes back as stored.
TEST_F(CSystemParamTest, NegativeOrTextValuesReadAsTheDefault)
{
    const CSystemParam options;
    // The setter stores -1, yet it reads back as the default 180, while 0 reads back as 0.
    options.SetPlotWait(-1);
    EXPECT_EQ(options.GetPlotWait(), 180);
    options.SetPlotWait(0);
    EXPECT_EQ(options.GetPlotWait(), 0);
    // A text "9" under TryAgain reads as its default 5, not as 9.
    StoreText(L"TryAgain", L"9");
    EXPECT_EQ(options.GetTryAgain(), 5);
    StoreText(L"CADSelTime", L"30");
    EXPECT_EQ(options.GetCADSelTime(), 60);
    // Text under a colour's name reads as that colour's default, 0 for ListOddTxColor.
    StoreText(L"ListOddTxColor", L"255");
    EXPECT_EQ(options.GetListOddTxColor(), 0u);
    // Unlike the integer -1 above, a colour with all 32 bits set comes back unchanged.
    options.SetListEvenBkColor(0xFFFFFFFF);
    EXPECT_EQ(options.GetListEvenBkColor(), 0xFFFFFFFFu);
    options.SetAutoCADSelUI(5);
    EXPECT_EQ(options.GetAutoCADSelUI(), 5);
}

// The rectangle is kept as left, top, width and height; a window left of or
// above the primary monitor comes back at 0 on that axis, its size kept.
TEST_F(CSystemParamTest, TheWindowRectangleKeepsItsSize)
{
    const CSystemParam options;
    // Given as corners, (10, 20)-(810, 620) is stored as position 10, 20 and size 800 x 600.
    options.SaveWindowRect(10, 20, 810, 620);
    EXPECT_EQ(options.GetWindowPosx(), 10);
    EXPECT_EQ(options.GetWindowPosy(), 20);
    EXPECT_EQ(options.GetWindowWidth(), 800);
    EXPECT_EQ(options.GetWindowHeigh(), 600);
    CSystemParam::Rect rect = options.LoadWindowRect();
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 810);
    EXPECT_EQ(rect.bottom, 620);
    // Left -1600 and right -800 give width 800, top -30 and bottom 570 give height 600; loading
    // moves the origin to 0, 0 and keeps the size, giving 0, 0 to 800, 600.
    options.SaveWindowRect(-1600, -30, -800, 570);
    rect = options.LoadWindowRect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 800);
    EXPECT_EQ(rect.bottom, 600);
}
}
