/*
 * Wraps the product's SystemParam registry key as typed options. Each named getter passes its
 * value name and default to ReadDword or ReadColor, and each setter passes to WriteDword or
 * WriteColor; these reach the base class's key access under HKEY_LOCAL_MACHINE. The object holds
 * only the key path, built in the constructor, so a read sees the latest write from any instance.
 * Window geometry is stored as position plus size, and two colour defaults come from the desktop
 * theme at the time of the read.
 */
#pragma once
#include <base/BaseTypes.h>
#include <shared/CQEXRegeditBase.h>

#include <string>

// A colour as the options store it: 0x00BBGGRR, red in the low byte.
using COLORREF = DWORD;

// The program's options, each a value of the product's "SystemParam" key.
// Nothing is kept here: every getter reads the registry anew and every
// setter writes at once, so an object lives for one call and any number of
// them agree. A missing key or value, or one stored with another type,
// reads as the option's default; a negative integer does too.
class CSystemParam : public CQEXRegeditBase
{
public:
    // The main window's normal rectangle.
    struct Rect
    {
        int left = 0;
        int top = 0;
        // right and bottom are not stored: LoadWindowRect derives them as left plus width and top
        // plus height.
        int right = 0;
        int bottom = 0;
    };

    // Builds the key path from the product key followed by "\SystemParam"; nothing is read here.
    CSystemParam();
    ~CSystemParam() override = default;

    const std::wstring& GetKeyPath() const { return m_strKeyPath; }

    // Reads a 32-bit integer. The default stands when the value is missing, of another type, or
    // negative: a stored -1 for CADSelTime reads as 60.
    int ReadDword(const std::wstring& name, int defaultValue) const;
    // Writes at once; a negative value is stored but reads back as the default.
    void WriteDword(const std::wstring& name, int value) const;
    // Unlike ReadDword, this returns any stored 32-bit value unchanged; only a missing or
    // differently typed value gives the default.
    COLORREF ReadColor(const std::wstring& name, COLORREF defaultValue) const;
    void WriteColor(const std::wstring& name, COLORREF value) const;

    // Stores the edges as position and size: (100, 50, 900, 650) stores 100, 50, 800, 600.
    void SaveWindowRect(int left, int top, int right, int bottom) const;
    // Stored 100, 50, 800, 600 gives right 900 and bottom 650. A negative stored width reads as 0,
    // which makes right equal left.
    Rect LoadWindowRect() const;

