/*
 * Both list creators meet in fromList, which returns null for an empty list and otherwise appends
 * the objects in order to a new autoreleased array.
 */
#include "kit/KivArray.h"

KivArray::~KivArray() = default;

KivArray* KivArray::create() { return engine::makeAutoreleased<KivArray>(); }

KivArray* KivArray::setObjectsWithVariableList(engine::Ref* first, va_list args) {
    return fromList(kiv_list::collectList(first, args));
}

KivArray* KivArray::fromList(const std::vector<engine::Ref*>& objects) {
    if (objects.empty()) return nullptr;
    KivArray* array = create();
    for (engine::Ref* object : objects) array->addObject(object);
    return array;
}
