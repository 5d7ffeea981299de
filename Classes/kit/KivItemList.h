// Item lists in the kit's creators: the items given, up to the first null,
// the way the game has always written its menu lists ("a, b, c, null").
#pragma once

#include <type_traits>
#include <vector>

#include "engine/menu_item.h"

// Arguments that can stand in an item list (items or the closing null).
template <class... More>
concept KivItemPointers = (std::is_convertible_v<More, engine::MenuItem*> && ...);

// The leading non-null items of the list.
inline std::vector<engine::MenuItem*> kivItemsUntilNull(const std::vector<engine::MenuItem*>& list) {
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item : list) {
        if (!item) break;
        items.push_back(item);
    }
    return items;
}

template <class... More>
    requires KivItemPointers<More...>
std::vector<engine::MenuItem*> kivItemList(engine::MenuItem* first, More... more) {
    return kivItemsUntilNull({first, static_cast<engine::MenuItem*>(more)...});
}
