// Lifetimes: how a callback is tied to the object that it calls into.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Log.h"

namespace vantor {

using Callback = std::function<void()>;

// Anything that can own timers, tweens and requests. It may do so from its constructor on, and need
// not be held by a shared_ptr; when it is, it outlives every callback that it is inside.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // A shared_ptr to `object`, which must already be held by one.
    template <class T>
    static std::shared_ptr<T> share(T& object) {
        return std::shared_ptr<T>(object.shared_from_this(), &object);
    }

    // Wraps a lambda or member function so that it does nothing once this object is gone. For
    // callbacks that are stored by something that may outlive it.
    template <class F>
    auto guard(F callback);
    template <class T, class... Args>
    auto guard(void (T::*method)(Args...)) {
        return guard([self = static_cast<T*>(this), method](Args... args) {
            (self->*method)(std::forward<Args>(args)...);
        });
    }

protected:
    // Cancels everything that this object owns so far, as if it had been destroyed.
    void dropCallbacks() { life_.reset(); }

private:
    friend class Owner;
    std::shared_ptr<Object*> life_;  // made on first use; owners watch it
};

// A weak handle on the object that a callback belongs to. Pass `*this` wherever one is asked for.
class Owner {
public:
    Owner(Object& object) {  // NOLINT(google-explicit-constructor)
        if (!object.life_) object.life_ = std::make_shared<Object*>(&object);
        life_ = object.life_;
    }
    // The owner of work that touches only static state.
    static Owner app() { return {}; }

    bool alive() const { return immortal_ || !life_.expired(); }

    // Calls `callback` unless the owner is gone, and keeps the owner alive meanwhile.
    template <class F, class... Args>
    void call(F& callback, Args&&... args) const {
        std::shared_ptr<Object> keepAlive;
        if (const auto life = life_.lock()) {
            keepAlive = (*life)->weak_from_this().lock();
        } else if (!immortal_) {
            return;
        }
        callback(std::forward<Args>(args)...);
    }

private:
    Owner() : immortal_(true) {}

    std::weak_ptr<Object*> life_;
    bool immortal_ = false;
};

template <class F>
auto Object::guard(F callback) {
    return [owner = Owner(*this), callback = std::move(callback)](auto&&... args) mutable {
        owner.call(callback, std::forward<decltype(args)>(args)...);
    };
}

// Runs one callback of a dispatcher. An error that escapes it is logged and ends that callback alone.
template <class F>
void contain(F&& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        log::error(error.what());
    }
}

}  // namespace vantor
