/*
 * Builds a new drawing database by reading the drawing layer's metric new-drawing bytes under the
 * given name; when it is refused, gives null and the database's error text.
 */
#include <cadhost/CHostBlankDrawing.h>

#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbNewDrawing.h>

std::shared_ptr<AcDbDatabase> CHostBlankDrawing::Create(const std::wstring& name, std::wstring& error)
{
    auto database = std::make_shared<AcDbDatabase>();
    if (database->readDxfBytes(Bytes(), name) == Acad::eOk)
        return database;
    error = database->lastErrorText();
    return nullptr;
}

std::string CHostBlankDrawing::Bytes()
{
    return AcDbNewDrawing::Metric("ANSI_936");
}
