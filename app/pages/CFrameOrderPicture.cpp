/*
 * Turns an order index into the sequence of frame cells for its picture, using the walk that
 * kWalks holds for that order.
 */
#include <pages/CFrameOrderPicture.h>

#include <cstddef>

const std::array<CFrameOrderPicture::Walk, CFrameOrderPicture::kOrders> CFrameOrderPicture::kWalks = {{
    {true, true, true},     // 横向，左上→右下
    {true, true, false},    // 横向，右上→左下
    {true, false, true},    // 横向，左下→右上
    {true, false, false},   // 横向，右下→左上
    {false, true, true},    // 竖向，左上→右下
    {false, false, true},   // 竖向，左下→右上
    {false, true, false},   // 竖向，右上→左下
    {false, false, false},  // 竖向，右下→左上
}};

std::vector<CFrameOrderPicture::Cell> CFrameOrderPicture::Order(int sortType)
{
    if (sortType < 0 || sortType >= kOrders)
        return {};
    const Walk& walk = kWalks[static_cast<std::size_t>(sortType)];
    const int outer = walk.rows ? kRows : kColumns;
    const int inner = walk.rows ? kColumns : kRows;
    std::vector<Cell> cells;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
        {
            const int row = walk.rows ? i : j;
            const int column = walk.rows ? j : i;
            // Starting from the far edge mirrors the index. Order 1 (row by row, top, not left)
            // gives columns 2, 1, 0 in row 0, then 2, 1, 0 in row 1.
            cells.push_back({walk.left ? column : kColumns - 1 - column, walk.top ? row : kRows - 1 - row});
        }
    return cells;
}
