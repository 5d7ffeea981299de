// Item lists of the kit's menu creators: the items given up to the first null
// ("a, b, c, nullptr"), the rest of a C argument list, or an array.
//
// The list forms are constrained templates rather than C varargs, so that
// overloads such as btnAdd(item, parent, x, y, ...) and btnAdd(item, parent,
// ...) are told apart at compile time. The terminator is nullptr.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/array.h"
#include "engine/menu_item.h"
#include "engine/ref.h"
#include "kit/KivNullTerminatedList.h"

// Arguments that can stand in an item list (items or the closing nullptr).
template <class... More>
concept KivItemPointers = ((std::is_same_v<More, std::nullptr_t> || std::is_convertible_v<More, engine::MenuItem*>) && ...);

template <class... More>
    requires KivItemPointers<More...>
std::vector<engine::MenuItem*> kivItemList(engine::MenuItem* first, More... more) {
    return kiv_list::collect<engine::MenuItem>(first, more...);
}

// The menu items of an array in order (other objects are skipped and logged
// under `who`); empty for a null array.
inline std::vector<engine::MenuItem*> kivItemsOf(const engine::Array* items, const char* who) {
    return kiv_list::itemsOf<engine::MenuItem>(items, who);
}

// The items of a C argument list of menu items after `first`, up to a null.
inline std::vector<engine::MenuItem*> kivItemsOfList(engine::MenuItem* first, va_list rest) {
    return kiv_list::collectList(first, rest);
}

// A new autoreleased menu of kind T holding the items in order (null entries
// skipped): the one body behind every kit menu's createWithArray.
template <class T>
T* kivMenuOf(const std::vector<engine::MenuItem*>& items) {
    T* menu = engine::makeAutoreleased<T>();
    for (engine::MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}
