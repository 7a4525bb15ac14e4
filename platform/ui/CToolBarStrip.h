#pragma once
#include <wx/bitmap.h>

#include <vector>

// A tool-bar resource: one picture holding the buttons' images side by
// side, square, in button order, and the buttons' command ids (the system's
// ids; 0 is a separator, which has no image).
class CToolBarStrip
{
public:
    static constexpr int ImageSize = 16;

    CToolBarStrip() = default;
    CToolBarStrip(const wxBitmap& images, std::vector<int> buttons);

    bool IsOk() const { return m_images.IsOk(); }
    const std::vector<int>& GetButtons() const { return m_buttons; }
    // The image of a command, wxNullBitmap when the strip has none for it.
    wxBitmap ImageOf(int commandId) const;

private:
    wxBitmap m_images;
    std::vector<int> m_buttons;
};
