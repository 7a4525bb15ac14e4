#pragma once
#include <jobs/CBatchJob.h>
#include <shared/CProfileSchema.h>

#include <memory>
#include <span>

// The batch operations of the main menu, one row each: the command that
// starts it, its menu text, whether it asks for a backup first, the profile
// its parameters live in and how its job is made. The menu, the tool bars
// and the launcher all read this one table.
class CJobCatalog
{
public:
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
};
