/*
 * Captures the reports of CQEXDSDebuging for as long as an instance lives. It installs Record as
 * the observer, keeps the previous observer and restores it on destruction. Reports go into one
 * static vector, which the constructor clears. Copying is deleted, so the previous observer is
 * restored only once.
 */
#pragma once
#include <shared/CQEXDSDebuging.h>

#include <string>
#include <vector>

// Records what the registry access reports while a test runs.
class CRegReportLog
{
public:
    struct Report
    {
        std::wstring message, className, operation, code;
    };

    // Clears reports left from earlier instances before the new observer is installed.
    CRegReportLog() { s_reports.clear(); m_previous = CQEXDSDebuging::SetObserver(&Record); }
    ~CRegReportLog() { CQEXDSDebuging::SetObserver(m_previous); }
    CRegReportLog(const CRegReportLog&) = delete;
    CRegReportLog& operator=(const CRegReportLog&) = delete;

    const std::vector<Report>& Reports() const { return s_reports; }
    // The one code reported, "" when nothing was, "many" when several were.
    std::wstring Code() const
    {
        if (s_reports.empty())
            return L"";
        return s_reports.size() == 1 ? s_reports[0].code : L"many";
    }
    void Clear() { s_reports.clear(); }

private:
    // Static so it can serve as the observer without an object, which is why the reports live in a
    // static vector.
    static void Record(const std::wstring& message, const std::wstring& className,
                       const std::wstring& operation, const std::wstring& code)
    {
        s_reports.push_back({message, className, operation, code});
    }

    // An inline static member, defined here so the header needs no source file.
    static inline std::vector<Report> s_reports;
    CQEXDSDebuging::Observer m_previous = nullptr;
};
