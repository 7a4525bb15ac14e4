// cadhost at its console fed generated drawings whose blocks nest in hostile
// ways (deep chains, references multiplying at every level, blocks inserting
// each other, absurd scales and array counts) for a bounded time: ZOOM E and
// SAVEAS of each must end, the host must live, and nothing but the files it
// was asked to write may change. The seed is fixed, so a failure repeats.
#include "CAcDbFixture.h"
#include "CHostRun.h"
#include "CTestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>

namespace
{
using F = CAcDbFixture;

const char* const kScales[] = {"1", "-1", "2", "0.5", "0", "1e300", "-1e-300", "3"};
const char* const kAngles[] = {"0", "90", "30", "45", "180", "1e20", "-270"};
const char* const kCounts[] = {"1", "2", "1000000000", "0", "-5"};

F::Tags Reference(std::mt19937& rng, int target)
{
    F::Tags tags = F::Insert("B" + std::to_string(target), rng() % 7, rng() % 5);
    for (auto& tag : tags)
    {
        if (tag.first == 41 || tag.first == 42)
            tag.second = kScales[rng() % std::size(kScales)];
        if (tag.first == 50)
            tag.second = kAngles[rng() % std::size(kAngles)];
    }
    if (rng() % 6 == 0)
        tags.insert(tags.end(), {{70, kCounts[rng() % std::size(kCounts)]}, {71, kCounts[rng() % std::size(kCounts)]},
                                 {44, "1"}, {45, "1"}});
    return tags;
}

// A chain of blocks about as deep as the bound; levels that each insert the
// level below two or three times; or references to any lower block. Now and
// then a reference goes to the block itself or a higher one (a cycle).
F::Drawing Hostile(std::mt19937& rng)
{
    F::Drawing d;
    enum { Chain, Fan, Random } shape = static_cast<decltype(Chain)>(rng() % 3);
    int blocks = shape == Chain ? 900 + static_cast<int>(rng() % 300) : 2 + static_cast<int>(rng() % 40);
    for (int i = 0; i < blocks; ++i)
    {
        F::Tags entities = F::Line(0, 0, 1, rng() % 3);
        int references = shape == Chain ? 1 : shape == Fan ? 2 + static_cast<int>(rng() % 2) : static_cast<int>(rng() % 4);
        for (int r = 0; r < references && i > 0; ++r)
        {
            int target = shape == Random ? static_cast<int>(rng() % i) : i - 1;
            if (rng() % 50 == 0)
                target = static_cast<int>(rng() % blocks);
            F::Tags reference = Reference(rng, target);
            entities.insert(entities.end(), reference.begin(), reference.end());
        }
        F::Block block;
        block.name = "B" + std::to_string(i);
        block.entities = entities;
        d.blocks.push_back(block);
    }
    d.model = F::Join({F::Insert("B" + std::to_string(blocks - 1), 0, 0), F::Circle(0, 0, 1)});
    return d;
}

std::map<std::string, std::string> Snapshot(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        files[entry.path().filename().string()] = CTestEnv::ReadFile(entry.path().string());
    return files;
}
}

TEST(HostHostileDrawingTest, PathologicalNestingNeverCrashesHangsOrWritesElsewhere)
{
    CTestEnv::NewRegistry();
    std::mt19937 rng(15);
    auto start = std::chrono::steady_clock::now();
    int drawings = 0;
    for (int batch = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(12); ++batch)
    {
        std::string dir = CTestEnv::NewFolder("hostile");
        std::string input;
        std::vector<std::string> saved;
        for (int i = 0; i < 3; ++i, ++drawings)
        {
            std::string name = dir + "/in" + std::to_string(i) + ".dxf";
            CTestEnv::WriteFile(name, F::R2000(Hostile(rng)));
            saved.push_back("out" + std::to_string(i) + ".dxf");
            input += "OPEN\n" + name + "\nZOOM E\nSAVEAS\n" + dir + "/" + saved.back() + "\nCLOSE\n";
        }
        auto before = Snapshot(dir);
        std::string output;
        int code = -1;
        ASSERT_TRUE(CHostRun::Run({CADHOST}, input, output, code, 60)) << "batch " << batch << " hung:\n" << output;
        ASSERT_EQ(code, 0) << "batch " << batch << ":\n" << output;
        auto after = Snapshot(dir);
        for (const std::string& name : saved)
            after.erase(name);
        ASSERT_EQ(after, before) << "batch " << batch;
    }
    EXPECT_GE(drawings, 3);
}
