#pragma once
// Base of the plain singletons created on first use, without a lock (main thread only). The derived
// class keeps its parameterless constructor non-public and befriends the base:
//
//   class DataManager : public CSingletn<DataManager> {
//       friend class CSingletn<DataManager>;
//       DataManager();
//   };
//
// A class whose parameterless constructor is public, or missing, does not compile as a singleton.
#include <type_traits>

template <class T>
class CSingletn {
public:
    virtual ~CSingletn() = default;

    static T* Instance() {
        if (instance == nullptr) {
            constexpr bool creatable = !std::is_default_constructible_v<T> && requires { new T(); };
            static_assert(creatable, "Non-public ctor() not found!");
            if constexpr (creatable) {
                instance = new T();
                instance->Init();
            }
        }
        return instance;
    }

    // Called once, right after the instance is created.
    virtual void Init() {}

    // Drops the instance, so the next Instance() builds a fresh one (tests only).
    static void ResetForTests() {
        delete instance;
        instance = nullptr;
    }

protected:
    CSingletn() = default;

    static inline T* instance = nullptr;
};
