#pragma once
// The identity of a pooled class. Pools are kept per exact run-time class of the pooled
// component (a FindItemEffectSubCell has its own pool, a subclass of it would have
// another), so the key is the class's std::type_index; the short class name is what the
// log messages show, and abstract classes never get a pool.

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/ecs/type_name.h"

namespace game {

class PoolCellBase;

struct PoolCellType {
    std::type_index id = typeid(void);
    std::string name;
    bool isAbstract = false;

    template <class T>
    static PoolCellType Of() {
        return {typeid(T), engine::ecs::TypeName<T>(), std::is_abstract_v<T>};
    }
    // The exact class of an existing cell (never abstract).
    static PoolCellType OfObject(const PoolCellBase& cell);

    bool operator==(const PoolCellType& o) const { return id == o.id; }
};

}  // namespace game