    // In each pair below, the getter's number is what a missing, mistyped or negative value reads
    // as.
    int GetCADSelTime() const { return ReadDword(L"CADSelTime", 60); }
    void SetCADSelTime(int value) const { WriteDword(L"CADSelTime", value); }
    int GetPlotWait() const { return ReadDword(L"PlotWait", 180); }
    void SetPlotWait(int value) const { WriteDword(L"PlotWait", value); }
    int GetTryAgain() const { return ReadDword(L"TryAgain", 5); }
    void SetTryAgain(int value) const { WriteDword(L"TryAgain", value); }
    int GetStartupTip() const { return ReadDword(L"StartupTip", 1); }
    void SetStartupTip(int value) const { WriteDword(L"StartupTip", value); }
    int GetTipIndex() const { return ReadDword(L"TipIndex", 1); }
    void SetTipIndex(int value) const { WriteDword(L"TipIndex", value); }
    int GetAutoCADSelUI() const { return ReadDword(L"AutoCADSelUI", 0); }
    void SetAutoCADSelUI(int value) const { WriteDword(L"AutoCADSelUI", value); }
    int GetCloseAutoCAD() const { return ReadDword(L"CloseAutoCAD", 0); }
    void SetCloseAutoCAD(int value) const { WriteDword(L"CloseAutoCAD", value); }
    int GetAskQuit() const { return ReadDword(L"AskQuit", 0); }
    void SetAskQuit(int value) const { WriteDword(L"AskQuit", value); }
    int GetQuitSave() const { return ReadDword(L"QuitSave", 2); }
    void SetQuitSave(int value) const { WriteDword(L"QuitSave", value); }
    int GetEmptyRun() const { return ReadDword(L"EmptyRun", 2); }
    void SetEmptyRun(int value) const { WriteDword(L"EmptyRun", value); }
    int GetBackUp() const { return ReadDword(L"BackUp", 1); }
    void SetBackUp(int value) const { WriteDword(L"BackUp", value); }
    int GetCADVersion() const { return ReadDword(L"CADVersion", 0); }
    void SetCADVersion(int value) const { WriteDword(L"CADVersion", value); }
    int GetDecrTime() const { return ReadDword(L"DecrTime", 1); }
    void SetDecrTime(int value) const { WriteDword(L"DecrTime", value); }
    int GetUseAutoCAD() const { return ReadDword(L"UseAutoCAD", 0); }
    void SetUseAutoCAD(int value) const { WriteDword(L"UseAutoCAD", value); }
    int GetShowPlotWaitUI() const { return ReadDword(L"ShowPlotWaitUI", 1); }
    void SetShowPlotWaitUI(int value) const { WriteDword(L"ShowPlotWaitUI", value); }
    int GetShowTryAgainUI() const { return ReadDword(L"ShowTryAgainUI", 1); }
    void SetShowTryAgainUI(int value) const { WriteDword(L"ShowTryAgainUI", value); }
    int GetFrameStatus() const { return ReadDword(L"FrameStatus", 0); }
    void SetFrameStatus(int value) const { WriteDword(L"FrameStatus", value); }
    int GetWindowStatus() const { return ReadDword(L"WindowStatus", 8); }
    void SetWindowStatus(int value) const { WriteDword(L"WindowStatus", value); }
    // Both sizes default to 0, so with nothing stored LoadWindowRect gives an empty rectangle at
    // 0, 0.
    int GetWindowWidth() const { return ReadDword(L"WindowWidth", 0); }
    void SetWindowWidth(int value) const { WriteDword(L"WindowWidth", value); }
    int GetWindowHeigh() const { return ReadDword(L"WindowHeigh", 0); }
    void SetWindowHeigh(int value) const { WriteDword(L"WindowHeigh", value); }
    int GetWindowPosx() const { return ReadDword(L"WindowPosx", 0); }
    void SetWindowPosx(int value) const { WriteDword(L"WindowPosx", value); }
    // The top edge has always been stored under this name.
    int GetWindowPosy() const { return ReadDword(L"GetWindowPosy", 0); }
    // The setter must keep the getter's value name, or the top edge saved by SaveWindowRect would
    // read back as 0.
    void SetWindowPosy(int value) const { WriteDword(L"GetWindowPosy", value); }
    int GetMenuTip() const { return ReadDword(L"MenuTip", 1); }
    void SetMenuTip(int value) const { WriteDword(L"MenuTip", value); }
    int GetMenuIcon() const { return ReadDword(L"MenuIcon", 1); }
    void SetMenuIcon(int value) const { WriteDword(L"MenuIcon", value); }
    int GetMenuAccel() const { return ReadDword(L"MenuAccel", 0); }
    void SetMenuAccel(int value) const { WriteDword(L"MenuAccel", value); }
    int GetMenuEnable() const { return ReadDword(L"MenuEnable", 0); }
    void SetMenuEnable(int value) const { WriteDword(L"MenuEnable", value); }
    int GetStatusTime() const { return ReadDword(L"StatusTime", 1); }
    void SetStatusTime(int value) const { WriteDword(L"StatusTime", value); }
    int GetStatusWork() const { return ReadDword(L"StatusWork", 1); }
    void SetStatusWork(int value) const { WriteDword(L"StatusWork", value); }
    int GetStatusTimeTotal() const { return ReadDword(L"StatusTimeTotal", 1); }
    void SetStatusTimeTotal(int value) const { WriteDword(L"StatusTimeTotal", value); }
    int GetListGrid() const { return ReadDword(L"ListGrid", 0); }
    void SetListGrid(int value) const { WriteDword(L"ListGrid", value); }
    int GetListFull() const { return ReadDword(L"ListFull", 1); }
    void SetListFull(int value) const { WriteDword(L"ListFull", value); }
    int GetListTip() const { return ReadDword(L"ListTip", 1); }
    void SetListTip(int value) const { WriteDword(L"ListTip", value); }
    int GetListStagger() const { return ReadDword(L"ListStagger", 1); }
    void SetListStagger(int value) const { WriteDword(L"ListStagger", value); }

