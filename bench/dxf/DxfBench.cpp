// DXF read and write throughput and peak memory, on one core.
//
//   bench_dxf [--runs N]          generates the large drawing (about 20 MB) in
//                                 the temporary folder and measures it
//   bench_dxf --drawing FILE      measures FILE (kept)
//   bench_dxf --folder DIR        measures every .dxf in DIR, checking that
//                                 each one writes back as the same bytes
//   bench_dxf --polyline          measures only the polyline below
//   bench_dxf --crowded [N]       the safe save of a 100 KB drawing, 1,000
//                                 times, into an empty folder and into one
//                                 that holds N (20,000) other drawings: the
//                                 goal is the crowded save within 1.2 times
//                                 the other, as a batch over one large
//                                 folder must not slow with its size
//
// Peak memory is the maximum resident size of a child process that reads the
// drawing, changes a value and saves it, against the file's size. With
// dxflib, the time dxflib takes only to read the drawing is shown beside our
// whole round trip.
//
// Beside the drawing, a polyline of 10,000 vertices (arcs between every
// other pair) is moved and boxed: transformBy and getGeomExtents, which walk
// all its vertices.
#include <acdb/AcDbBlockTableRecord.h>
#include <acdb/AcDbDatabase.h>
#include <acdb/AcDbNewDrawing.h>
#include <acdb/AcDbPolyline.h>
#include "CBenchTimer.h"
#include "CDxfBenchDrawing.h"
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfReader.h>
#include <dxf/CDxfWriter.h>
#include <base/CFilePath.h>
#include <base/CCodePage.h>
#include <base/CSafeFile.h>

#ifdef RUNVALE_HAVE_DXFLIB
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
bool ReadDrawing(const std::string& path, CDxfDocument& doc)
{
    CDxfError error;
    if (CDxfReader::Read(CFilePath::FromNative(path), doc, error))
        return true;
    std::fprintf(stderr, "%s\n", CCodePage::Utf8(error.GetText()).c_str());
    return false;
}

bool SaveDrawing(const CDxfDocument& doc, const std::string& path)
{
    CDxfError error;
    if (CDxfWriter::Save(doc, CFilePath::FromNative(path), false, error))
        return true;
    std::fprintf(stderr, "%s\n", CCodePage::Utf8(error.GetText()).c_str());
    return false;
}

// The first coordinate of the first entity moves: a round trip that changes
// one value, as every batch operation does.
void ChangeOneValue(CDxfDocument& doc)
{
    CDxfSection* entities = doc.FindSection("ENTITIES");
    for (size_t i = 0; entities && i < entities->GetCount(); ++i)
    {
        CDxfObject* obj = entities->GetObject(i);
        size_t x = obj->Find(10);
        if (x != CDxfObject::npos)
        {
            obj->SetReal(x, obj->GetReal(x) + 1.0);
            return;
        }
    }
}

bool RoundTrip(const std::string& path, const std::string& out)
{
    CDxfDocument doc;
    if (!ReadDrawing(path, doc))
        return false;
    ChangeOneValue(doc);
    return SaveDrawing(doc, out);
}

// The high-water mark of this process's resident memory, in KB. It belongs to
// the process image since its exec, so a child started from this large
// process measures only itself (ru_maxrss would count the parent's pages).
long PeakKb()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::atol(line + 6);
    if (status)
        std::fclose(status);
    return kb;
}

// Peak memory (KB) of this program run with args, as the child reports it.
long ChildPeakKb(const std::string& args)
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return -1;
    self[n] = '\0';
    FILE* child = popen(("'" + std::string(self) + "' " + args).c_str(), "r");
    if (!child)
        return -1;
    long kb = -1;
    if (std::fscanf(child, "%ld", &kb) != 1)
        kb = -1;
    return pclose(child) == 0 ? kb : -1;
}

#ifdef RUNVALE_HAVE_DXFLIB
bool DxflibRead(const std::string& path)
{
    DL_Dxf dxf;
    DL_CreationAdapter adapter;
    return dxf.in(path, &adapter);
}
#endif

