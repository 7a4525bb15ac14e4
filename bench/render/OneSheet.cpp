// The one-sheet run's own process: it reads the drawing, has the render
// engine draw the first sheet (the first 211 entities of model space) and
// writes the PNG file; its drawing time goes to a text file. It links only
// what drawing a sheet needs, as the script it is measured against imports
// only ezdxf and matplotlib.
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <base/CFilePath.h>
#include <render/CRenderEngine.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s drawing.dxf picture.png timing.txt\n", argv[0]);
        return 2;
    }
    AcDbDatabase db;
    if (db.readDwgFile(CFilePath::FromNative(argv[1])) != Acad::eOk)
        return 1;
    CRenderRequest request;
    request.database = &db;
    request.space = db.modelSpaceId();
    request.lower = AcGePoint3d(-1, -1, 0);
    request.upper = AcGePoint3d(386, 278, 0);
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk)
        return 1;
    std::unique_ptr<AcDbBlockTableRecordIterator> it = model->newIterator();
    model->close();
    constexpr size_t kPerSheet = 211;
    for (; !it->done() && request.ids.size() < kPerSheet; it->step())
        request.ids.push_back(it->objectId());
    const auto start = std::chrono::steady_clock::now();
    std::FILE* picture = std::fopen(argv[2], "wb");
    if (!picture)
        return 1;
    std::set<std::wstring> skipped;
    std::wstring error;
    const bool drawn = CRenderEngine::Render(
        request, [picture](const char* data, size_t size) { return std::fwrite(data, 1, size, picture) == size; },
        skipped, error);
    const bool written = std::fclose(picture) == 0;
    std::ofstream(argv[3]) << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return drawn && written ? 0 : 1;
}
