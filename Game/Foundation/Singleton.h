#pragma once
// The two ways the game holds its long-lived services.
//
// HeldInstance<T>(): the body of a class's static Instance(). The first call builds T with its
// constructor without arguments and keeps it until exit; every later call returns the same
// pointer. The first call is guarded (two threads racing on it build one instance), and a
// constructor that throws leaves nothing behind: the exception reaches the caller and the next
// call tries again. At exit the holders are destroyed in the reverse order in which their
// instances were completed; a holder empties itself before it deletes its instance.
//
// GlobalOwner<T>: a global owning pointer that an installer fills and replaces (the platform
// service, the secure store, the Facebook service, the physics world). Empty from static
// initialisation (constant-initialised, so it is usable from any other static's initialiser);
// whatever it still holds is destroyed at exit.
//
// Whatever such a service (or any other static) keeps for the whole program, a kind registry's
// table aside, is given back by a reset its file registers beside it (Engine/Base/ProgramState.h):
// a second launch, or the next test, must start from what a new process has.
#include <memory>
#include <utility>

namespace game {

template <class T>
class SingletonHolder {
public:
    explicit SingletonHolder(T* instance) : m_instance(instance) {}
    ~SingletonHolder() {
        T* instance = m_instance;
        m_instance = nullptr;
        delete instance;
    }
    SingletonHolder(const SingletonHolder&) = delete;
    SingletonHolder& operator=(const SingletonHolder&) = delete;

    T* Get() const { return m_instance; }

private:
    T* m_instance;
};

template <class T>
T* HeldInstance() {
    static SingletonHolder<T> holder(new T());
    return holder.Get();
}

template <class T>
class GlobalOwner {
public:
    constexpr GlobalOwner() = default;
    GlobalOwner(const GlobalOwner&) = delete;
    GlobalOwner& operator=(const GlobalOwner&) = delete;

    T* Get() const { return m_owned.get(); }
    explicit operator bool() const { return m_owned != nullptr; }

    // Takes the object over from `next` (leaving it empty), installs it, then destroys the
    // object installed before.
    void Reset(std::unique_ptr<T>&& next) {
        std::unique_ptr<T> previous = std::exchange(m_owned, std::move(next));
        previous.reset();
    }
    void Reset() { Reset(std::unique_ptr<T>()); }

private:
    std::unique_ptr<T> m_owned;
};

}  // namespace game
