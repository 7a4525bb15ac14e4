#pragma once

// The controls of a page as its enabling rules reach them, by control id.
class CPageControls
{
public:
    virtual ~CPageControls() = default;

    virtual void EnableControl(int id, bool enable) = 0;
    virtual void ShowControl(int id, bool show) = 0;
    // A text control that can be read but not typed into.
    virtual void SetControlWritable(int id, bool writable) = 0;
};
