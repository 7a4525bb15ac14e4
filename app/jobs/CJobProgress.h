#pragma once
#include <base/BaseTypes.h>

#include <string>

// What a run asks of its progress dialog. Creating it disables the main
// window and destroying it enables the window again; between drawings the
// position and stop calls let the user interface handle its events.
class CJobProgress
{
public:
    virtual ~CJobProgress() = default;

    virtual BOOL Create() = 0;
    virtual void SetCaption(const std::wstring& caption) = 0;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void SetFileText(const std::wstring& path) = 0;
    // Whether the user asked for the run to stop; each call answers once.
    virtual BOOL IsCancelled() = 0;
    virtual void DestroyWindow() = 0;
    // The plot run's second bar: what it does and over how many pages
    // (-1 while they are being found), and where it is.
    virtual void SetOperationText(const std::wstring& /*operation*/, int /*pages*/) {}
    virtual void SetPageRange(int /*lower*/, int /*upper*/) {}
    virtual void SetPagePos(int /*pos*/) {}
};
