#pragma once

#include "platform/component.h"
#include "platform/ref.h"

// Publishes the scene's one object of a kind as `T::instance`, so objects of
// the same scene find it without wiring. It is published in Awake, so every
// other object can use it from its own Start on, and cleared when the object
// is destroyed; because it is a Ref it also reads absent the moment its target
// is gone. Nothing refuses a second object: the latest to wake is published,
// unless the class keeps the first through PublishIfFirst.
//
// Use it as the base class, naming the class and, when it derives from more
// than Component, its real base:
//   class MainMenu : public SceneInstance<MainMenu> { ... };
//   class FBMsg : public SceneInstance<FBMsg, NotEnoughCurrency> { ... };
// A class that overrides Awake or OnDestroy calls this one's first.
template <class T, class Base = Component>
class SceneInstance : public Base {
public:
    // The published object; absent before one wakes and after it is destroyed.
    static inline Ref<T> instance;

    void Awake() override { instance = self(); }
    void OnDestroy() override {
        if (instance.get() == self()) instance.Reset();
    }

protected:
    // Publishes this object only if no live one is published; returns whether
    // this object is the instance now. For kinds that must stay one across
    // scene loads, where a later copy is surplus.
    bool PublishIfFirst() {
        if (!instance) instance = self();
        return instance.get() == self();
    }

private:
    T* self() { return static_cast<T*>(this); }
};
