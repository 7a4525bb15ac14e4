// Each picture of the frame order dialog numbers its six frames in the very
// order the plug-in takes frames standing like them.
#include <framework/BatFrameBase.h>
#include <cadhost/CHostContext.h>
#include <pages/CFrameOrderPicture.h>

#include <gtest/gtest.h>

#include <algorithm>

TEST(FrameOrderPictureTest, EachPictureShowsTheOrderTheFramesAreTaken)
{
    CHostContext host;
    using Cell = CFrameOrderPicture::Cell;
    std::vector<Cell> cells;
    for (int row = 0; row < CFrameOrderPicture::kRows; ++row)
        for (int column = 0; column < CFrameOrderPicture::kColumns; ++column)
            cells.push_back({column, row});
    for (int sortType = 0; sortType < CFrameOrderPicture::kOrders; ++sortType)
    {
        // The picture's frames as drawing frames of 385 x 277, row 0 on top;
        // the upper corner's z names the cell.
        BatFrameBase frame;
        for (size_t i = 0; i < cells.size(); ++i)
        {
            const double x = cells[i].column * 400.0;
            const double y = (CFrameOrderPicture::kRows - 1 - cells[i].row) * 300.0;
            frame.m_LowerCorners.emplace_back(x, y, 0.0);
            frame.m_UpperCorners.emplace_back(x + 385, y + 277, static_cast<double>(i));
        }
        frame.SortFrames(sortType);
        std::vector<Cell> taken;
        for (const auto& corner : frame.m_UpperCorners)
            taken.push_back(cells[static_cast<size_t>(corner.z)]);
        EXPECT_EQ(CFrameOrderPicture::Order(sortType), taken) << sortType;
    }
    EXPECT_TRUE(CFrameOrderPicture::Order(8).empty());
    EXPECT_TRUE(CFrameOrderPicture::Order(-1).empty());
}
