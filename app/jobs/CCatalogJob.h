#pragma once
#include <jobs/CFrameJob.h>
#include <shared/CatalogProfile.h>

#include <string>
#include <vector>

class CJobOpener;

// Builds the drawing catalog: QUT_TQTZML appends the sheets of every listed
// drawing to QUTCatalog.txt; the job then reads the lines back, sorts,
// merges and numbers them, and writes the catalog as a text file or a
// workbook, opened for the user.
class CCatalogJob : public CFrameJob
{
public:
    // One line of the catalog.
    struct Entry
    {
        std::wstring number;
        std::wstring name;
        std::wstring info;
        int count = 1;
    };

    CCatalogJob();
    ~CCatalogJob() override = default;

    BOOL DoUI() override;
    BOOL Run() override;

    // The steps after the loop, on the entries in catalog order.
    // Sheet numbers by their leading integer; equal keys keep their order.
    static void SortEntries(std::vector<Entry>& entries);
    // Later entries with a sheet number already seen go into the first one,
    // which keeps its place.
    static void MergeEntries(std::vector<Entry>& entries);
    // "%d" or "%d～%d" per entry from the first page on.
    static std::vector<std::wstring> NumberPages(const std::vector<Entry>& entries, int firstPage);
    // One line of the file without its line end; false for an empty or
    // TAB-less line, which is skipped.
    static bool ParseLine(std::wstring line, Entry& entry);
    // Where the workbook goes: where the person keeps documents
    // ($XDG_DOCUMENTS_DIR), else the home folder; FALSE, with why, when
    // neither is a folder.
    static BOOL DocumentsFolder(std::wstring& folder, std::wstring& why);

    CJobOpener* m_pOpener = nullptr;   // null opens nothing
    int m_nNewSheets = 3;              // sheets of a new workbook, as Excel's default

private:
    BOOL CreateCatalog();
    BOOL ReadCatalog(std::vector<Entry>& entries);
    BOOL WriteText(const std::vector<Entry>& entries, const std::vector<std::wstring>& pages);
    void WriteWorkbook(const std::vector<Entry>& entries, const std::vector<std::wstring>& pages);
    void Open(const std::wstring& path);
    BOOL Tell(const std::wstring& what, const std::wstring& reason);

    std::wstring m_strCatalog;
    int m_nFiles = 0;
    int m_nSheets = 0;
};
