// Tile effect: the picture splits into rows that slide out sideways (even rows,
// counted from the bottom, to the right, odd rows to the left) or into
// columns that slide out vertically (even columns, counted from the left, up,
// odd ones down), each by one full content width or height over the duration,
// so at the end nothing of the picture is left over its area.
#pragma once

#include "engine/grid_action.h"

namespace engine {

class TilesSplit : public GridAction {
public:
    enum class Axis { Rows, Columns };

    static TilesSplit* createRows(float duration, int rows);        // autoreleased
    static TilesSplit* createColumns(float duration, int columns);  // autoreleased
    TilesSplit(float duration, int count, Axis axis);

    Axis axis() const { return axis_; }

protected:
    void apply(float t) override;

private:
    Axis axis_;
};

}  // namespace engine
