#pragma once

#include <string>

namespace engine {

// A library the engine opens only when a process first needs it, so a run
// that never plays a sound or reads a picture does not load it. It stays
// open for the process: what it hands out lives in it. A library or a
// function that is missing is logged once under `tag`, saying what then
// does not work (`without`).
class SharedLibrary {
public:
    SharedLibrary(const char* name, const char* tag, const char* without);

    bool isOpen() const { return handle_ != nullptr; }

    template <typename Function>
    bool find(const char* symbol, Function& out) const {
        out = reinterpret_cast<Function>(address(symbol));
        return out != nullptr;
    }

private:
    void* address(const char* symbol) const;
    void logMissing(const std::string& what) const;

    void* handle_ = nullptr;
    const char* name_;
    const char* tag_;
    const char* without_;
};

} // namespace engine
