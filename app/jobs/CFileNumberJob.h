#pragma once
#include <jobs/CBatchJob.h>

#include <string>

// "增加文件序号": renames every listed file so that its name carries a
// number, in list order. It works on the file system alone: no host, no
// drawing opened, no command sent.
class CFileNumberJob : public CBatchJob
{
public:
    CFileNumberJob();
    ~CFileNumberJob() override = default;

    // The numbering dialog, then the question; on Yes the six values are
    // written. FALSE for Cancel or No, with nothing written.
    BOOL DoUI() override;
    // FALSE when DoUI is, or there is no list to number.
    BOOL Run() override;

    // The list's entries, the same array as m_pFiles but writable: a renamed
    // file's entry takes its new name, so later operations find it.
    CFileEntryArray* m_pEntries = nullptr;

    int m_nType = 0;
    std::wstring m_strTemp = L"*";
    int m_nLen = 0;
    std::wstring m_strStart = L"0";
    int m_nPDType = 0;
    std::wstring m_strNVal;

protected:
    // Between the checks and the rename: another process may make the
    // target there, and the rename must still not replace it.
    virtual void BeforeRename(const std::wstring& /*from*/, const std::wstring& /*to*/) {}

private:
    struct Outcome
    {
        int status;
        std::wstring text;
        bool renamed = false;
    };

    Outcome NumberFile(int index, CFileEntry& entry);
    Outcome RenameFile(CFileEntry& entry, const std::wstring& name);
    std::wstring NewName(int index, const std::wstring& name) const;
    void WriteValues();
    // Writable for us, and by its owner: a read-only file is left alone
    // even by root, who could write it.
    static BOOL IsWritableFile(const std::wstring& path);
    static BOOL PathExists(const std::wstring& path);
};
