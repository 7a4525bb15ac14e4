#pragma once
#include <array>
#include <vector>

// What each of the eight frame orders looks like on its picture: six frames
// in two rows of three, numbered in the order the frames are taken. Orders
// 0 to 3 take the frames row by row, 4 to 7 column by column, starting at
// the corner the order's name gives first.
class CFrameOrderPicture
{
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 2;
    static constexpr int kOrders = 8;

    // A frame's place: column from the left, row from the top.
    struct Cell
    {
        int column;
        int row;
        bool operator==(const Cell&) const = default;
    };

    // The frames of the picture in the order sortType takes them; empty for
    // an order outside 0 to 7.
    static std::vector<Cell> Order(int sortType);

private:
    struct Walk
    {
        bool rows;     // row by row, else column by column
        bool top;      // starts in the top row
        bool left;     // starts in the left column
    };
    static const std::array<Walk, kOrders> kWalks;
};