int MeasureDrawing(const std::string& path, int runs)
{
    double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::string out = path + ".out.dxf";
    CDxfDocument doc;
    std::printf("drawing        %s (%.1f MB)\n", path.c_str(), mb);
    double read = CBenchTimer::Best([&] { return ReadDrawing(path, doc); }, runs);
    if (read < 0)
        return 1;
    double toBytes = CBenchTimer::Best([&] { return !CDxfWriter::ToBytes(doc).empty(); }, runs);
    double save = CBenchTimer::Best([&] { return SaveDrawing(doc, out); }, runs);
    double trip = CBenchTimer::Best([&] { return RoundTrip(path, out); }, runs);
    std::printf("read           %8.1f ms  %7.1f MB/s\n", read * 1e3, mb / read);
    std::printf("write (memory) %8.1f ms  %7.1f MB/s\n", toBytes * 1e3, mb / toBytes);
    std::printf("write (save)   %8.1f ms  %7.1f MB/s   temporary file, fsync, rename\n", save * 1e3, mb / save);
    std::printf("round trip     %8.1f ms  %7.1f MB/s   read, change one value, save\n", trip * 1e3, mb / trip);
    long idle = ChildPeakKb("--idle");
    long peak = ChildPeakKb("--round-trip '" + path + "' '" + out + "'");
    std::printf("peak memory    %8.1f MB  (%.2f x the file; %.1f MB of it the process at rest)\n", peak / 1024.0,
                peak / 1024.0 / (mb / 1.048576), idle / 1024.0);
#ifdef RUNVALE_HAVE_DXFLIB
    double dxflib = CBenchTimer::Best([&] { return DxflibRead(path); }, std::min(runs, 3));
    std::printf("dxflib read    %8.1f ms  %7.1f MB/s   round trip takes %.2f of it\n", dxflib * 1e3, mb / dxflib,
                trip / dxflib);
#endif
    std::filesystem::remove(out);
    return 0;
}

const int kPolylineVertices = 10000;

// A polyline appended to a new drawing, its vertices written tag by tag as a
// file would hold them.
AcDbObjectId AddPolyline(AcDbDatabase& db)
{
    AcDbObjectId id;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* polyline = new AcDbPolyline();
    if (model->appendAcDbEntity(id, polyline) == Acad::eOk)
    {
        CDxfObject* obj = polyline->tags();
        obj->SetInt(obj->Find(90), kPolylineVertices);
        for (int i = 0; i < kPolylineVertices; ++i)
        {
            obj->AppendTag(10), obj->SetReal(obj->GetCount() - 1, i * 10.0);
            obj->AppendTag(20), obj->SetReal(obj->GetCount() - 1, (i % 7) * 3.0);
            obj->AppendTag(42), obj->SetReal(obj->GetCount() - 1, i % 2 ? 0.0 : 0.5);
        }
        polyline->close();
    }
    model->close();
    return id;
}

bool MovePolyline(AcDbObjectId id)
{
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForWrite) != Acad::eOk)
        return false;
    Acad::ErrorStatus es = polyline->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 0)));
    polyline->close();
    return es == Acad::eOk;
}

bool BoxPolyline(AcDbObjectId id)
{
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk)
        return false;
    AcDbExtents extents;
    Acad::ErrorStatus es = polyline->getGeomExtents(extents);
    polyline->close();
    return es == Acad::eOk;
}

int MeasurePolyline(int runs)
{
    AcDbDatabase db;
    if (db.readDxfBytes(AcDbNewDrawing::Bytes(false, "AC1015", "ANSI_936"), L"blank.dxf") != Acad::eOk)
        return 1;
    AcDbObjectId id = AddPolyline(db);
    double box = CBenchTimer::Best([&] { return BoxPolyline(id); }, runs);
    double move = CBenchTimer::Best([&] { return MovePolyline(id); }, runs);
    if (move < 0 || box < 0)
        return 1;
    std::printf("polyline       %d vertices: transformBy %.2f ms, extents %.2f ms\n", kPolylineVertices,
                move * 1e3, box * 1e3);
    return 0;
}

