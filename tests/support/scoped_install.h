#pragma once

#include <utility>

// Installs a value through `Install`, which returns the value it replaces, and
// puts that one back when the scope ends, however the test ends.
template <typename Value, Value (*Install)(Value)> class ScopedInstall {
public:
    explicit ScopedInstall(Value value) : previous_(Install(std::move(value))) {}
    ~ScopedInstall() { Install(std::move(previous_)); }

    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Value previous_;
};
