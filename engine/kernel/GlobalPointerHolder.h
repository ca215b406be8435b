#pragma once
// The one stored instance of a single-instance manager class. Each manager derives
// from the holder of itself (an implementation class from the holder of its
// abstract base) and is reached everywhere through T::Instance().

namespace Vantor {

template <class T>
class GlobalPointerHolder {
public:
    // With a non-null argument registers it as the instance. Returns the stored
    // instance, which is null until one was registered and again once it is deleted.
    // The holder does not own the instance.
    static T* Instance(T* instance = nullptr) {
        if (instance) {
            stored_ = instance;
            storedHolder_ = instance;
        }
        return stored_;
    }

protected:
    GlobalPointerHolder() = default;
    GlobalPointerHolder(const GlobalPointerHolder&) = default;
    GlobalPointerHolder& operator=(const GlobalPointerHolder&) = default;
    // The registered instance going away empties its holder, so that nothing reaches a
    // deleted manager; another instance of the class leaves it alone.
    ~GlobalPointerHolder() {
        if (storedHolder_ != this) return;
        stored_ = nullptr;
        storedHolder_ = nullptr;
    }

private:
    static inline T* stored_ = nullptr;
    // The stored instance seen as its holder part, taken while it is whole: its
    // destructor compares against it.
    static inline const GlobalPointerHolder* storedHolder_ = nullptr;
};

}  // namespace Vantor