    // Unset, these two follow the desktop's colours of the moment.
    COLORREF GetInfoBarBkColor() const { return ReadColor(L"InfoBarBkColor", ButtonShadowColor()); }
    // Once a colour is stored here, it replaces the theme's button shadow.
    void SetInfoBarBkColor(COLORREF value) const { WriteColor(L"InfoBarBkColor", value); }
    COLORREF GetInfoBarTxColor() const { return ReadColor(L"InfoBarTxColor", 0xFFFFFF); }
    void SetInfoBarTxColor(COLORREF value) const { WriteColor(L"InfoBarTxColor", value); }
    COLORREF GetListNormBkColor() const { return ReadColor(L"ListNormBkColor", 0xFFFFFF); }
    void SetListNormBkColor(COLORREF value) const { WriteColor(L"ListNormBkColor", value); }
    COLORREF GetListOddBkColor() const { return ReadColor(L"ListOddBkColor", 0xFFFFFF); }
    void SetListOddBkColor(COLORREF value) const { WriteColor(L"ListOddBkColor", value); }
    COLORREF GetListEvenBkColor() const { return ReadColor(L"ListEvenBkColor", 0xFFFFFF); }
    void SetListEvenBkColor(COLORREF value) const { WriteColor(L"ListEvenBkColor", value); }
    COLORREF GetListNormTxColor() const { return ReadColor(L"ListNormTxColor", 0); }
    void SetListNormTxColor(COLORREF value) const { WriteColor(L"ListNormTxColor", value); }
    COLORREF GetListOddTxColor() const { return ReadColor(L"ListOddTxColor", 0); }
    void SetListOddTxColor(COLORREF value) const { WriteColor(L"ListOddTxColor", value); }
    COLORREF GetListEvenTxColor() const { return ReadColor(L"ListEvenTxColor", 0); }
    void SetListEvenTxColor(COLORREF value) const { WriteColor(L"ListEvenTxColor", value); }
    // 0xFF0000 sets only the high, blue byte. TooltipColor's background is chosen to suit this
    // blue text.
    COLORREF GetMenuTipTxColor() const { return ReadColor(L"MenuTipTxColor", 0xFF0000); }
    void SetMenuTipTxColor(COLORREF value) const { WriteColor(L"MenuTipTxColor", value); }
    // The default is worked out on each read, so a theme change shows at once unless a colour is
    // stored.
    COLORREF GetMenuTipBkColor() const { return ReadColor(L"MenuTipBkColor", TooltipColor()); }
    void SetMenuTipBkColor(COLORREF value) const { WriteColor(L"MenuTipBkColor", value); }

    // The desktop's colours of button shadows and of tooltips' background
    // (one light enough for the tips' blue text).
    static COLORREF ButtonShadowColor();
    // Keeps the theme's tip background when its luma, (299 R + 587 G + 114 B) / 1000, reaches
    // kLightLuma; otherwise returns kPaleYellow. R = G = B = 40 gives luma 40 and the pale yellow,
    // and so does a missing theme colour, which reads as 0.
    static COLORREF TooltipColor();

private:
    // Threshold on the 0 to 255 luma scale; white gives 255 and is kept.
    static constexpr unsigned kLightLuma = 160;
    static constexpr COLORREF kPaleYellow = 0xE1FFFF;

    // Set once in the constructor; it is the object's only state.
    std::wstring m_strKeyPath;
};
