#pragma once
#include <base/AcDbExtents.h>
#include <acdb/AcDbObjectId.h>
#include <acdb/Acad.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Small drawings made by the tests. Entities are written as R2000 tags
// (with subclass markers); an R12 drawing drops the markers. The builder
// gives every object its handle and, from R2000 on, its owner.
class AcDbDatabase;
class CDxfObject;

class CAcDbFixture
{
public:
    using Tags = std::vector<std::pair<int, std::string>>;

    struct Block
    {
        std::string name;
        Tags entities;
        double baseX = 0.0;
        double baseY = 0.0;
        int flags = 0;
        std::string path;
    };

    struct Layer
    {
        std::string name;
        int color = 7;
        int flags = 0;
    };

    struct Drawing
    {
        Tags model;
        Tags paper;                       // of the first paper layout
        std::vector<Block> blocks;
        std::vector<Layer> layers;        // besides "0"
        std::vector<std::string> linetypes;   // dashed ones, besides the three every drawing has
        std::map<std::string, std::string> layerLinetypes;   // Continuous unless named here
        std::vector<std::pair<std::string, std::string>> styles;   // name and font, besides Standard
        std::vector<std::string> apps;        // besides ACAD
        double insbaseX = 0.0;
        double insbaseY = 0.0;
        // Paper layouts in dictionary order with their tab orders; the
        // first is the shown paper space (*Paper_Space).
        std::vector<std::pair<std::string, int>> layouts = {{"Layout1", 1}};
        int tilemode = 1;
        // The layout dictionary names model space after the paper layouts, as
        // a dictionary sorted by name does ("Layout1" before "Model").
        bool modelLayoutLast = false;
        std::string eol = "\r\n";
    };

    static std::string R2000(const Drawing& drawing);
    static std::string R12(const Drawing& drawing);
    // An R2000 drawing (one paper layout, CR LF) as LibreDWG writes its R14
    // conversion: $ACADVER AC1014, the spaces' records named "*U" and "*U1"
    // while their BLOCKs say *MODEL_SPACE and *PAPER_SPACE. Unlinked, neither
    // the records nor the layouts point at each other. Owner only: paper
    // space keeps its names, model space's record and BLOCK are both "*U",
    // the record points at no layout and the model layout at a handle no
    // object has, so only the entities' owner tells model space. No layouts:
    // the same without layout objects, as LibreDWG's R14 example has it.
    enum class Spaces
    {
        kLinked,
        kUnlinked,
        kOwnerOnly,
        kNoLayouts,
    };
    static std::string MisnamedSpaces(const std::string& r2000, Spaces spaces = Spaces::kLinked);

    static Tags Line(double x1, double y1, double x2, double y2, const std::string& layer = "0");
    // A title-block frame: a block of the rectangle from the origin.
    static Block Frame(const std::string& name = "TK", double width = 385, double height = 277);
    static Tags Circle(double x, double y, double r, bool mirrored = false);
    // A filled square (SOLID) of side size centred on x, y, in colour.
    static Tags Square(double x, double y, double size, int color = 7);
    // A lightweight polyline through the vertices.
    static Tags Polyline(const std::vector<std::pair<double, double>>& vertices, bool closed);
    static Tags Arc(double x, double y, double r, double start, double end);
    static Tags Text(double x, double y, double height, const std::string& text, const Tags& more = {});
    static Tags Insert(const std::string& block, double x, double y, double sx = 1, double sy = 1,
                       double rotation = 0, const Tags& more = {});
    // An attribute of the reference before it, and the end of its
    // attributes.
    static Tags Attrib(const std::string& tag, const std::string& value);
    static Tags SeqEnd();
    static Tags Join(std::initializer_list<Tags> parts);

    // Entities that carry their own points and nothing the database draws
    // them with (HELIX, MESH, TOLERANCE, OLE2FRAME, SHAPE, SECTIONOBJECT),
    // one of each kind as AutoCAD writes it, with the box worked out by hand
    // from what it carries: a helix by its control points, a mesh and a
    // section by their vertices, an OLE frame by its corners, a tolerance by
    // its rows (two text heights high, a text height per symbol) and a shape
    // by the square of its size. The text height is the drawing's Standard
    // dimension style's, 2.5.
    struct OwnPointsEntity
    {
        const char* type;
        Tags tags;
        double x0, y0, x1, y1;
    };
    static std::vector<OwnPointsEntity> OwnPointsEntities();
    static std::string Num(double value);

    // Runs /usr/bin/python3 with ezdxf; false (and nothing) when ezdxf is not
    // there. "audit": one line per file, "OK <error count> <errors>" or
    // "FAIL <exception>". "bbox": one line per layout, "<file> <layout>
    // <flag> xmin ymin zmin xmax ymax zmax" or "<file> <layout> <flag> empty",
    // the flag "text" when the layout shows text or entities whose box ezdxf
    // guesses, else "plain". "names": one line per file, "<file> OK
    // <TYPE:name>|..." with the names of its layers, text styles and blocks
    // (UTF-8), sorted.
    static bool Ezdxf(const std::string& mode, const std::vector<std::string>& files,
                      std::vector<std::string>& lines);
    // Runs a python3-ezdxf script that makes drawings in folder (its first
    // argument); false when ezdxf is not there. A script that fails leaves
    // its drawings missing.
    static bool EzdxfMake(const std::string& script, const std::string& folder);

    // Every handle-valued group code (330-369, 390-399, 480/481, 1005 in
    // extended data) that points at no object of the drawing, as "<type>
    // <code>" (the second of a kind "<type> <code> #2", and so on), so that
    // a changed drawing compares with its input.
    static std::set<std::string> DanglingPointers(const AcDbDatabase& db);
    // Hard pointers an object sets (not null), by group code: what a copy
    // into another drawing keeps set. Soft pointers and extended data's
    // handles to objects that stay behind are cleared.
    static std::map<int, int> HardPointers(const CDxfObject& obj);
    // The entities of a block in its order, the type of an object, and the
    // block's first entity of a type (null when it has none).
    static std::vector<AcDbObjectId> Entities(AcDbObjectId block);
    static std::string Type(AcDbObjectId id);
    static AcDbObjectId FirstOf(AcDbObjectId block, const std::string& type);
    // Opens the object for writing and erases it.
    static Acad::ErrorStatus Erase(AcDbObjectId id);
    // Saves db as name in a new folder, reads the file back with ezdxf and
    // expects no more audit errors than the drawing before (the bytes
    // before) had; answers the saved file's path.
    static std::string ExpectEzdxfClean(AcDbDatabase& db, const std::string& before, const std::string& name);
};
