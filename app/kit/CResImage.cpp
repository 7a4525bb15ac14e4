/*
 * Turns the program's embedded PNG pictures into wx bitmaps and icons through one decoder. An id
 * with no bytes, or bytes that do not decode, gives an invalid result.
 */
#include <kit/CResImage.h>

#include <res/CResPicture.h>

#include <wx/image.h>
#include <wx/mstream.h>

namespace
{
wxBitmap Decode(CResPicture::Kind kind, UINT id)
{
    std::string_view bytes = CResPicture::Find(kind, id);
    if (bytes.empty())
        return wxBitmap();
    // The PNG handler is added on first use, so decoding never depends on another caller having
    // registered it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}
}

wxBitmap CResImage::LoadBitmap(UINT id)
{
    return Decode(CResPicture::BITMAP, id);
}

wxIcon CResImage::LoadIcon(UINT id)
{
    wxIcon icon;
    wxBitmap bitmap = Decode(CResPicture::ICON, id);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

wxBitmap CResImage::LoadToolBar(UINT id)
{
    return Decode(CResPicture::TOOLBAR, id);
}
