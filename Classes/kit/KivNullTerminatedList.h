// Argument lists of the kit's list builders (`applySequence(a, b, NULL)`,
// `KivArray::setObjects(a, b, NULL)`, the array and C-list forms).
//
// The lists keep the game's call shape (a trailing NULL or nullptr), but are
// variadic templates rather than C varargs: every argument is converted to the
// element type at compile time (a base-class pointer is adjusted properly, a
// wrong type does not compile), and a missing terminator cannot make the
// builder read past the arguments. Reading stops at the first null, as the C
// forms do.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/array.h"
#include "engine/log.h"

namespace kiv_list {

// One list argument as Item*: null for nullptr and for the integer NULL.
template <class Item, class Arg>
Item* asItem(Arg arg) {
    if constexpr (std::is_same_v<Arg, std::nullptr_t> || std::is_integral_v<Arg>) {
        (void)arg;  // only NULL / 0 make sense here: the terminator
        return nullptr;
    } else {
        static_assert(std::is_convertible_v<Arg, Item*>, "list argument of the wrong type");
        return arg;
    }
}

// The items before the first null.
template <class Item, class... Args>
std::vector<Item*> collect(Item* first, Args... rest) {
    std::vector<Item*> items;
    if (!first) return items;
    items.push_back(first);
    if constexpr (sizeof...(Args) > 0) {
        Item* more[] = {asItem<Item>(rest)...};
        for (Item* item : more) {
            if (!item) break;
            items.push_back(item);
        }
    }
    return items;
}

// The items of a C argument list of Item* after first, up to a null; the list
// must hold exactly Item* values and end with a null.
template <class Item>
std::vector<Item*> collectList(Item* first, va_list args) {
    std::vector<Item*> items;
    for (Item* item = first; item; item = va_arg(args, Item*)) items.push_back(item);
    return items;
}

// The array's elements that are Items, in order; others are skipped and logged
// under `who`. Empty for a null array.
template <class Item>
std::vector<Item*> itemsOf(const engine::Array* array, const char* who) {
    std::vector<Item*> items;
    if (!array) return items;
    for (engine::Ref* object : *array) {
        if (auto* item = dynamic_cast<Item*>(object))
            items.push_back(item);
        else
            engine::logWarning("%s: array element of the wrong type, skipped", who);
    }
    return items;
}

}  // namespace kiv_list
