/*
 * Cuts a command's image out of the strip's picture, chosen by the command's place among the
 * buttons.
 */
#include <ui/CToolBarStrip.h>

CToolBarStrip::CToolBarStrip(const wxBitmap& images, std::vector<int> buttons)
    : m_images(images), m_buttons(std::move(buttons))
{
}

wxBitmap CToolBarStrip::ImageOf(int commandId) const
{
    if (commandId == 0 || !IsOk())
        return wxNullBitmap;
    int image = 0;
    for (int button : m_buttons)
    {
        if (button == commandId)
        {
            const wxRect cell(image * ImageSize, 0, ImageSize, ImageSize);
            if (cell.GetRight() >= m_images.GetWidth() || cell.GetBottom() >= m_images.GetHeight())
                return wxNullBitmap;
            return m_images.GetSubBitmap(cell);
        }
        // Separators have no cell: with buttons { 10, 0, 11 }, command 11 takes cell 1, x 16 to
        // 31.
        if (button != 0)
            ++image;
    }
    return wxNullBitmap;
}
