#pragma once
#include <jobs/CBatchJob.h>
#include <shared/CProfileSchema.h>

#include <memory>
#include <span>

class CJobSheet;
class wxWindow;

// The batch operations of the main menu, one row each: the command that
// starts it, its menu text, whether it asks for a backup first, the profile
// its parameters live in, how its job and its sheet are made and which
// progress dialog it reports to. The menu, the tool bars and the launcher
// all read this one table.
class CJobCatalog
{
public:
    struct Entry;
    // The plot sheet asks its job for the host's device and page names, so
    // a sheet is made for the job it will serve.
    using SheetMaker = std::unique_ptr<CJobSheet> (*)(wxWindow* parent, CBatchJob& job);
    enum ProgressKind
    {
        kFileProgress,   // one bar over the drawings
        kPlotProgress,   // drawings and pages, with pause and stop
    };

    struct Entry
    {
        int nMenuId;
        const wchar_t* caption;          // the menu text
        const wchar_t* backup;           // the operation the backup question names; null: no question
        const CProfileSchema* profile;   // null: none of its own
        std::unique_ptr<CBatchJob> (*make)();
        // Works on the listed files alone: it needs no host, refuses an
        // empty list outright and leaves the step hint as it is.
        bool bFilesOnly = false;
        // Its parameter sheet over the main window; null leaves the
        // launcher's own sheet, the saved parameters taken as they are
        // when it has none.
        SheetMaker makeSheet = nullptr;
        ProgressKind progress = kFileProgress;

        // Whether a CAD host must be connected before it starts.
        bool NeedsHost() const { return !bFilesOnly; }
    };

    static std::span<const Entry> Entries();
    // The row of the command; null when no batch operation has that id.
    static const Entry* Find(int menuId);

private:
    template <class Job>
    static std::unique_ptr<CBatchJob> Make()
    {
        return std::make_unique<Job>();
    }
    template <class Sheet>
    static std::unique_ptr<CJobSheet> MakeSheet(wxWindow* parent, CBatchJob&);
    template <class Sheet>
    static std::unique_ptr<CJobSheet> MakeJobSheet(wxWindow* parent, CBatchJob& job);
};
