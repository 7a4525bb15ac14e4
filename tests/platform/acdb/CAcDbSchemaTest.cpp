// A class's schema is the one place its fields are declared: a test-only
// entity with its own table gets its new tags, the place of a value set
// later, its accessors' codes and defaults from the rows alone. The row
// "added" stands for a field added to a class.
#include <acdb/AcDbEntity.h>
#include <acdb/AcDbSchema.h>
#include <dxf/CDxfGroupType.h>
#include <dxf/CDxfObject.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr std::string_view kSub = "AcDbGadget";
using F = AcDbField;

constexpr AcDbField kFields[] = {
    {kSub, "size", 40, F::kReal, 1.5, F::kNew},
    {kSub, "label", 1, F::kText, L"NONE"},
    {kSub, "anchor", 10, F::kPoint, {0, 0, 7}},
    {kSub, "style", 7, F::kText, L"STANDARD", F::kRead, 0, F::kTextStyle},
    {kSub, "added", 41, F::kReal, 2.5, F::kNew},
};

constexpr std::string_view kTypes[] = {"GADGET"};
constexpr AcDbSchema kSchema(kFields, kTypes);

class CTestGadget : public AcDbEntity
{
public:
    double size() const { return getReal(kSchema.Field("size")); }
    double added() const { return getReal(kSchema.Field("added")); }
    Acad::ErrorStatus setAdded(double value) { return putReal(kSchema.Field("added"), value); }
    std::wstring label() const { return getString(kSchema.Field("label")); }
    Acad::ErrorStatus setLabel(const std::wstring& text) { return putString(kSchema.Field("label"), text); }
    AcGePoint3d anchor() const { return getPoint(kSchema.Field("anchor")); }
    Acad::ErrorStatus setAnchor(const AcGePoint3d& p) { return putPoint(kSchema.Field("anchor"), p); }

protected:
    void newTags(NewTags& tags) const override
    {
        tags.emplace_back(0, L"GADGET");
        AcDbEntity::newTags(tags);
        kSchema.AddNew(tags);
    }
};

std::vector<std::pair<int, std::string>> CodesAndTexts(const CDxfObject& obj)
{
    std::vector<std::pair<int, std::string>> tags;
    for (size_t i = 0; i < obj.GetCount(); ++i)
        tags.emplace_back(obj.GetCode(i), std::string(obj.GetRaw(i)));
    return tags;
}
}

TEST(CAcDbSchema, NewTagsCarryTheNewRowsWithTheirDefaultsBehindTheMarker)
{
    CTestGadget gadget;
    std::vector<std::pair<int, std::string>> expected = {
        {CDxfGroupType::kSubclass, "AcDbEntity"}, {8, "0"}, {CDxfGroupType::kSubclass, "AcDbGadget"},
        {40, "1.5"}, {41, "2.5"}};
    std::vector<std::pair<int, std::string>> tags = CodesAndTexts(*gadget.tags());
    ASSERT_FALSE(tags.empty());
    tags.erase(tags.begin());   // the type
    EXPECT_EQ(tags, expected);
    EXPECT_EQ(gadget.dxfName(), "GADGET");
    EXPECT_DOUBLE_EQ(gadget.size(), 1.5);
    EXPECT_DOUBLE_EQ(gadget.added(), 2.5);
}

TEST(CAcDbSchema, AccessorsReadDefaultsAndInsertMissingValuesInRowOrder)
{
    CTestGadget gadget;
    EXPECT_EQ(gadget.label(), L"NONE");
    EXPECT_TRUE(gadget.anchor().isEqualTo(AcGePoint3d(0, 0, 7)));

    ASSERT_EQ(gadget.setLabel(L"A"), Acad::eOk);
    ASSERT_EQ(gadget.setAnchor(AcGePoint3d(1, 2, 3)), Acad::eOk);
    ASSERT_EQ(gadget.setAdded(4.0), Acad::eOk);
    std::vector<int> codes;
    const CDxfObject& obj = *gadget.tags();
    for (size_t i = obj.FindSubclass(kSub) + 1; i < obj.GetCount(); ++i)
        codes.push_back(obj.GetCode(i));
    EXPECT_EQ(codes, (std::vector<int>{40, 1, 10, 20, 30, 41}));
    EXPECT_EQ(gadget.label(), L"A");
    EXPECT_TRUE(gadget.anchor().isEqualTo(AcGePoint3d(1, 2, 3)));
    EXPECT_DOUBLE_EQ(gadget.added(), 4.0);
}

TEST(CAcDbSchema, WriteOrderRanksExpandPointsAndSkipOtherSubclasses)
{
    struct Case
    {
        std::string_view subclass;
        int code;
        int rank;
    };
    const Case cases[] = {
        {kSub, 40, 0}, {kSub, 1, 1}, {kSub, 10, 2}, {kSub, 20, 3}, {kSub, 30, 4},
        {kSub, 7, 5},  {kSub, 41, 6}, {kSub, 62, -1}, {"AcDbEntity", 40, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kSchema.Rank(c.subclass, c.code), c.rank) << c.subclass << " " << c.code;
}
