#pragma once
#include <framework/BatFrameBase.h>

#include <functional>
#include <span>
#include <string>

// The sheet commands that write one file per frame (export, split): where
// the files go, how they are named and the number of the next one, which
// runs on from drawing to drawing through PageIndex.
class BatOutputBase : public BatFrameBase
{
public:
    BatOutputBase() = default;
    // Writes PageIndex back, so that the next drawing numbers on.
    ~BatOutputBase() override;

    // One file of a frame's window, lower-left and upper-right, to name.
    using WriteSheet =
        std::function<void(const AcGePoint3d& lower, const AcGePoint3d& upper, const std::wstring& name)>;

    int IndexType = 0;
    std::wstring FileTitle;
    std::wstring FilePath;
    int PageIndex = 0;
    // Sheets numbered but not written: their name was taken, or the host
    // made no file.
    int FailCount = 0;
    // Of those, the ones whose name was taken, and the ones whose window
    // held nothing the host could select.
    int TakenCount = 0;
    int EmptyCount = 0;
    // Why the first sheet whose file could not be made was not, as the
    // system says it; empty when nothing said.
    std::wstring FailReason;

protected:
    // IndexType, FileTitle, FilePath; PageIndex is read apart, after what a
    // command reads in between.
    void ReadNamingParameters();
    static std::span<const CProfileBinding<BatOutputBase>> NamingBindings();
    void ReadPageIndex();
    // Whether the sheet numbered PageIndex can be counted: the number after
    // it must fit. A sheet beyond says so on the command line and is left
    // out, never numbered from 0 again.
    bool CanNumberSheet() const;
    // The output name for the current PageIndex.
    std::wstring OutputFileName(const std::wstring& extension) const;
    // Zooms to every frame's window and has write make its file. Every
    // sheet takes a number, so one taken name costs that sheet alone: it is
    // named on the command line and counted in FailCount, as is a sheet the
    // host made no file for (a turned frame's says why: its window cannot
    // take it); the counts are written once the walk ends. A
    // naming that would write outside its folder writes nothing and says
    // why. false only when the layouts cannot be listed.
    bool WriteSheets(const std::wstring& extension, const WriteSheet& write);

private:
    // The three counts and the reason into the profile.
    void WriteFailures();
    // Whether the window selects nothing, as the host's window selection
    // for the sheet's file would.
    static bool WindowIsEmpty(const AcGePoint3d& lower, const AcGePoint3d& upper);
};
