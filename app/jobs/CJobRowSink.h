#pragma once
#include <string>

// Row statuses a job reports; the list shows them as its status images.
enum
{
    JOB_ROW_RESET = 0,     // every row: no image of a run, no result text
    JOB_ROW_WORKING = 1,
    JOB_ROW_FAILED = 2,    // failed, or nothing done
    JOB_ROW_DONE = 3,
};

// Where a job reports its rows: the list view. Each call is handled before
// it returns, so what a row shows is up to date before the job goes on.
class CJobRowSink
{
public:
    virtual ~CJobRowSink() = default;

    virtual void OnJobStatus(int row, int status) = 0;
    virtual void OnJobResult(int row, const std::wstring& text) = 0;
    // The row's file now has another name (its entry holds it): the list
    // names files that its file no longer names until it is saved.
    virtual void OnJobRenamed(int row) = 0;
};