int MeasureFolder(const std::string& folder, int runs)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".dxf")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    double totalMb = 0, totalRead = 0, totalWrite = 0;
    int same = 0, failed = 0;
    for (const std::string& file : files)
    {
        double mb = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
        CDxfDocument doc;
        double read = CBenchTimer::Best([&] { return ReadDrawing(file, doc); }, runs);
        if (read < 0)
        {
            ++failed;
            continue;
        }
        std::string bytes;
        double write = CBenchTimer::Best([&] { bytes = CDxfWriter::ToBytes(doc); return true; }, runs);
        FILE* in = std::fopen(file.c_str(), "rb");
        std::string original(bytes.size() + 1, '\0');
        size_t n = in ? std::fread(original.data(), 1, original.size(), in) : 0;
        if (in)
            std::fclose(in);
        bool identical = n == bytes.size() && original.compare(0, n, bytes) == 0;
        same += identical;
        totalMb += mb, totalRead += read, totalWrite += write;
        std::printf("%-60s %8.3f MB  read %7.1f MB/s  write %7.1f MB/s  %s\n",
                    std::filesystem::path(file).filename().c_str(), mb, mb / read, mb / write,
                    identical ? "same bytes" : "DIFFERENT BYTES");
    }
    std::printf("%zu files, %.1f MB: read %.1f MB/s, write %.1f MB/s; %d written back as the same bytes, %d not read\n",
                files.size(), totalMb, totalMb / totalRead, totalMb / totalWrite, same, failed);
    return failed || same != static_cast<int>(files.size()) - failed ? 1 : 0;
}
}

// Milliseconds per safe save of bytes into folder, best of runs.
double SavesIn(const std::string& folder, const std::string& bytes, int runs)
{
    const int kSaves = 1000;
    const std::wstring target = CFilePath::FromNative(folder + "/drawing.dxf");
    double best = CBenchTimer::Best(
        [&] {
            std::wstring error;
            for (int i = 0; i < kSaves; ++i)
                if (!CSafeFile::WriteAll(target, bytes, error))
                    return false;
            return true;
        },
        runs);
    return best * 1000 / kSaves;
}

int MeasureCrowded(int others, int runs)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/runvale-crowded-" + std::to_string(getpid());
    const std::string empty = base + "/empty", crowded = base + "/crowded";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(crowded);
    for (int i = 0; i < others; ++i)
        std::ofstream(crowded + "/other" + std::to_string(i) + ".dxf") << "0\nEOF\n";
    const std::string bytes(100 * 1024, 'x');
    const double alone = SavesIn(empty, bytes, runs);
    const double among = SavesIn(crowded, bytes, runs);
    std::printf("safe save  %.3f ms alone  %.3f ms among %d drawings  %.2fx (goal 1.2x)  load %.2f\n", alone, among,
                others, among / alone, CBenchTimer::LoadAverage());
    std::filesystem::remove_all(base);
    return alone > 0 && among > 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--idle")
        return std::printf("%ld\n", PeakKb()) < 0;
    if (args.size() == 3 && args[0] == "--round-trip")
    {
        bool ok = RoundTrip(args[1], args[2]);
        std::printf("%ld\n", PeakKb());
        return ok ? 0 : 1;
    }
    CBenchTimer::PinToOneCore();
    int runs = 5;
    if (!args.empty() && args[0] == "--polyline")
        return MeasurePolyline(runs);
    if (!args.empty() && args[0] == "--crowded")
        return MeasureCrowded(args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 20000, runs);
    std::string drawing, folder;
    for (size_t i = 0; i + 1 < args.size(); i += 2)
    {
        if (args[i] == "--runs")
            runs = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--drawing")
            drawing = args[i + 1];
        else if (args[i] == "--folder")
            folder = args[i + 1];
    }
    if (!folder.empty())
        return MeasureFolder(folder, runs);
    if (!drawing.empty())
        return MeasureDrawing(drawing, runs);
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/runvale-bench-" + std::to_string(getpid()) + ".dxf";
    if (!CDxfBenchDrawing::Write(path))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    int rc = MeasureDrawing(path, runs);
    std::filesystem::remove(path);
    return rc | MeasurePolyline(runs);
}
