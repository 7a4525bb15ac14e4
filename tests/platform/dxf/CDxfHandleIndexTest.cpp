// The handle table against a plain map: inserts, handle changes and removals
// in random order, through the table's growth and its clusters; also with
// room reserved before the first insert or part-way, when the table is
// rebuilt around what it holds.
#include <dxf/CDxfDocument.h>
#include <dxf/CDxfHandleIndex.h>

#include <gtest/gtest.h>

#include <map>
#include <random>

TEST(CDxfHandleIndex, AgreesWithAMapThroughInsertsAndRemovals)
{
    const struct
    {
        int reserveAt;   // before this insert; -1: never
        size_t room;
    } cases[] = {{-1, 0}, {0, 6000}, {2500, 20000}, {2500, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reserveAt);
        CDxfDocument doc;
        CDxfHandleIndex index;
        std::map<uint64_t, CDxfObject*> model;
        std::mt19937 random(7);
        std::vector<CDxfObject*> objects;
        for (int i = 0; i < 6000; ++i)
        {
            if (i == c.reserveAt)
                index.Reserve(c.room);
            CDxfObject* obj = doc.CreateObject("POINT");
            // Clustered handles (runs, and multiples of a large power of two)
            // make long probe chains.
            uint64_t handle = i % 3 ? 0x100 + random() % 4000 : (uint64_t(random() % 64) << 40) + 1;
            ASSERT_TRUE(obj->SetObjectHandle(handle));
            objects.push_back(obj);
            bool fresh = !model.count(handle);
            EXPECT_EQ(index.Insert(*obj), fresh);
            if (fresh)
                model[handle] = obj;
            if (random() % 3 == 0 && !model.empty())
            {
                auto it = model.begin();
                std::advance(it, random() % model.size());
                index.Erase(*it->second, it->first);
                model.erase(it);
            }
        }
        for (CDxfObject* obj : objects)
        {
            uint64_t handle = obj->GetObjectHandle();
            auto it = model.find(handle);
            EXPECT_EQ(index.Find(handle), it == model.end() ? nullptr : it->second);
        }
        EXPECT_EQ(index.Find(0), nullptr);
    }
}
